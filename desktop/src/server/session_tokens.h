#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "lib/api_error.h"
#include "server/service_access.h"
#include "server/token_response.h"

// The access token's life: asking the service for tokens, refreshing them under the session
// lock, and handing every desktop-API command its origin and bearer token.
namespace qv {

// How close to its end an access token is no longer used.
inline constexpr std::chrono::seconds kExpiryMargin{30};

inline constexpr std::string_view kTokenPath = "/api/v1/auth/token";
inline constexpr std::string_view kRefreshPath = "/api/v1/auth/refresh";
inline constexpr std::string_view kRevokePath = "/api/v1/auth/revoke";

// A token answer is three short texts and a number.
inline constexpr std::size_t kLargestTokenAnswer = 1024 * 1024;

struct SessionGrant {
  std::string origin;
  std::string access_token;
};

// POSTs `body` as JSON to origin + path without authorization and reads the token answer.
[[nodiscard]] Result<TokenResponse> request_tokens(std::string_view origin, std::string_view path, const Json& body);

// With the lock held: exchanges the stored refresh token for new tokens and stores them. A
// refusal (400 or 401) deletes the stored token and the session: "Signed out.".
[[nodiscard]] Result<void> refresh_tokens(ServiceAccess& service, AuthState::Guard& state, std::string_view origin);

// The origin and a usable access token, refreshed first when it has 30 seconds or less left.
[[nodiscard]] Result<SessionGrant> current_session(ServiceAccess& service);

// Forgets the access token (the origin stays), so that the next `current_session` refreshes.
void drop_session(ServiceAccess& service);

}  // namespace qv
