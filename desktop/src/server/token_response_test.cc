/*
 * Pins down which bodies the reader accepts, as an object or as an array, and that refused ones
 * share one kind of error: status 0, code bad_response and a message.
 */
#include "server/token_response.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

TEST(TokenResponse, ReadsTheThreeMembersAndIgnoresTheRest) {
  // The nested object repeats accessToken with numbers as values, to show that only top-level
  // members are checked.
  auto read = read_token_response(
      R"(  {"tokenType":"Bearer","accessToken":"at","expiresIn":3600,"refreshToken":"rt","deviceSessionId":7,)"
      R"("extra":{"accessToken":1,"accessToken":2}} )");
  ASSERT_TRUE(read.has_value()) << read.error().message;
  EXPECT_EQ(read->access_token, "at");
  EXPECT_EQ(read->expires_in, 3600u);
  EXPECT_EQ(read->refresh_token, "rt");

  // The number is 2^64 - 1, the largest expires_in can hold; the table below refuses the next one
  // up.
  auto array = read_token_response(R"(["a",18446744073709551615,"r"])");
  ASSERT_TRUE(array.has_value());
  EXPECT_EQ(array->expires_in, 18446744073709551615u);
}

TEST(TokenResponse, RefusesEveryUnusableAnswer) {
  using namespace std::string_literals;
  // The nesting sits in a member that is otherwise ignored, so the depth of the whole body has to
  // count.
  const std::string deep = R"({"accessToken":"a","expiresIn":1,"refreshToken":"r","x":)" + std::string(100'000, '[') +
                           std::string(100'000, ']') + "}";
  // The s suffix matters for the body that ends in a NUL: it keeps the literal's full length,
  // where a conversion from a character pointer would stop at the NUL.
  for (const std::string& body : std::vector<std::string>{
           R"({"accessToken":"a","expiresIn":1})"s,                                     // missing member
           R"({"accessToken":"a","expiresIn":1,"refreshToken":"r","accessToken":"b"})",  // given twice
           R"({"accessToken":"a","expiresIn":-1,"refreshToken":"r"})",
           R"({"accessToken":"a","expiresIn":1.5,"refreshToken":"r"})",
           R"({"accessToken":"a","expiresIn":1e3,"refreshToken":"r"})",
           R"({"accessToken":"a","expiresIn":"60","refreshToken":"r"})",
           R"({"accessToken":"a","expiresIn":18446744073709551616,"refreshToken":"r"})",
           R"({"accessToken":1,"expiresIn":1,"refreshToken":"r"})",
           R"({"accessToken":"a","expiresIn":1,"refreshToken":null})",
           R"({"accessToken":"a","expiresIn":1,"refreshToken":"r"} x)",  // something after the value
           R"(["a",1])",
           R"(["a",1,"r","more"])",
           R"("a")",
           "",
           "<html></html>"s,
           R"({"accessToken":"a","expiresIn":1,"refreshToken":"r"})" "\0"s,  // a NUL after the value
           R"({"accessToken":"a\r\nx-injected: 1","expiresIn":1,"refreshToken":"r"})"s,
           R"({"accessToken":"a\u0000","expiresIn":1,"refreshToken":"r"})"s,
           R"({"accessToken":"a\u007f","expiresIn":1,"refreshToken":"r"})"s,
           deep,
       }) {
    auto read = read_token_response(body);
    // This has to be an ASSERT, because error() below needs a failed result.
    ASSERT_FALSE(read.has_value()) << body.substr(0, 80);
    EXPECT_EQ(read.error().status, 0) << body.substr(0, 80);
    EXPECT_EQ(read.error().code, "bad_response") << body.substr(0, 80);
    EXPECT_FALSE(read.error().message.empty());
  }
}

}  // namespace
}  // namespace qv
