/*
 * Pins down validation, lossy decoding and cutting of UTF-8 with literal byte strings. The first
 * two tests run tables of cases and print the bytes of a failing one, while the others compare
 * single calls. Expected replacements are spelled as EF BF BD, the encoding of U+FFFD.
 */
#include "lib/utf8.h"

#include <gtest/gtest.h>

namespace qv::utf8 {
namespace {

TEST(Utf8, ValidityFollowsTheStrictForm) {
  struct Case {
    std::string_view bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", true},
      {"\xEF\xBB\xBFwith mark", true},
      {"caf\xE9", false},              // Windows-1252 é
      {"\xC0\xAF", false},             // overlong "/"
      {"\xED\xA0\x80", false},         // a surrogate
      {"\xF4\x90\x80\x80", false},     // above U+10FFFF
      {"\xE2\x82", false},             // cut short
      {"\x80", false},                 // a lone continuation
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid(c.bytes), c.valid) << ::testing::PrintToString(c.bytes);
}

// The number of replacements is the point here: E2 82 is a good start and counts once, while C0
// and AF each fail alone and count twice. A leading byte order mark is kept.
TEST(Utf8, LossyDecodingReplacesEachMaximalInvalidPart) {
  struct Case {
    std::string_view bytes;
    std::string_view text;
  } cases[] = {
      {"caf\xE9 \x93quoted\x94", "caf\xEF\xBF\xBD \xEF\xBF\xBDquoted\xEF\xBF\xBD"},
      {"\xE2\x82x", "\xEF\xBF\xBDx"},            // a truncated sequence is one replacement
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // neither byte can begin or continue
      {"\xEF\xBB\xBF\xC3\xA9", "\xEF\xBB\xBF\xC3\xA9"},
  };
  for (const auto& c : cases) EXPECT_EQ(decode_lossy(c.bytes), c.text) << ::testing::PrintToString(c.bytes);
}

TEST(Utf8, ALeadingPartLeavesOutASequenceItCutShort) {
  EXPECT_EQ(decode_lossy("ab\xE2\x82", InputEnd::more_follows), "ab");
  EXPECT_EQ(decode_lossy("ab\xE2\x82", InputEnd::complete), "ab\xEF\xBF\xBD");
  // Here the sequence is broken by "(" and not by the end of input, so it is replaced even though
  // more follows.
  EXPECT_EQ(decode_lossy("ab\xE2(", InputEnd::more_follows), "ab\xEF\xBF\xBD(");
}

TEST(Utf8, CutEndsOnACharacterBoundary) {
  std::string whole(10, 'a');
  cut_at_char_boundary(whole, 10);
  EXPECT_EQ(whole.size(), 10u);

  // A limit of 10 falls between the two bytes of the last character, so the whole character goes
  // and 9 bytes remain.
  std::string two_byte_at_end = std::string(9, 'a') + "\xC3\xA9";  // 11 bytes, é starts at 9
  cut_at_char_boundary(two_byte_at_end, 10);
  EXPECT_EQ(two_byte_at_end, std::string(9, 'a'));

  std::string four_byte = "a\xF0\x9F\x98\x80" "b";
  cut_at_char_boundary(four_byte, 4);
  EXPECT_EQ(four_byte, "a");
  std::string exact = "a\xF0\x9F\x98\x80" "b";
  // Five bytes end just after the four-byte character, so nothing more is cut back.
  cut_at_char_boundary(exact, 5);
  EXPECT_EQ(exact, "a\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace qv::utf8
