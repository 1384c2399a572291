/*
 * Parses a token answer twice: a bounded check comes first, then a parse whose callback counts the
 * known top-level keys. Duplicates, shape, types and the access token's characters are then
 * checked in that order, and the first failure ends the reading as a bad_response error. The
 * object and array forms both become three pointers in kMembers order, so the later checks and the
 * extraction treat them alike.
 */
#include "server/token_response.h"

#include "lib/json_limits.h"

#include <array>
#include <optional>

namespace qv {
namespace {

// The order matters: wrong_type takes index 1 for the number, and from_values and the array form
// rely on the same positions.
constexpr std::array<std::string_view, 3> kMembers = {"accessToken", "expiresIn", "refreshToken"};

ApiError unusable(const std::string& reason) {
  return api_error_with_message(0, codes::bad_response, "error decoding response body: " + reason);
}

std::optional<std::string> wrong_type(const Json& value, std::size_t index) {
  if (index == 1) {
    // Literals such as 1e3 and 18446744073709551616 are parsed as floating-point numbers, so they
    // fail both tests.
    bool unsigned_integer = value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
    if (!unsigned_integer) return "invalid type for `expiresIn`: expected an unsigned 64-bit integer";
    return std::nullopt;
  }
  if (!value.is_string()) return "invalid type for `" + std::string(kMembers[index]) + "`: expected a string";
  return std::nullopt;
}

// Needs values that have passed wrong_type, since get throws on a mismatched type or converts the
// number.
TokenResponse from_values(const std::array<const Json*, 3>& values) {
  return TokenResponse{values[0]->get<std::string>(), values[1]->get<std::uint64_t>(), values[2]->get<std::string>()};
}

// The access token goes out in a header line: a line break there would start a header of the
// service's choosing, and no control character belongs in a token.
bool holds_control_character(std::string_view text) {
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace

Result<TokenResponse> read_token_response(std::string_view body) {
  if (auto checked = parse_json_bounded(body); !checked) return std::unexpected(unusable(checked.error()));
  // The parser keeps the last of two equal keys; the strict reading refuses a known member given
  // twice, so the top-level keys are watched as they go by.
  std::optional<std::string> duplicate;
  std::array<int, 3> seen{};
  auto watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
    // Members of the outermost object are reported at depth 1; the same names inside a nested
    // value come deeper and do not count.
    if (depth == 1 && event == Json::parse_event_t::key) {
      for (std::size_t i = 0; i < kMembers.size(); ++i) {
        if (parsed == kMembers[i] && ++seen[i] == 2 && !duplicate) duplicate = std::string(kMembers[i]);
      }
    }
    // Returning true keeps the value: the callback observes and filters nothing out.
    return true;
  };
  Json value;
  try {
    value = Json::parse(body, watch);
  } catch (const Json::exception& failure) {
    return std::unexpected(unusable(failure.what()));
  }
  if (duplicate) return std::unexpected(unusable("duplicate field `" + *duplicate + "`"));

  // These point into value, so they are good only while it lives unchanged.
  std::array<const Json*, 3> values{};
  if (value.is_object()) {
    for (std::size_t i = 0; i < kMembers.size(); ++i) {
      auto it = value.find(kMembers[i]);
      if (it == value.end()) return std::unexpected(unusable("missing field `" + std::string(kMembers[i]) + "`"));
      values[i] = &*it;
    }
  } else if (value.is_array()) {
    if (value.size() != 3) {
      return std::unexpected(unusable("invalid length " + std::to_string(value.size()) + ", expected 3 elements"));
    }
    for (std::size_t i = 0; i < 3; ++i) values[i] = &value[i];
  } else {
    return std::unexpected(unusable("invalid type: expected an object with accessToken, expiresIn and refreshToken"));
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (auto reason = wrong_type(*values[i], i)) return std::unexpected(unusable(*reason));
  }
  TokenResponse tokens = from_values(values);
  if (holds_control_character(tokens.access_token)) {
    return std::unexpected(unusable("invalid value for `accessToken`: a control character"));
  }
  return tokens;
}

}  // namespace qv
