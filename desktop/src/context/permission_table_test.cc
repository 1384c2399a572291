/*
 * Holds the compiled permission table to a hand-written list of keys, then tries the refusal rules
 * on it and on a small table built in place. The first test compares keys, counts and the single
 * grant; the second sends calls from different windows and page origins through check_plugin_call;
 * the last two cover denial and label patterns. A change of the granted commands has to be
 * repeated in kGranted and, if their number changes, in both counts.
 */
#include "context/permission_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

// Commands by plugin, without the key syntax; the first test joins them, so process and restart
// give plugin:process|restart. The lists add up to 130 commands.
const std::map<std::string, std::vector<std::string>> kGranted = {
    {"app", {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "shell_version",
             "supports_multiple_windows", "version"}},
    {"dialog", {"message", "open", "save"}},
    {"event", {"emit", "emit_to", "listen", "unlisten"}},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"menu", {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup",
              "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
              "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
              "set_text", "text"}},
    {"notification", {"batch", "cancel", "check_permissions", "create_channel", "delete_channel", "get_active",
                      "get_pending", "is_permission_granted", "list_channels", "notify", "permission_state",
                      "register_action_types", "register_listener", "remove_active", "remove_listener",
                      "request_permission", "show"}},
    {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
    {"process", {"restart"}},
    {"resources", {"close"}},
    {"tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template",
              "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip",
              "set_visible"}},
    {"updater", {"check", "download", "download_and_install", "install"}},
    {"webview", {"create_webview_window", "get_all_webviews", "internal_toggle_devtools", "webview_position",
                 "webview_size"}},
    {"window", {"activity_name", "available_monitors", "close", "current_monitor", "cursor_position", "destroy",
                "get_all_windows", "hide", "inner_position", "inner_size", "internal_toggle_maximize",
                "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused", "is_fullscreen",
                "is_maximizable", "is_maximized", "is_minimizable", "is_minimized", "is_resizable", "is_visible",
                "monitor_from_point", "outer_position", "outer_size", "primary_monitor", "request_user_attention",
                "scale_factor", "scene_identifier", "set_badge_count", "set_focus", "set_theme", "set_title", "show",
                "start_dragging", "theme", "title", "toggle_maximize", "unminimize"}},
};

TEST(PermissionTable, ResolvesToExactlyTheGrantedKeysWithOneGrantEach) {
  const PermissionTable& table = resolved_permissions();
  std::set<std::string> expected;
  for (const auto& [plugin, commands] : kGranted) {
    for (const auto& command : commands) expected.insert("plugin:" + plugin + "|" + command);
  }
  // A set hides duplicates and order, so equality shows the same keys but not one entry for each;
  // the two counts below add that.
  std::set<std::string> actual;
  for (const PermissionEntry& entry : table.allowed) actual.insert(std::string(entry.key));
  EXPECT_EQ(actual, expected);
  // 130 distinct keys in 130 entries leave no room for a key granted twice. key_count compares
  // neighbours, so it relies on the sorted order.
  EXPECT_EQ(table.key_count(), 130u);
  EXPECT_EQ(table.allowed.size(), 130u);
  EXPECT_TRUE(table.denied.empty());
  // An ASSERT, because grants[0] is read next and must exist.
  ASSERT_EQ(table.grants.size(), 1u);
  EXPECT_TRUE(table.grants[0].local_only);
  // Spans have no equality operator, so the patterns are copied into vectors; their order is
  // compared as well.
  EXPECT_EQ(std::vector<std::string_view>(table.grants[0].windows.begin(), table.grants[0].windows.end()),
            (std::vector<std::string_view>{"case-*", "item-*", "main", "newcase", "prefs"}));
}

