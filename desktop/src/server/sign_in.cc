#include "server/sign_in.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "context/configuration.h"
#include "lib/expected_try.h"
#include "lib/window_rules.h"
#include "server/callback_listener.h"
#include "server/credentials.h"
#include "server/origin_check.h"
#include "server/random_token.h"
#include "server/request_url.h"
#include "server/session_tokens.h"
#include "server/unicode_text.h"

namespace qv {
namespace {

constexpr std::size_t kVerifierBytes = 64;
constexpr std::size_t kStateBytes = 16;

std::string host_name() {
  char name[HOST_NAME_MAX + 1] = {0};
  if (::gethostname(name, sizeof name - 1) != 0) return std::string();
  return utf8_lossy(name);
}

// The callback's verdict, checked in this order: state, error, code.
Result<std::string> authorization_code(std::string_view callback_url, std::string_view state) {
  auto returned_state = query_param(callback_url, "state");
  if (!returned_state || *returned_state != state) return std::unexpected(errors::sign_in_state_mismatch());
  if (auto error = query_param(callback_url, "error")) return std::unexpected(errors::sign_in_refused(*error));
  auto code = query_param(callback_url, "code");
  if (!code) return std::unexpected(errors::no_sign_in_code());
  return std::move(*code);
}

}  // namespace

std::string device_name(std::optional<std::string_view> computer_name, std::string_view host) {
  if (computer_name && is_valid_utf8(*computer_name)) {
    std::string_view trimmed = trim_unicode_space(*computer_name);
    if (!trimmed.empty()) return std::string(trimmed);
  }
  std::string name(host);
  if (name.ends_with(".local")) name.resize(name.size() - 6);
  return name;
}

std::string device_name() {
  const char* computer_name = std::getenv("COMPUTERNAME");
  return device_name(computer_name != nullptr ? std::optional<std::string_view>(computer_name) : std::nullopt,
                     host_name());
}

std::string authorize_address(std::string_view origin, const AuthorizeRequest& request) {
  const std::pair<std::string_view, std::string_view> pairs[] = {
      {"response_type", "code"},
      {"client_id", kClientId},
      {"code_challenge", request.challenge},
      {"code_challenge_method", "S256"},
      {"redirect_uri", request.redirect_uri},
      {"state", request.state},
      {"device_name", request.device_name},
      {"platform", kPlatformName},
  };
  std::string address = request_url(origin, "/desktop/authorize");
  char separator = '?';
  for (const auto& [name, value] : pairs) {
    address.push_back(separator);
    address += form_encode(name) + "=" + form_encode(value);
    separator = '&';
  }
  return address;
}

Result<void> sign_in(ServiceAccess& service, Opener& opener, std::string_view server) {
  QV_TRY(origin, check_server(server));
  const std::string verifier = random_token(kVerifierBytes);
  const std::string state = random_token(kStateBytes);
  QV_TRY(listener, open_listener());
  const std::string redirect_uri = "http://127.0.0.1:" + std::to_string(listener.port) + "/callback";

  auto opened = opener.open_uri(authorize_address(origin, AuthorizeRequest{
                                                              .challenge = pkce_challenge(verifier),
                                                              .redirect_uri = redirect_uri,
                                                              .state = state,
                                                              .device_name = device_name(),
                                                          }));
  if (!opened) return std::unexpected(api_error_with_message(0, codes::browser, std::move(opened).error()));

  // Each command has a thread of its own, so the wait blocks only this sign-in.
  QV_TRY(callback_url, wait_for_callback(std::move(listener.socket), service.clock));
  QV_TRY(code, authorization_code(callback_url, state));
  QV_TRY(answer, request_tokens(origin, kTokenPath,
                                Json{{"code", code},
                                     {"codeVerifier", verifier},
                                     {"grantType", "authorization_code"},
                                     {"redirectUri", redirect_uri}}));
  AuthState::Guard locked = service.auth.lock();
  return store_credentials(service, locked, origin, answer);
}

}  // namespace qv
