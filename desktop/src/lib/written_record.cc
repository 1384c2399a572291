/*
 * Stores an object as finished JSON text inside a binary value, marked by a subtype, and turns it
 * back into text or a parsed value for pages. Other values pass through as ordinary JSON.
 */
#include "lib/written_record.h"

#include <cstdint>
#include <vector>

namespace qv {
namespace {

// "QW": a binary subtype nothing else in the program uses; pages never receive binary values.
constexpr std::uint64_t kWrittenRecord = 0x5157;

// Invalid UTF-8 in a string is replaced here; the library's default handler would throw.
std::string text_of(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

Json written_record(std::initializer_list<std::pair<std::string_view, Json>> members) {
  std::string text = "{";
  for (const auto& [name, value] : members) {
    // The text holds more than "{" only once a member was added, so the first gets no comma.
    // Members keep the order given.
    if (text.size() > 1) text += ',';
    text += text_of(Json(std::string(name)));
    text += ':';
    text += text_of(value);
  }
  text += '}';
  return Json::binary(std::vector<std::uint8_t>(text.begin(), text.end()), kWrittenRecord);
}

bool is_written_record(const Json& value) {
  return value.is_binary() && value.get_binary().has_subtype() && value.get_binary().subtype() == kWrittenRecord;
}

std::string page_text(const Json& value) {
  if (!is_written_record(value)) return text_of(value);
  const auto& bytes = value.get_binary();
  return std::string(bytes.begin(), bytes.end());
}

Json page_value(const Json& value) {
  return is_written_record(value) ? Json::parse(page_text(value)) : value;
}

}  // namespace qv
