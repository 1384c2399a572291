#include "server/session_tokens.h"

#include "lib/expected_try.h"
#include "server/credentials.h"
#include "server/service_errors.h"
#include "server/service_request.h"

namespace qv {

Result<TokenResponse> request_tokens(std::string_view origin, std::string_view path, const Json& body) {
  HttpRequest request = service_request("POST", origin, path, body);
  request.body_limit = kLargestTokenAnswer;
  auto answer = http_client().send(request);
  if (!answer) return std::unexpected(network_error(answer.error()));
  if (answer->status < 200 || answer->status > 299) return std::unexpected(error_from_response(std::move(*answer)));
  if (answer->body_too_large) return std::unexpected(answer_too_large(kLargestTokenAnswer));
  if (answer->body_failure) return std::unexpected(api_error(0, codes::bad_response, *answer->body_failure));
  return read_token_response(answer->body);
}

Result<void> refresh_tokens(ServiceAccess& service, AuthState::Guard& state, std::string_view origin) {
  QV_TRY(stored, load_credentials(service, origin));
  if (!stored) return std::unexpected(errors::signed_out());
  auto answer = request_tokens(origin, kRefreshPath, Json{{"refreshToken", *stored}});
  if (!answer) {
    if (answer.error().status == 400 || answer.error().status == 401) {
      clear_credentials(service, origin);
      state.session().reset();
      return std::unexpected(errors::signed_out());
    }
    return std::unexpected(std::move(answer).error());
  }
  return store_credentials(service, state, origin, *answer);
}

Result<SessionGrant> current_session(ServiceAccess& service) {
  AuthState::Guard state = service.auth.lock();
  if (state.server().empty()) return std::unexpected(errors::signed_out());
  std::string origin = state.server();
  const auto& session = state.session();
  bool usable = session && service.clock.now() + kExpiryMargin < session->expires_at;
  if (!usable) {
    QV_TRY_VOID(refresh_tokens(service, state, origin));
  }
  return SessionGrant{std::move(origin), state.session()->access_token};
}

void drop_session(ServiceAccess& service) { service.auth.lock().session().reset(); }

}  // namespace qv
