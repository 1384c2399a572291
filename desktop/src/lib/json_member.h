#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace qv {

// The member `key` of a JSON object; looking into anything but an object yields nothing, as does
// a missing member. For reading the service's answers, whose shape is not trusted.
inline const nlohmann::json* json_member(const nlohmann::json& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}

}  // namespace qv
