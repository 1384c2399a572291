#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "lib/menu_table.h"

namespace qv::shell {

struct MenuActions {
  std::function<void(std::string_view id)> command;
  std::function<void(PlatformItem item)> platform;
};

// The menu bar of the window `toplevel` from the table, its accelerators in `accelerators` (the
// window's group). The actions live as long as the bar's items.
[[nodiscard]] GtkWidget* build_menu_bar(GtkWidget* toplevel, std::span<const Submenu> menu,
                                        GtkAccelGroup* accelerators, const MenuActions& actions);

// Gives the menu bars (and every other GTK part) the page's theme: "dark" asks for the theme's
// dark variant, "light" for the light one, nullopt for what the desktop's settings say. The
// setting is process-wide, as the page's theme is per computer.
void follow_page_theme(std::optional<std::string_view> theme);

}  // namespace qv::shell
