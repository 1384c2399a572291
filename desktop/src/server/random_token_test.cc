#include "server/random_token.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(RandomToken, HasTheLengthOfItsBytesInBase64url) {
  for (auto [bytes, characters] : {std::pair{12, 16}, {16, 22}, {64, 86}, {1, 2}, {2, 3}, {0, 0}}) {
    std::string token = random_token(bytes);
    EXPECT_EQ(token.size(), static_cast<std::size_t>(characters));
    EXPECT_EQ(token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
  }
  EXPECT_NE(random_token(16), random_token(16));
}

TEST(RandomToken, Base64urlAndTheChallengeFollowTheirRfcs) {
  EXPECT_EQ(base64url("f"), "Zg");
  EXPECT_EQ(base64url("fo"), "Zm8");
  EXPECT_EQ(base64url("foo"), "Zm9v");
  EXPECT_EQ(base64url("\xfb\xff\xfe"), "-__-");
  // RFC 7636, appendix B.
  EXPECT_EQ(pkce_challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

}  // namespace
}  // namespace qv
