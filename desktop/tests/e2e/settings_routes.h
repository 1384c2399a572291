#pragma once

#include "tests/e2e/desktop_service.h"

namespace qv::e2e {

// The signed-in user's account on the stand-in service, which takes a PATCH of its fields, and
// the integrations: one that names a page of the service, one whose address is another host's.
void route_settings(DesktopService& service);

}  // namespace qv::e2e
