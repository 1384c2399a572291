#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/api_error.h"

namespace qv {

// The service's token answer, of which three members are read.
struct TokenResponse {
  std::string access_token;
  std::uint64_t expires_in = 0;  // seconds
  std::string refresh_token;
};

// Reads {accessToken, expiresIn, refreshToken} strictly: each member exactly once and of its
// type (expiresIn an unsigned integer), other members ignored, nothing but white space after
// the value; the three values as an array in that order also count. A failure is
// "bad_response" with the reader's text.
[[nodiscard]] Result<TokenResponse> read_token_response(std::string_view body);

}  // namespace qv
