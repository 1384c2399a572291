#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::utf8 {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
[[nodiscard]] bool is_valid(std::string_view bytes);

enum class InputEnd { complete, more_follows };

// Decodes UTF-8, each maximal invalid subsequence becoming U+FFFD. With `more_follows`, a
// sequence cut short by the end of `bytes` is left out rather than replaced, so that decoding
// a leading part of a file gives a leading part of the whole file's text.
[[nodiscard]] std::string decode_lossy(std::string_view bytes, InputEnd end = InputEnd::complete);

// Shortens valid UTF-8 to the greatest length not above `limit` that ends on a character
// boundary.
void cut_at_char_boundary(std::string& text, std::size_t limit);

}  // namespace qv::utf8
