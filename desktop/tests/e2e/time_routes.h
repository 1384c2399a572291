#pragma once

#include <string>

#include "tests/e2e/desktop_service.h"

namespace qv::e2e {

// Harlow's time on the stand-in service: the case grants time keeping, its time reads answer
// empty lists, the activity ping is taken, and the LEDES export answers `ledes`.
void route_time(DesktopService& service, std::string ledes);

}  // namespace qv::e2e
