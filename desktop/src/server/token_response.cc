#include "server/token_response.h"

#include <array>
#include <optional>

namespace qv {
namespace {

constexpr std::array<std::string_view, 3> kMembers = {"accessToken", "expiresIn", "refreshToken"};

ApiError unusable(const std::string& reason) {
  return api_error_with_message(0, codes::bad_response, "error decoding response body: " + reason);
}

std::optional<std::string> wrong_type(const Json& value, std::size_t index) {
  if (index == 1) {
    bool unsigned_integer = value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
    if (!unsigned_integer) return "invalid type for `expiresIn`: expected an unsigned 64-bit integer";
    return std::nullopt;
  }
  if (!value.is_string()) return "invalid type for `" + std::string(kMembers[index]) + "`: expected a string";
  return std::nullopt;
}

TokenResponse from_values(const std::array<const Json*, 3>& values) {
  return TokenResponse{values[0]->get<std::string>(), values[1]->get<std::uint64_t>(), values[2]->get<std::string>()};
}

}  // namespace

Result<TokenResponse> read_token_response(std::string_view body) {
  // The parser keeps the last of two equal keys; the strict reading refuses a known member given
  // twice, so the top-level keys are watched as they go by.
  std::optional<std::string> duplicate;
  std::array<int, 3> seen{};
  auto watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (depth == 1 && event == Json::parse_event_t::key) {
      for (std::size_t i = 0; i < kMembers.size(); ++i) {
        if (parsed == kMembers[i] && ++seen[i] == 2 && !duplicate) duplicate = std::string(kMembers[i]);
      }
    }
    return true;
  };
  Json value;
  try {
    value = Json::parse(body, watch);
  } catch (const Json::exception& failure) {
    return std::unexpected(unusable(failure.what()));
  }
  if (duplicate) return std::unexpected(unusable("duplicate field `" + *duplicate + "`"));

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
  return from_values(values);
}

}  // namespace qv
