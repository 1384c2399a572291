#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/api_error.h"
#include "server/clock.h"
#include "lib/unique_fd.h"

// The loopback listener that receives the browser's redirect at the end of a sign-in.
namespace qv {

inline constexpr std::chrono::seconds kSignInTimeLimit{300};
inline constexpr std::chrono::milliseconds kAcceptPause{100};
inline constexpr std::chrono::milliseconds kReceiveTimeLimit{5000};

// The page the browser shows once it has reached the listener.
[[nodiscard]] std::string_view success_page();

struct Listener {
  UniqueFd socket;
  std::uint16_t port = 0;
};

// A TCP listener on 127.0.0.1 with a port the system picks; "callback" with the operating
// system's text when it cannot be opened.
[[nodiscard]] Result<Listener> open_listener();

// Answers connections until one asks for "/callback..." and returns that request's full address
// ("http://127.0.0.1" and the target). Other requests get a 404; a connection that sends nothing
// is given up on after 5 seconds; after 300 seconds on `clock` the wait ends with "timeout".
// Closes the listener before it returns.
[[nodiscard]] Result<std::string> wait_for_callback(UniqueFd listener, Clock& clock);

// The form-decoded value of the first query pair named `name`; "" for a pair without "=".
[[nodiscard]] std::optional<std::string> query_param(std::string_view url, std::string_view name);

}  // namespace qv
