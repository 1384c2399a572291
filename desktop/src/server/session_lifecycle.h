#pragma once

#include <string_view>

#include "lib/api_error.h"
#include "server/service_access.h"

// The session's life around the browser sign-in: restoring it from the stored refresh token,
// signing out everywhere, and the service's metadata, which needs no session.
namespace qv {

inline constexpr std::string_view kMetaPath = "/api/v1/meta";

// True when a session was restored; false when nothing is stored or the service refused the
// stored token.
[[nodiscard]] Result<bool> restore_session(ServiceAccess& service, std::string_view server);

// Forgets the session, removes the temporary folder, revokes the refresh token with the service
// and deletes it from the store. Every failure on the way is ignored.
void sign_out(ServiceAccess& service);

[[nodiscard]] Result<Json> service_meta(std::string_view server);

}  // namespace qv
