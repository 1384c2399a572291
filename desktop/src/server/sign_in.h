#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lib/api_error.h"
#include "lib/opener.h"
#include "server/service_access.h"

// Browser sign-in: authorization code with PKCE (S256) and a redirect to a loopback port.
namespace qv {

inline constexpr std::string_view kClientId = "quorvane-desktop";

// The name the service lists this computer under: COMPUTERNAME trimmed, when it is set, valid
// text and not blank; otherwise the host name without a final ".local".
[[nodiscard]] std::string device_name(std::optional<std::string_view> computer_name, std::string_view host_name);
[[nodiscard]] std::string device_name();

struct AuthorizeRequest {
  std::string challenge;
  std::string redirect_uri;
  std::string state;
  std::string device_name;
};

// origin + "/desktop/authorize" with its eight form-encoded pairs in their fixed order.
[[nodiscard]] std::string authorize_address(std::string_view origin, const AuthorizeRequest& request);

// Opens the service's sign-in page in the browser, waits for its redirect to the loopback
// listener, exchanges the code for tokens and stores the session.
[[nodiscard]] Result<void> sign_in(ServiceAccess& service, Opener& opener, std::string_view server);

}  // namespace qv