TEST(PermissionTable, ChecksByWindowLabelAndPageOrigin) {
  const PermissionTable& table = resolved_permissions();
  struct Case {
    std::string key;
    std::string label;
    PageOrigin origin;
    bool allowed;
  };
  // The table has one grant, for local pages, so a refusal comes from an absent key, a label that
  // fits no pattern or a remote page. The label case- passes because the star of case-* may match
  // nothing, and item-m-k-1 because a star also runs over dashes.
  const std::vector<Case> cases = {
      {"plugin:process|restart", "main", PageOrigin::local, true},
      {"plugin:process|restart", "case-", PageOrigin::local, true},
      {"plugin:process|restart", "item-m-k-1", PageOrigin::local, true},
      {"plugin:process|restart", "newcase", PageOrigin::local, true},
      {"plugin:process|exit", "main", PageOrigin::local, false},
      {"plugin:process|exit", "prefs", PageOrigin::local, false},
      {"plugin:window|set_title", "case-m1", PageOrigin::local, true},
      {"plugin:window|set_title", "prefs", PageOrigin::local, true},
      {"plugin:window|toggle_maximize", "case-m1", PageOrigin::local, true},
      {"plugin:window|maximize", "case-m1", PageOrigin::local, false},
      {"plugin:window|set_size", "main", PageOrigin::local, false},
      {"plugin:dialog|message", "main", PageOrigin::local, true},
      {"plugin:dialog|confirm", "main", PageOrigin::local, false},
      {"plugin:dialog|ask", "main", PageOrigin::local, false},
      // Patterns match the whole label.
      {"plugin:window|title", "mainx", PageOrigin::local, false},
      {"plugin:window|title", "xcase-1", PageOrigin::local, false},
      {"plugin:window|title", "prefs2", PageOrigin::local, false},
      {"plugin:window|title", "automation-1", PageOrigin::local, false},
      {"plugin:window|title", "", PageOrigin::local, false},
      // Only the program's own pages.
      {"plugin:window|title", "main", PageOrigin::remote, false},
      {"plugin:event|listen", "case-a", PageOrigin::remote, false},
      // Keys are exact and case-sensitive.
      {"plugin:window|Title", "main", PageOrigin::local, false},
      {"plugin:window|title ", "main", PageOrigin::local, false},
      {"window|title", "main", PageOrigin::local, false},
  };
  for (const Case& c : cases) {
    auto checked = check_plugin_call(table, c.key, c.label, c.origin);
    EXPECT_EQ(checked.has_value(), c.allowed) << c.key << " from " << c.label;
    // error() may be read only when the call was refused; a call that passed against expectation
    // is already reported above.
    if (!c.allowed && !checked) {
      EXPECT_EQ(checked.error(), "Command " + c.key + " not allowed by ACL");
    }
  }
  EXPECT_EQ(not_allowed_text("plugin:window|maximize"), "Command plugin:window|maximize not allowed by ACL");
}

// Both keys share a grant for any label and page, so y can be refused only because kDenied lists
// it.
TEST(PermissionTable, DeniedKeysWinOverGrants) {
  // The table holds spans, which own nothing, so the arrays behind them are static and outlive it.
  static constexpr std::string_view kAny[] = {"*"};
  // local_only defaults to true, so it is switched off for the remote call below.
  static constexpr PermissionGrant kGrants[] = {{.local_only = false, .windows = kAny}};
  // x stands before y because range_of needs sorted keys; the 0 is an index into kGrants.
  static constexpr PermissionEntry kAllowed[] = {{"plugin:a|x", 0}, {"plugin:a|y", 0}};
  static constexpr std::string_view kDenied[] = {"plugin:a|y"};
  const PermissionTable table{kAllowed, kDenied, kGrants};
  EXPECT_TRUE(check_plugin_call(table, "plugin:a|x", "anything", PageOrigin::remote));
  EXPECT_FALSE(check_plugin_call(table, "plugin:a|y", "anything", PageOrigin::local));
}

TEST(PermissionTable, LabelPatterns) {
  EXPECT_TRUE(label_matches("case-*", "case-"));
  EXPECT_TRUE(label_matches("case-*", "case-a-b"));
  EXPECT_FALSE(label_matches("case-*", "case"));
  EXPECT_TRUE(label_matches("*", ""));
  EXPECT_TRUE(label_matches("a*b*c", "aXbYbc"));
  // Without a final c the second star swallows Yb, and the label ends with c still unmatched.
  EXPECT_FALSE(label_matches("a*b*c", "aXbYb"));
  EXPECT_TRUE(label_matches("main", "main"));
  EXPECT_FALSE(label_matches("main", "Main"));
  // A question mark stands for itself, so item-? uses up six characters and the x is left over
  // with no star to take it.
  EXPECT_FALSE(label_matches("item-?", "item-?x"));
}

}  // namespace
}  // namespace qv
