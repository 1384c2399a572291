/*
 * Reads typed arguments out of a call's payload and words the rejection when one doesn't fit. The
 * typed readers first go through the same lookup, which rejects a payload that isn't a JSON
 * object, and then apply their own rule for absent, null or wrongly typed members. Failures inside
 * the class are worded in one place, so they name both the command and the key.
 */
#include "lib/command_args.h"

namespace qv {
namespace {

std::string_view type_name(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::binary: return "bytes";
    case Json::value_t::discarded: return "nothing";
    // Signed, unsigned and floating-point numbers are separate types in the library but read the
    // same to the caller.
    default: return "a number";
  }
}

std::string expected_but_found(std::string_view expected, const Json& found) {
  return "expected " + std::string(expected) + ", found " + std::string(type_name(found));
}

}  // namespace

std::string command_not_found_text(std::string_view command) {
  return "command " + std::string(command) + " not found";
}

std::string invalid_argument_text(std::string_view command, std::string_view key, std::string_view reason) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " +
         std::string(reason);
}

Json Args::invalid(std::string_view key, std::string_view reason) const {
  return Json(invalid_argument_text(command_, key, reason));
}

// Has three outcomes: a rejection, a null pointer for an absent key, or a pointer to the member. A
// JSON null gives a real pointer, so callers must test for it themselves. The pointer leads into
// the payload and is valid only as long as that lives.
std::expected<const Json*, Json> Args::member(std::string_view key) const {
  const Json* object = std::get_if<Json>(&payload_);
  if (object == nullptr) {
    return std::unexpected(invalid(key, "the call sent a bytes payload, not a JSON object of arguments"));
  }
  if (!object->is_object()) {
    return std::unexpected(invalid(key, expected_but_found("an object of arguments", *object)));
  }
  auto it = object->find(key);
  return it == object->end() ? nullptr : &*it;
}

std::expected<std::string, Json> Args::text(std::string_view key) const {
  auto found = member(key);
  if (!found) return std::unexpected(std::move(found).error());
  if (*found == nullptr) return std::unexpected(invalid(key, "command is missing required key " + std::string(key)));
  if (!(*found)->is_string()) return std::unexpected(invalid(key, expected_but_found("a string", **found)));
  return (*found)->get<std::string>();
}

std::expected<std::optional<std::string>, Json> Args::optional_text(std::string_view key) const {
  auto found = member(key);
  if (!found) return std::unexpected(std::move(found).error());
  // An absent key and an explicit null mean the same here; a value of another type is still
  // rejected, not treated as absent.
  if (*found == nullptr || (*found)->is_null()) return std::optional<std::string>{};
  if (!(*found)->is_string()) return std::unexpected(invalid(key, expected_but_found("a string", **found)));
  return std::optional<std::string>((*found)->get<std::string>());
}

// An explicit null is accepted as the value; only an absent key is rejected.
std::expected<Json, Json> Args::value(std::string_view key) const {
  auto found = member(key);
  if (!found) return std::unexpected(std::move(found).error());
  if (*found == nullptr) return std::unexpected(invalid(key, "command is missing required key " + std::string(key)));
  return **found;
}

std::expected<std::optional<Json>, Json> Args::optional_value(std::string_view key) const {
  auto found = member(key);
  if (!found) return std::unexpected(std::move(found).error());
  if (*found == nullptr || (*found)->is_null()) return std::optional<Json>{};
  return std::optional<Json>(**found);
}

std::expected<std::vector<std::uint8_t>, std::string> read_byte_array(const Json& array) {
  if (!array.is_array()) return std::unexpected(expected_but_found("an array of bytes", array));
  std::vector<std::uint8_t> out;
  out.reserve(array.size());
  for (const Json& item : array) {
    // The library stores a parsed 7 as unsigned, but a number built from a C++ int as signed, so
    // both forms are tested. 256 and -1 fall outside the range, and 1.0 is refused because it is
    // stored as floating point.
    bool in_range = (item.is_number_unsigned() && item.get<std::uint64_t>() <= 255) ||
                    (item.is_number_integer() && item.get<std::int64_t>() >= 0 && item.get<std::int64_t>() <= 255);
    if (!in_range) {
      // A number is shown by its value, such as "found 256", and anything else by its type, such
      // as "found a string".
      std::string shown = item.is_number() ? item.dump() : std::string(type_name(item));
      return std::unexpected("expected an integer from 0 to 255, found " + shown);
    }
    out.push_back(static_cast<std::uint8_t>(item.get<std::int64_t>()));
  }
  return out;
}

std::expected<std::vector<std::uint8_t>, Json> Args::bytes(std::string_view key) const {
  auto found = member(key);
  if (!found) return std::unexpected(std::move(found).error());
  if (*found == nullptr) return std::unexpected(invalid(key, "command is missing required key " + std::string(key)));
  auto bytes = read_byte_array(**found);
  // The array reader knows neither command nor key, so its reason is wrapped here to match the
  // other rejections.
  if (!bytes) return std::unexpected(invalid(key, bytes.error()));
  return std::move(bytes).value();
}

}  // namespace qv
