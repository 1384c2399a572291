/*
 * Checks the bounded JSON parser at its edges: nesting depth, brackets inside strings, stray
 * closing brackets and what may follow the value. Generated documents of an exact depth probe both
 * sides of a limit, and literal texts cover the rest.
 */
#include "lib/json_limits.h"

#include <string>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Wraps `inner`, or the number 1 when it is empty, in `depth` levels: nested(2, '[', ']') gives
// [[1]] and nested(2, '{', '}') gives {"k":{"k":1}}.
std::string nested(std::size_t depth, char open, char close, std::string_view inner = "") {
  std::string text;
  // Six characters a level: five for {"k": and one for the closing brace.
  text.reserve(depth * 6 + inner.size());
  for (std::size_t i = 0; i < depth; ++i) {
    text += open;
    if (open == '{') text += "\"k\":";
  }
  text += inner.empty() ? std::string_view("1") : inner;
  text.append(depth, close);
  return text;
}

TEST(JsonLimits, DeepNestingIsRefusedWithoutRecursing) {
  for (const char open : {'[', '{'}) {
    const char close = open == '[' ? ']' : '}';
    const auto deep = parse_json_bounded(nested(100'000, open, close));
    ASSERT_FALSE(deep) << open;
    // Finding the limit in the message shows that the depth check refused the text, not the
    // parser.
    EXPECT_NE(deep.error().find("512"), std::string::npos) << deep.error();

    // Unclosed input is refused just the same, before the parser sees it.
    EXPECT_FALSE(parse_json_bounded(std::string(100'000, open)));
  }
}

TEST(JsonLimits, TheLimitIsInclusive) {
  EXPECT_TRUE(parse_json_bounded(nested(kMaxJsonDepth, '[', ']')));
  EXPECT_FALSE(parse_json_bounded(nested(kMaxJsonDepth + 1, '[', ']')));
  EXPECT_TRUE(parse_json_bounded(nested(3, '{', '}'), 3));
  EXPECT_FALSE(parse_json_bounded(nested(4, '{', '}'), 3));
}

TEST(JsonLimits, BracketsInsideStringsDoNotCount) {
  // The escaped quote does not end the string, so the two braces after it are still content and
  // only the ten outer arrays count.
  const std::string brackets = "\"" + std::string(100'000, '[') + "\\\"{{" + "\"";
  const auto value = parse_json_bounded(nested(10, '[', ']', brackets));
  ASSERT_TRUE(value) << value.error();
  const nlohmann::json* inner = &*value;
  for (int i = 0; i < 10; ++i) inner = &(*inner)[0];
  // The three extra characters are the unescaped quote and the two braces.
  EXPECT_EQ(inner->get<std::string>().size(), 100'000u + 3);
}

TEST(JsonLimits, OnlyWhiteSpaceMayFollowTheValue) {
  using namespace std::string_view_literals;
  // The sv suffix keeps embedded NULs in the length; read through a plain char pointer, the text
  // {"a":1}\0garbage would end at the NUL and pass.
  struct Case {
    std::string_view text;
    bool accepted;
  } cases[] = {
      {"{\"a\":1} \t\r\n"sv, true},
      {"  [1,2]"sv, true},
      {"\"x\""sv, true},
      {"{\"a\":1}\0"sv, false},
      {"{\"a\":1}\0garbage"sv, false},
      {"[1]\0 "sv, false},
      {"{\"a\":1}x"sv, false},
      {"{\"a\":1}{}"sv, false},
      {"1 2"sv, false},
      {"\"a\0b\""sv, false},
      {""sv, false},
      {"  "sv, false},
      {"{\"a\":1 // note\n}"sv, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_json_bounded(c.text).has_value(), c.accepted) << ::testing::PrintToString(std::string(c.text));
  }
}

TEST(JsonLimits, UnbalancedClosesAreTheParsersError) {
  // Surplus closes leave the depth count at zero, so the text passes the depth check and the
  // parser refuses it.
  EXPECT_FALSE(parse_json_bounded("]]]]{}"));
  EXPECT_FALSE(parse_json_bounded("[1]]"));
}

}  // namespace
}  // namespace qv
