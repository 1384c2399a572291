#pragma once

#include <string_view>

#include "lib/app_handle.h"

namespace qv {

// A click on a menu item or its accelerator: the few ids that open windows act here, then every
// id goes to every page as the event "menu".
void handle_menu_event(AppHandle& app, std::string_view id);

}  // namespace qv
