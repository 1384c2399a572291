/*
 * Feeds read_page_message hand-built messages and checks which become calls and which fail, and
 * with which fault. Messages without proof of origin are refused, while a bad `bytes` payload from
 * the page itself is rejected with a text naming the command.
 */
#include "shell/page_message.h"

#include <gtest/gtest.h>

#include "lib/json_limits.h"

namespace qv::shell {
namespace {

constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";

// Takes any JSON value, not just a string, so that tokens of the wrong type can be tried too.
std::string with_token(Json token) {
  return Json{{"cmd", "show_cases"}, {"token", std::move(token)}, {"args", Json::object()}}.dump();
}

TEST(PageMessage, OnlyTheWindowsTokenAsAStringFromOurPageIsTrusted) {
  struct Case {
    std::string text;
    bool ours;
  };
  // Each case breaks one condition: the token's type, value or presence, the page's origin, the
  // command, or the shape of the message. The array case wraps the right token and must still
  // fail, as only a plain string counts.
  const std::vector<Case> refused = {
      {with_token(42), true},
      {with_token(nullptr), true},
      {with_token(Json::object({{"a", 1}})), true},
      {with_token(Json::array({std::string(kToken)})), true},
      {with_token("0123"), true},
      {R"({"cmd": "show_cases", "args": {}})", true},
      {with_token(std::string(kToken)), false},
      {Json{{"cmd", 7}, {"token", std::string(kToken)}}.dump(), true},
      {Json{{"token", std::string(kToken)}}.dump(), true},
      {"[1, 2]", true},
      {"\"show_cases\"", true},
      {"{not json", true},
      {"", true},
  };
  for (const Case& c : refused) {
    auto read = read_page_message(c.text, c.ours, kToken);
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.error().fault, MessageFault::refused) << c.text;
    // Only the start is compared, because a parse failure adds its reason after "refused: ".
    EXPECT_TRUE(read.error().text.starts_with("refused")) << c.text;
  }
  auto read = read_page_message(with_token(std::string(kToken)), true, kToken);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->command, "show_cases");
  EXPECT_EQ(std::get<Json>(read->payload), Json::object());
}

TEST(PageMessage, DeepNestingIsRefusedNamingTheLimit) {
  // The brackets balance, so the text is valid JSON and only its depth can be the cause of the
  // refusal.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string text = R"({"cmd": "plugin:event|emit", "token": ")" + std::string(kToken) +
                           R"(", "args": {"event": "x", "payload": )" + deep + "}}";
  auto read = read_page_message(text, true, kToken);
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().text.find(std::to_string(kMaxJsonDepth)), std::string::npos) << read.error().text;

  // Just inside the limit (the message itself and its arguments are two levels) is a call.
  const std::string within = std::string(kMaxJsonDepth - 2, '[') + std::string(kMaxJsonDepth - 2, ']');
  auto fits = read_page_message(R"({"cmd": "c", "token": ")" + std::string(kToken) + R"(", "args": {"v": )" + within + "}}",
                                true, kToken);
  EXPECT_TRUE(fits) << (fits ? "" : fits.error().text);
}

TEST(PageMessage, ABytesPayloadFollowsTheCommandReadersRule) {
  auto message = [](Json bytes) {
    return Json{{"cmd", "save_bytes_file"}, {"token", std::string(kToken)}, {"bytes", std::move(bytes)}}.dump();
  };
  // 0 and 255 are the ends of a byte's range, and both must pass.
  auto read = read_page_message(message(Json::array({0, 1, 255})), true, kToken);
  ASSERT_TRUE(read);
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(read->payload), (std::vector<std::uint8_t>{0, 1, 255}));

  // 256 and -1 lie just outside the range; the others are a string, a fraction and a null as
  // elements, then values that are not arrays at all.
  for (const Json& bad : {Json::array({1, 256}), Json::array({-1}), Json::array({"7"}), Json::array({1.5}),
                          Json::array({nullptr}), Json("00ff"), Json::object()}) {
    auto refused = read_page_message(message(bad), true, kToken);
    ASSERT_FALSE(refused) << bad;
    // The token was right, so the fault is `rejected` and the text may say what was wrong.
    EXPECT_EQ(refused.error().fault, MessageFault::rejected) << bad;
    EXPECT_NE(refused.error().text.find("`bytes`"), std::string::npos) << refused.error().text;
    EXPECT_NE(refused.error().text.find("save_bytes_file"), std::string::npos) << refused.error().text;
  }
}

}  // namespace
}  // namespace qv::shell
