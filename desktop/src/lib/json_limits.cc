#include "lib/json_limits.h"

#include <utility>

namespace qv {
namespace {

// Finds the deepest nesting of arrays and objects, skipping string contents, and stops as soon
// as `max_depth` is passed. A raw NUL byte can never stand in valid JSON (inside a string it
// would have to be escaped), so it is refused here wherever it appears.
[[nodiscard]] std::expected<void, std::string> check_shape(std::string_view text, std::size_t max_depth) {
  std::size_t depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\0') return std::unexpected("JSON text holds a NUL byte at offset " + std::to_string(i));
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        break;
      case '[':
      case '{':
        if (++depth > max_depth) {
          return std::unexpected("JSON nested deeper than " + std::to_string(max_depth) + " levels");
        }
        break;
      case ']':
      case '}':
        // An unbalanced close is the parser's to report; the count only has to stay sane.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return {};
}

}  // namespace

std::expected<nlohmann::json, std::string> parse_json_bounded(std::string_view text, std::size_t max_depth) {
  if (auto shape = check_shape(text, max_depth); !shape) return std::unexpected(std::move(shape.error()));
  try {
    // Strict: anything after the value but white space is an error.
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true,
                                 /*ignore_comments=*/false);
  } catch (const nlohmann::json::exception& e) {
    return std::unexpected(std::string(e.what()));
  }
}

}  // namespace qv
