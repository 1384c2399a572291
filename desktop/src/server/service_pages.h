#pragma once

#include <string_view>

#include "lib/services.h"

namespace qv {

// The hosted web application, for a run in which nobody has signed in.
inline constexpr std::string_view kDefaultServiceOrigin = "https://app.quorvane.test";

// Opens a page of the service in the user's browser: the signed-in origin (or the default one)
// followed by the path, which must begin with one "/".
Answer open_web(Services& services, const CommandCall& call);

}  // namespace qv
