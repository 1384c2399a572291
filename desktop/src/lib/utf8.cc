/*
 * Checks, repairs and shortens UTF-8 text. `is_valid` and `decode_lossy` both walk the input
 * through `sequence_length`, which judges one sequence and reports how many bytes a failed one
 * used up. The cutting function does not validate; it relies on its input being valid already.
 */
#include "lib/utf8.h"

namespace qv::utf8 {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the valid sequence at `at`, 0 when the bytes there begin no valid sequence;
// `partial` tells whether the sequence was valid as far as the input went.
std::size_t sequence_length(std::string_view bytes, std::size_t at, std::size_t& consumed, bool& partial) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  unsigned char lead = byte(at);
  consumed = 1;
  partial = false;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // These bounds apply to the second byte, where the lead may narrow them; later bytes get the
  // full range. After E0 a second byte below A0 would be overlong, after ED one above 9F a
  // surrogate, and after F4 one above 8F too large.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= bytes.size()) {
      partial = true;
      return 0;
    }
    unsigned char next = byte(at + i);
    if (next < low || next > high) return 0;
    low = 0x80;
    high = 0xBF;
    // Counts the bytes that fitted before the failure. For E2 82 followed by "x" it reaches 2, so
    // the caller replaces both bytes at once and reads "x" afresh.
    ++consumed;
  }
  return length;
}

}  // namespace

bool is_valid(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    std::size_t consumed = 0;
    bool partial = false;
    std::size_t length = sequence_length(bytes, at, consumed, partial);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string decode_lossy(std::string_view bytes, InputEnd end) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    // Runs of ASCII are by far the common case.
    std::size_t run = at;
    while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) < 0x80) ++run;
    out.append(bytes.substr(at, run - at));
    at = run;
    if (at >= bytes.size()) break;
    std::size_t consumed = 0;
    bool partial = false;
    std::size_t length = sequence_length(bytes, at, consumed, partial);
    if (length > 0) {
      out.append(bytes.substr(at, length));
      at += length;
      continue;
    }
    if (partial && end == InputEnd::more_follows) break;
    out.append(kReplacement);
    at += consumed;
  }
  return out;
}

void cut_at_char_boundary(std::string& text, std::size_t limit) {
  if (text.size() <= limit) return;
  // `text[length]` is the first byte to be dropped; if it is a continuation byte, the cut would
  // split a character, so it moves back to the lead. In "a", F0 9F 98 80, "b" with limit 4 it goes
  // from 4 to 1.
  std::size_t length = limit;
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  text.resize(length);
}

}  // namespace qv::utf8
