#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lib/api_error.h"
#include "server/service_access.h"
#include "server/token_response.h"

// The refresh token of each service origin in the credential store: service name the
// application identifier, account name the origin. The token is written nowhere else.
namespace qv {

// The store's entry for the origin; "keychain" with the store's text on failure.
[[nodiscard]] Result<std::unique_ptr<CredentialEntry>> credential_entry(ServiceAccess& service,
                                                                        std::string_view origin);

// The stored refresh token; nullopt when there is none.
[[nodiscard]] Result<std::optional<std::string>> load_credentials(ServiceAccess& service, std::string_view origin);

// Writes the answer's refresh token, then makes `origin` and the answer's access token the
// session. When the write fails ("keychain") the state is left as it was.
[[nodiscard]] Result<void> store_credentials(ServiceAccess& service, AuthState::Guard& state, std::string_view origin,
                                             const TokenResponse& answer);

// Deletes the origin's entry; every failure is ignored.
void clear_credentials(ServiceAccess& service, std::string_view origin);

}  // namespace qv
