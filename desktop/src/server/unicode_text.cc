/*
 * Decodes UTF-8 one code point at a time and builds white space trimming on that. next_code_point
 * advances the caller's position by at least one byte even on bad input, so a loop over it ends.
 * Validation and lossy decoding are handed to lib/utf8.
 */
#include "server/unicode_text.h"

#include "lib/utf8.h"

namespace qv {
namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

bool is_unicode_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The first byte is read unchecked, so pos must be below text.size().
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t length = 0;
  char32_t value = 0;
  // The valid range of the second byte narrows for E0, ED, F0 and F4 (no overlongs, no
  // surrogates, nothing past U+10FFFF).
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // Leads 80 to BF are stray continuations, C0 and C1 could only start overlong forms, and F5 and
  // up lie past U+10FFFF; all of these reach the last branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    ++pos;
    return std::nullopt;
  }
  std::size_t i = pos + 1;
  for (std::size_t n = 1; n < length; ++n, ++i) {
    if (i >= text.size()) {
      pos = i;
      return std::nullopt;
    }
    unsigned char c = byte(i);
    bool in_range = n == 1 ? (c >= low && c <= high) : is_continuation(c);
    if (!in_range) {
      // The offending byte is not consumed, as it may start a character: E2 82 41 gives nullopt
      // with pos at 41.
      pos = i;
      return std::nullopt;
    }
    // Each continuation byte adds six bits: C3 AB gives 3, then 3 << 6 | 2B = EB.
    value = (value << 6) | (c & 0x3F);
  }
  pos = i;
  return value;
}

bool is_valid_utf8(std::string_view bytes) { return utf8::is_valid(bytes); }

std::string utf8_lossy(std::string_view bytes) { return utf8::decode_lossy(bytes); }

std::string_view trim_unicode_space(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t next = begin;
    auto c = next_code_point(text, next);
    if (!c || !is_unicode_white_space(*c)) break;
    begin = next;
  }
  std::size_t end = text.size();
  while (end > begin) {
    // Step back to the start of the last code point.
    std::size_t start = end - 1;
    while (start > begin && is_continuation(static_cast<unsigned char>(text[start]))) --start;
    std::size_t next = start;
    auto c = next_code_point(text, next);
    // If next falls short of end, stray continuation bytes follow the character and trimming
    // stops.
    if (!c || next != end || !is_unicode_white_space(*c)) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

}  // namespace qv
