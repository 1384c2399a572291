#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Reads the code point that starts at `pos` and moves `pos` past it; nullopt for an invalid
// sequence (overlong, surrogate, beyond U+10FFFF, cut short), with `pos` moved past its
// maximal invalid prefix.
[[nodiscard]] std::optional<char32_t> next_code_point(std::string_view text, std::size_t& pos);

[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

// Each maximal invalid sequence becomes U+FFFD.
[[nodiscard]] std::string utf8_lossy(std::string_view bytes);

// The White_Space property.
[[nodiscard]] bool is_unicode_white_space(char32_t c);

[[nodiscard]] inline char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

[[nodiscard]] inline bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

// Trims Unicode white space (the White_Space property) from both ends of valid UTF-8 text.
[[nodiscard]] std::string_view trim_unicode_space(std::string_view text);

}  // namespace qv
