#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qv {

enum class MenuItemKind { command, separator, platform };

// The shell's standard items, each with its own label, shortcut and action.
enum class PlatformItem { none, cut, copy, paste, select_all, minimize, maximize };

struct MenuItem {
  MenuItemKind kind = MenuItemKind::command;
  std::string_view label;        // platform items mark their mnemonic with '&'
  std::string_view id;           // command items only
  std::string_view accelerator;  // "CmdOrCtrl+Shift+O"; empty for none
  PlatformItem platform = PlatformItem::none;
};

struct Submenu {
  std::string_view label;
  std::span<const MenuItem> items;
};

// The application menu, the same on every window: File, Edit, View, Case, Window, Help.
[[nodiscard]] std::span<const Submenu> application_menu();

// Menu id handled natively though it has no item in the menu.
inline constexpr std::string_view kPreferencesMenuId = "app.preferences";

// An accelerator text taken apart. "CmdOrCtrl" (and "Ctrl") is the Control key here.
struct Accelerator {
  bool control = false;
  bool shift = false;
  bool alt = false;
  std::string key;  // "O", "0", "Tab", as written
  friend bool operator==(const Accelerator&, const Accelerator&) = default;
};

// Nothing for an empty or malformed text (no key, an unknown modifier).
[[nodiscard]] std::optional<Accelerator> parse_accelerator(std::string_view text);

// The platform's default shortcut of a standard item, if it has one.
[[nodiscard]] std::optional<Accelerator> platform_accelerator(PlatformItem item);

// "Cu&t" as "Cu_t", the toolkit's mnemonic mark; literal underscores doubled.
[[nodiscard]] std::string underscore_mnemonic(std::string_view label);

}  // namespace qv
