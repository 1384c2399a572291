#include "lib/menu_events.h"

#include "lib/menu_table.h"
#include "lib/shell_commands.h"
#include "lib/window_rules.h"

namespace qv {

void handle_menu_event(AppHandle& app, std::string_view id) {
  if (id == "file.cases") {
    focus_main_window(app);
  } else if (id == "file.new_case") {
    (void)open_new_case_window(app);  // a failure leaves the menu as it was
  } else if (id == kPreferencesMenuId) {
    (void)open_prefs_window(app, std::nullopt, std::nullopt);
  }
  app.emit("menu", Json(std::string(id)));
}

}  // namespace qv
