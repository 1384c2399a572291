#include "server/session_lifecycle.h"

#include "lib/expected_try.h"
#include "lib/temp_folder.h"
#include "server/credentials.h"
#include "server/origin_check.h"
#include "server/service_errors.h"
#include "server/service_request.h"
#include "server/session_tokens.h"

namespace qv {

Result<bool> restore_session(ServiceAccess& service, std::string_view server) {
  QV_TRY(origin, check_server(server));
  QV_TRY(stored, load_credentials(service, origin));
  if (!stored) return false;
  AuthState::Guard state = service.auth.lock();
  // An access token belongs to the origin that issued it: the one held now must never be sent
  // to the origin being restored.
  state.session().reset();
  state.server() = origin;
  auto refreshed = refresh_tokens(service, state, origin);
  if (refreshed) return true;
  if (refreshed.error().code == codes::signed_out) return false;
  return std::unexpected(std::move(refreshed).error());
}

void sign_out(ServiceAccess& service) {
  AuthState::Guard state = service.auth.lock();
  std::string origin = std::exchange(state.server(), std::string());
  state.session().reset();
  remove_temp_folder();
  if (origin.empty()) return;
  auto stored = load_credentials(service, origin);
  if (stored && *stored) {
    // The service's answer changes nothing here, so it is not read.
    (void)http_client().send(service_request("POST", origin, kRevokePath, Json{{"refreshToken", **stored}}));
  }
  clear_credentials(service, origin);
}

Result<Json> service_meta(std::string_view server) {
  QV_TRY(origin, check_server(server));
  auto answer = http_client().send(service_request("GET", origin, kMetaPath));
  if (!answer) return std::unexpected(network_error(answer.error()));
  if (answer->status < 200 || answer->status > 299) return std::unexpected(error_from_response(std::move(*answer)));
  return json_body(*answer);
}

}  // namespace qv
