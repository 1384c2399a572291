#pragma once

#include <string>
#include <string_view>

#include "lib/api_error.h"

namespace qv {

// The service origin of an address the user typed: "https://" and the host (with ":" and the
// port when not 443), serialised as the URL Standard does; "http" only for localhost and
// 127.0.0.1. Failures are "bad_server".
[[nodiscard]] Result<std::string> check_server(std::string_view server);

}  // namespace qv
