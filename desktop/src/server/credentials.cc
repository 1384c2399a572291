/*
 * Moves the refresh token between the credential store and the session state. Loading, storing and
 * clearing all reach the store through credential_entry, which turns the store's failure text into
 * a "keychain" error.
 */
#include "server/credentials.h"

#include <algorithm>
#include <chrono>

#include "lib/expected_try.h"

namespace qv {
namespace {

// A lifetime long enough never to matter, and short enough to add to any monotonic instant.
constexpr std::uint64_t kLongestLifetimeSeconds = 100ull * 365 * 24 * 60 * 60;

ApiError keychain_error(std::string&& text) { return api_error_with_message(0, codes::keychain, std::move(text)); }

}  // namespace

Result<std::unique_ptr<CredentialEntry>> credential_entry(ServiceAccess& service, std::string_view origin) {
  auto entry = service.credentials.entry(service.identifier, origin);
  if (!entry) return std::unexpected(keychain_error(std::move(entry).error()));
  return std::move(entry).value();
}

Result<std::optional<std::string>> load_credentials(ServiceAccess& service, std::string_view origin) {
  QV_TRY(entry, credential_entry(service, origin));
  auto secret = entry->read();
  if (!secret) return std::unexpected(keychain_error(std::move(secret).error()));
  return std::move(secret).value();
}

// The caller passes a Guard, so the server and session change under a lock it already holds.
Result<void> store_credentials(ServiceAccess& service, AuthState::Guard& state, std::string_view origin,
                               const TokenResponse& answer) {
  QV_TRY(entry, credential_entry(service, origin));
  auto written = entry->write(answer.refresh_token);
  if (!written) return std::unexpected(keychain_error(std::move(written).error()));
  state.server() = std::string(origin);
  // A lifetime of 3600 stays as it is; anything above 3,153,600,000 seconds is cut to that, which
  // keeps the conversion to signed seconds and the addition below from overflowing.
  auto lifetime = std::chrono::seconds(std::min(answer.expires_in, kLongestLifetimeSeconds));
  state.session() = Session{answer.access_token, service.clock.now() + lifetime};
  return {};
}

void clear_credentials(ServiceAccess& service, std::string_view origin) {
  auto entry = credential_entry(service, origin);
  if (entry) (void)(*entry)->remove();
}

}  // namespace qv
