#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qv {

// Deeper than any document the service or a page has reason to send; deep enough nesting would
// otherwise make every later walk over the value (dump, compare, copy) recurse without bound.
inline constexpr std::size_t kMaxJsonDepth = 512;

// Parses one JSON text strictly: nothing may follow the value but white space (a NUL byte
// included, which the parser would otherwise take as the end of the input), and no array or
// object may nest deeper than `max_depth`. The depth is checked before the parser runs, so deep
// input never reaches it. The error is a short English text for logs and error details.
[[nodiscard]] std::expected<nlohmann::json, std::string> parse_json_bounded(
    std::string_view text, std::size_t max_depth = kMaxJsonDepth);

}  // namespace qv
