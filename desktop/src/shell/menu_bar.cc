/*
 * Builds a GTK menu bar from submenu descriptions and applies the page's theme to the process-wide
 * dark preference. Items other than separators are connected to on_activate, which passes a click
 * or a key press on to the caller's callbacks. Accelerators normally go into the given group; a
 * key GTK refuses there is caught by a handler on the toplevel, which activates the same item.
 */
#include "shell/menu_bar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "shell/theme_follower.h"

namespace qv::shell {
namespace {

// Each item gets its own copy, freed with its signal connection, so the caller's MenuActions need
// not outlive build_menu_bar.
struct ItemAction {
  MenuActions actions;
  MenuItem item;
};

void on_activate(GtkMenuItem*, gpointer data) {
  const auto* action = static_cast<const ItemAction*>(data);
  // The item's kind picks the callback: platform items pass their platform value, the others their
  // id. An unset callback makes the item do nothing.
  if (action->item.kind == MenuItemKind::platform) {
    if (action->actions.platform) action->actions.platform(action->item.platform);
  } else if (action->actions.command) {
    action->actions.command(action->item.id);
  }
}

// A key that GTK keeps for moving the focus (Tab) cannot be a menu accelerator; the window
// takes it before the focus does and activates the item itself.
struct ReservedKey {
  std::vector<guint> keys;
  GdkModifierType modifiers;
  GtkWidget* item;
};

gboolean on_reserved_key(GtkWidget*, GdkEventKey* event, gpointer data) {
  const auto* reserved = static_cast<const ReservedKey*>(data);
  // The mask drops Caps Lock, Num Lock and the like, so Ctrl+Tab still matches while Num Lock is
  // on.
  auto state = static_cast<GdkModifierType>(event->state & gtk_accelerator_get_default_mod_mask());
  // The modifiers must match exactly: a handler for Ctrl+Tab lets Ctrl+Shift+Tab through to
  // another item's handler.
  if (state != reserved->modifiers) return FALSE;
  guint key = gdk_keyval_to_lower(event->keyval);
  if (std::find(reserved->keys.begin(), reserved->keys.end(), key) == reserved->keys.end()) return FALSE;
  gtk_menu_item_activate(GTK_MENU_ITEM(reserved->item));
  return TRUE;
}

void add_accelerator(GtkWidget* toplevel, GtkWidget* widget, GtkAccelGroup* group, const Accelerator& accelerator) {
  guint key = 0;
  // A single character such as "," is looked up by its code, because its keyval name is "comma".
  // Longer keys such as "Tab" or "F5" are looked up by name.
  if (accelerator.key.size() == 1) {
    key = gdk_unicode_to_keyval(static_cast<unsigned char>(accelerator.key[0]));
  } else {
    key = gdk_keyval_from_name(accelerator.key.c_str());
  }
  // An unknown key leaves the item without a shortcut; it still works by mouse.
  if (key == 0 || key == GDK_KEY_VoidSymbol) return;
  // Accelerators use lower-case keyvals, with Shift given as a modifier, so "N" becomes n here.
  // on_reserved_key lowers the pressed key to match.
  key = gdk_keyval_to_lower(key);
  auto modifiers = static_cast<GdkModifierType>((accelerator.control ? GDK_CONTROL_MASK : 0) |
                                                (accelerator.shift ? GDK_SHIFT_MASK : 0) |
                                                (accelerator.alt ? GDK_MOD1_MASK : 0));
  if (!gtk_accelerator_valid(key, modifiers)) {
    auto* reserved = new ReservedKey{{key}, modifiers, widget};
    // Shift+Tab arrives as ISO_Left_Tab, so the handler has to know both keyvals.
    if (key == GDK_KEY_Tab) reserved->keys.push_back(GDK_KEY_ISO_Left_Tab);
    g_signal_connect_data(toplevel, "key-press-event", G_CALLBACK(&on_reserved_key), reserved,
                          [](gpointer data, GClosure*) { delete static_cast<ReservedKey*>(data); }, GConnectFlags{});
    // The item goes with the window, so the handler never outlives it.
    return;
  }
  gtk_widget_add_accelerator(widget, "activate", group, key, modifiers, GTK_ACCEL_VISIBLE);
  if (!accelerator.shift) return;
  // With Shift held the keyboard reports the key's shifted symbol ("exclam" for 1,
  // "ISO_Left_Tab" for Tab), which an accelerator on the plain symbol would not match.
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  if (keymap == nullptr || !gdk_keymap_get_entries_for_keyval(keymap, key, &keys, &count)) return;
  for (gint i = 0; i < count; ++i) {
    // Level 1 is the shifted symbol of the same physical key. On a US layout, Ctrl+Shift+1 looks
    // up the key of "1" and finds "exclam", which is then added as a second accelerator.
    GdkKeymapKey shifted{keys[i].keycode, keys[i].group, 1};
    guint other = gdk_keymap_lookup_key(keymap, &shifted);
    // These extra accelerators lack the visible flag, so the menu shows only the plain one.
    if (other != 0 && other != key) gtk_widget_add_accelerator(widget, "activate", group, other, modifiers, GtkAccelFlags{});
  }
  g_free(keys);
}

}  // namespace

// The bar is returned with a floating reference, which the container it is added to takes over.
// `toplevel` must be the window that holds the bar, as it receives the key handlers for reserved
// keys.
GtkWidget* build_menu_bar(GtkWidget* toplevel, std::span<const Submenu> menu, GtkAccelGroup* accelerators,
                          const MenuActions& actions) {
  GtkWidget* bar = gtk_menu_bar_new();
  for (const Submenu& submenu : menu) {
    GtkWidget* top = gtk_menu_item_new_with_label(std::string(submenu.label).c_str());
    GtkWidget* items = gtk_menu_new();
    gtk_menu_set_accel_group(GTK_MENU(items), accelerators);
    for (const MenuItem& item : submenu.items) {
      GtkWidget* widget = nullptr;
      std::optional<Accelerator> accelerator;
      switch (item.kind) {
        case MenuItemKind::separator:
          widget = gtk_separator_menu_item_new();
          break;
        case MenuItemKind::platform:
          widget = gtk_menu_item_new_with_mnemonic(underscore_mnemonic(item.label).c_str());
          accelerator = platform_accelerator(item.platform);
          break;
        case MenuItemKind::command:
          // The program's own labels are shown as written: no mnemonic.
          widget = gtk_menu_item_new_with_label(std::string(item.label).c_str());
          accelerator = parse_accelerator(item.accelerator);
          break;
      }
      if (item.kind != MenuItemKind::separator) {
        g_signal_connect_data(widget, "activate", G_CALLBACK(&on_activate), new ItemAction{actions, item},
                              [](gpointer data, GClosure*) { delete static_cast<ItemAction*>(data); },
                              GConnectFlags{});
        // An item whose accelerator is empty or did not parse is added without one.
        if (accelerator) add_accelerator(toplevel, widget, accelerators, *accelerator);
      }
      gtk_menu_shell_append(GTK_MENU_SHELL(items), widget);
    }
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), items);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
  }
  return bar;
}

// With no change, or no default GtkSettings, the GTK setting is left as it is.
void follow_page_theme(std::optional<std::string_view> theme) {
  // One setting for the process, set on the main thread alone.
  static ThemeFollower follower;
  ThemeFollower::Change change = follower.follow(theme);
  if (change == ThemeFollower::Change::none) return;
  GtkSettings* settings = gtk_settings_get_default();
  if (settings == nullptr) return;
  if (change == ThemeFollower::Change::follow_desktop) {
    // Resetting removes the program's own value, so the desktop's preference applies again;
    // setting FALSE would force the light variant.
    gtk_settings_reset_property(settings, "gtk-application-prefer-dark-theme");
    return;
  }
  g_object_set(settings, "gtk-application-prefer-dark-theme", change == ThemeFollower::Change::dark ? TRUE : FALSE,
               nullptr);
}

}  // namespace qv::shell
