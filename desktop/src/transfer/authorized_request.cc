/*
 * Gets the session's grant before building anything, so a failed lookup returns its error
 * unchanged, and the origin and the token come from the same grant.
 */
#include "transfer/authorized_request.h"

#include "lib/expected_try.h"
#include "server/service_request.h"
#include "server/session_tokens.h"

namespace qv {

Result<AuthorizedRequest> authorized_request(ServiceAccess& service, std::string_view method, std::string_view path) {
  QV_TRY(grant, current_session(service));
  AuthorizedRequest out{http_client(), service_request(method, grant.origin, path)};
  out.request.headers.push_back({"authorization", "Bearer " + grant.access_token});
  return out;
}

}  // namespace qv
