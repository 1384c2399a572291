/*
 * Holds the application menu as constant data and takes its texts apart for a toolkit. Each
 * submenu is a constexpr array of items, gathered in one table that is handed out as a span, so
 * callers neither allocate nor free. Command items carry an id and an accelerator text for
 * parse_accelerator; platform items carry a kind, whose shortcut platform_accelerator gives, and a
 * label whose '&' underscore_mnemonic rewrites.
 */
#include "lib/menu_table.h"

#include <array>

namespace qv {
namespace {

constexpr MenuItem separator() { return MenuItem{.kind = MenuItemKind::separator}; }
// The item keeps views, not copies, so the texts must outlive the menu, as string literals do.
constexpr MenuItem item(std::string_view label, std::string_view id, std::string_view accelerator = {}) {
  return MenuItem{.kind = MenuItemKind::command, .label = label, .id = id, .accelerator = accelerator};
}
// Leaves id and accelerator empty; the shortcut is looked up by kind.
constexpr MenuItem platform(PlatformItem kind, std::string_view label) {
  return MenuItem{.kind = MenuItemKind::platform, .label = label, .platform = kind};
}

// handle_menu_event compares against "file.cases" and "file.new_case"; if an id changes only here,
// its click still emits "menu" but no longer acts on a window.
constexpr std::array kFile{
    item("Cases", "file.cases", "CmdOrCtrl+Shift+O"),
    item("New Case\u2026", "file.new_case", "CmdOrCtrl+Shift+N"),
    separator(),
    item("Read In a Pleading\u2026", "file.read_in"),
    separator(),
    item("Reports\u2026", "file.reports", "CmdOrCtrl+Shift+R"),
    item("Export Case\u2026", "file.export_case"),
    item("Print\u2026", "file.print", "CmdOrCtrl+P"),
    separator(),
    item("Close Tab", "file.close_tab", "CmdOrCtrl+W"),
    item("Close Window", "file.close_window", "CmdOrCtrl+Shift+W"),
    separator(),
    item("Sign Out", "file.sign_out"),
};

constexpr std::array kEdit{
    item("Undo", "edit.undo", "CmdOrCtrl+Z"),
    item("Redo", "edit.redo", "CmdOrCtrl+Shift+Z"),
    separator(),
    platform(PlatformItem::cut, "Cu&t"),
    platform(PlatformItem::copy, "&Copy"),
    platform(PlatformItem::paste, "&Paste"),
    platform(PlatformItem::select_all, "Select &All"),
    separator(),
    item("Find in Case\u2026", "edit.find", "CmdOrCtrl+K"),
};

constexpr std::array kView{
    item("Show or Hide Navigator", "view.navigator", "CmdOrCtrl+0"),
    item("Show or Hide Inspector", "view.inspector", "CmdOrCtrl+Alt+0"),
    item("Ask AI", "view.ask_ai", "CmdOrCtrl+J"),
    separator(),
    item("Match System Appearance", "view.theme.system"),
    item("Light", "view.theme.light"),
    item("Dark", "view.theme.dark"),
    separator(),
    item("Refresh", "view.reload", "CmdOrCtrl+R"),
};

constexpr std::array kCase{
    item("Overview", "case.overview", "CmdOrCtrl+Shift+1"),
    item("Counts", "case.counts", "CmdOrCtrl+Shift+2"),
    item("Facts", "case.facts", "CmdOrCtrl+Shift+3"),
    item("Evidence", "case.evidence", "CmdOrCtrl+Shift+E"),
    item("Witnesses", "case.witnesses", "CmdOrCtrl+Shift+4"),
    item("Timeline", "case.timeline", "CmdOrCtrl+Shift+5"),
};

constexpr std::array kWindow{
    platform(PlatformItem::minimize, "&Minimize"),
    platform(PlatformItem::maximize, "Ma&ximize"),
    separator(),
    item("Audit Log", "window.audit"),
    separator(),
    item("Show Next Tab", "window.next_tab", "Ctrl+Tab"),
    item("Show Previous Tab", "window.prev_tab", "Ctrl+Shift+Tab"),
};

constexpr std::array kHelp{
    item("Quorvane Guide", "help.guide"),
};

// Each Submenu holds a span over its array, which stays valid because the arrays have static
// storage.
constexpr std::array kMenu{
    Submenu{"File", kFile}, Submenu{"Edit", kEdit},     Submenu{"View", kView},
    Submenu{"Case", kCase}, Submenu{"Window", kWindow}, Submenu{"Help", kHelp},
};

}  // namespace

std::span<const Submenu> application_menu() { return kMenu; }

// Every part before the last '+' must be a modifier, matched by exact case, and the last part is
// the key, kept as written. "CmdOrCtrl+Shift+O" sets control, then shift, and returns with key
// "O"; "Tab" alone is a key without modifiers.
std::optional<Accelerator> parse_accelerator(std::string_view text) {
  if (text.empty()) return std::nullopt;
  Accelerator accelerator;
  std::size_t start = 0;
  while (true) {
    std::size_t plus = text.find('+', start);
    std::string_view part = text.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
    // Refuses "+O", "Ctrl++K" and "Ctrl+". In the last, `start` equals the text's length, where
    // substr still gives an empty view, so '+' itself cannot be a key.
    if (part.empty()) return std::nullopt;
    if (plus == std::string_view::npos) {
      accelerator.key = std::string(part);
      return accelerator;
    }
    if (part == "CmdOrCtrl" || part == "CommandOrControl" || part == "Ctrl" || part == "Control") {
      accelerator.control = true;
    } else if (part == "Shift") {
      accelerator.shift = true;
    } else if (part == "Alt") {
      accelerator.alt = true;
    } else {
      // One unknown modifier refuses the whole text, so a shortcut is not bound with fewer keys
      // than written.
      return std::nullopt;
    }
    start = plus + 1;
  }
}

std::optional<Accelerator> platform_accelerator(PlatformItem item) {
  switch (item) {
    case PlatformItem::cut: return Accelerator{.control = true, .key = "X"};
    case PlatformItem::copy: return Accelerator{.control = true, .key = "C"};
    case PlatformItem::paste: return Accelerator{.control = true, .key = "V"};
    case PlatformItem::select_all: return Accelerator{.control = true, .key = "A"};
    case PlatformItem::minimize:
    case PlatformItem::maximize:
    case PlatformItem::none: return std::nullopt;
  }
  // Reached only by a value outside the enumerators, since the switch covers each of them.
  return std::nullopt;
}

// Works left to right, with a doubled '&' standing for a literal one: "A_b && &C" becomes "A__b &
// _C". A single '&' at the very end also becomes '_'.
std::string underscore_mnemonic(std::string_view label) {
  std::string out;
  for (std::size_t i = 0; i < label.size(); ++i) {
    char c = label[i];
    if (c == '_') {
      out += "__";
    } else if (c == '&' && i + 1 < label.size() && label[i + 1] == '&') {
      out.push_back('&');
      // Skips the second '&', which would otherwise come out as a mnemonic mark.
      ++i;
    } else if (c == '&') {
      out.push_back('_');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace qv
