#pragma once

#include "lib/services.h"

namespace qv {

// Opens a page of the service in the user's browser.
Answer open_web(Services& services, const CommandCall& call);

}  // namespace qv
