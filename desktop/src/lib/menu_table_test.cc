/*
 * Pins down the application menu and what choosing an item does. The table tests flatten each
 * submenu into plain rows and compare them with a full expected listing, then check the items for
 * unique ids and readable accelerators. A further test covers the two text helpers, one parsing
 * accelerators and one rewriting mnemonics. The last test feeds item ids to handle_menu_event
 * against a FakeApp, whose windows, log and events show both the native action and the event sent
 * to the pages.
 */
#include "lib/menu_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lib/menu_events.h"
#include "lib/testing/fake_app.h"

namespace qv {
namespace {

// One row per item: "-" for a separator, "platform:<label>" for a standard item.
struct Row {
  std::string label;
  std::string id;
  std::string accelerator;
};

// Keeps the menu's order, so a comparison also fails on an item that has merely moved. Only the
// label survives from a platform item and nothing from a separator; an id or accelerator set on
// either would not show up in the rows.
std::vector<Row> rows_of(const Submenu& submenu) {
  std::vector<Row> rows;
  for (const MenuItem& item : submenu.items) {
    switch (item.kind) {
      case MenuItemKind::separator: rows.push_back({"-", "", ""}); break;
      case MenuItemKind::platform: rows.push_back({"platform:" + std::string(item.label), "", ""}); break;
      case MenuItemKind::command:
        rows.push_back({std::string(item.label), std::string(item.id), std::string(item.accelerator)});
        break;
    }
  }
  return rows;
}

// The == of std::vector finds this through argument-dependent lookup, so it has to stay in Row's
// namespace.
bool operator==(const Row& a, const Row& b) {
  return a.label == b.label && a.id == b.id && a.accelerator == b.accelerator;
}
// GoogleTest calls this when a comparison fails, giving lines such as "Refresh | view.reload |
// CmdOrCtrl+R" in place of a dump of the object's bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.label << " | " << row.id << " | " << row.accelerator; }

// Any change to a label, an id, a shortcut or the order of the menu has to be repeated in this
// table.
TEST(ApplicationMenu, EverySubmenuItemIdAndAccelerator) {
  const std::vector<std::pair<std::string, std::vector<Row>>> expected = {
      {"File",
       {{"Cases", "file.cases", "CmdOrCtrl+Shift+O"},
        {"New Case\u2026", "file.new_case", "CmdOrCtrl+Shift+N"},
        {"-", "", ""},
        {"Read In a Pleading\u2026", "file.read_in", ""},
        {"-", "", ""},
        {"Reports\u2026", "file.reports", "CmdOrCtrl+Shift+R"},
        {"Export Case\u2026", "file.export_case", ""},
        {"Print\u2026", "file.print", "CmdOrCtrl+P"},
        {"-", "", ""},
        {"Close Tab", "file.close_tab", "CmdOrCtrl+W"},
        {"Close Window", "file.close_window", "CmdOrCtrl+Shift+W"},
        {"-", "", ""},
        {"Sign Out", "file.sign_out", ""}}},
      {"Edit",
       {{"Undo", "edit.undo", "CmdOrCtrl+Z"},
        {"Redo", "edit.redo", "CmdOrCtrl+Shift+Z"},
        {"-", "", ""},
        {"platform:Cu&t", "", ""},
        {"platform:&Copy", "", ""},
        {"platform:&Paste", "", ""},
        {"platform:Select &All", "", ""},
        {"-", "", ""},
        {"Find in Case\u2026", "edit.find", "CmdOrCtrl+K"}}},
      {"View",
       {{"Show or Hide Navigator", "view.navigator", "CmdOrCtrl+0"},
        {"Show or Hide Inspector", "view.inspector", "CmdOrCtrl+Alt+0"},
        {"Ask AI", "view.ask_ai", "CmdOrCtrl+J"},
        {"-", "", ""},
        {"Match System Appearance", "view.theme.system", ""},
        {"Light", "view.theme.light", ""},
        {"Dark", "view.theme.dark", ""},
        {"-", "", ""},
        {"Refresh", "view.reload", "CmdOrCtrl+R"}}},
      {"Case",
       {{"Overview", "case.overview", "CmdOrCtrl+Shift+1"},
        {"Counts", "case.counts", "CmdOrCtrl+Shift+2"},
        {"Facts", "case.facts", "CmdOrCtrl+Shift+3"},
        {"Evidence", "case.evidence", "CmdOrCtrl+Shift+E"},
        {"Witnesses", "case.witnesses", "CmdOrCtrl+Shift+4"},
        {"Timeline", "case.timeline", "CmdOrCtrl+Shift+5"}}},
      {"Window",
       {{"platform:&Minimize", "", ""},
        {"platform:Ma&ximize", "", ""},
        {"-", "", ""},
        {"Audit Log", "window.audit", ""},
        {"-", "", ""},
        {"Show Next Tab", "window.next_tab", "Ctrl+Tab"},
        {"Show Previous Tab", "window.prev_tab", "Ctrl+Shift+Tab"}}},
      {"Help", {{"Quorvane Guide", "help.guide", ""}}},
  };
  auto menu = application_menu();
  // Must stop the test on a mismatch, because the loop indexes expected with the menu's own
  // positions and would run past its end if the menu were longer.
  ASSERT_EQ(menu.size(), expected.size());
  for (std::size_t i = 0; i < menu.size(); ++i) {
    EXPECT_EQ(menu[i].label, expected[i].first);
    // The label is appended so that a failure tells which submenu differs.
    EXPECT_EQ(rows_of(menu[i]), expected[i].second) << menu[i].label;
  }
}

TEST(ApplicationMenu, PlatformItemsAreTheStandardKindsAndIdsAreUnique) {
  // Filled in menu order, so the comparison after the loop checks the sequence as well as the set
  // of kinds.
  std::vector<PlatformItem> kinds;
  // Holds views, not copies, and is read again after the loop; the id texts must therefore outlive
  // the menu value being walked.
  std::set<std::string_view> ids;
  for (const Submenu& submenu : application_menu()) {
    for (const MenuItem& item : submenu.items) {
      if (item.kind == MenuItemKind::platform) kinds.push_back(item.platform);
      if (item.kind != MenuItemKind::command) continue;
      // insert reports false in second when the id is already present, which is how a duplicate
      // shows.
      EXPECT_TRUE(ids.insert(item.id).second) << item.id;
      EXPECT_EQ(item.label.find('&'), std::string_view::npos) << "own items carry no mnemonic: " << item.label;
      if (!item.accelerator.empty()) {
        // An empty accelerator means the item has no shortcut. It has to be skipped because
        // parse_accelerator refuses the empty text.
        EXPECT_TRUE(parse_accelerator(item.accelerator)) << item.accelerator;
      }
    }
  }
  // The first four come from Edit and the last two from Window, in the order the menu lists them.
  EXPECT_EQ(kinds, (std::vector{PlatformItem::cut, PlatformItem::copy, PlatformItem::paste, PlatformItem::select_all,
                                PlatformItem::minimize, PlatformItem::maximize}));
  EXPECT_FALSE(ids.contains(kPreferencesMenuId));
}

// CmdOrCtrl and Ctrl both end up as the control flag, and the part after the last plus becomes the
// key, which may be a single character or a name such as Tab.
TEST(ApplicationMenu, AcceleratorTexts) {
  EXPECT_EQ(parse_accelerator("CmdOrCtrl+Shift+O"), (Accelerator{.control = true, .shift = true, .key = "O"}));
  EXPECT_EQ(parse_accelerator("CmdOrCtrl+Alt+0"), (Accelerator{.control = true, .alt = true, .key = "0"}));
  EXPECT_EQ(parse_accelerator("Ctrl+Shift+Tab"), (Accelerator{.control = true, .shift = true, .key = "Tab"}));
  EXPECT_EQ(parse_accelerator("CmdOrCtrl+P"), (Accelerator{.control = true, .key = "P"}));
  // In turn: no text, no key after the plus, an unknown modifier, an empty modifier, and a plus
  // where the key should be.
  for (std::string_view bad : {"", "CmdOrCtrl+", "Hyper+K", "+K", "Ctrl++"}) {
    EXPECT_FALSE(parse_accelerator(bad)) << bad;
  }
  EXPECT_EQ(underscore_mnemonic("Cu&t"), "Cu_t");
  EXPECT_EQ(underscore_mnemonic("Select &All"), "Select _All");
  // A literal underscore is doubled so that it is not taken for a mnemonic, and a doubled
  // ampersand stands for one literal ampersand.
  EXPECT_EQ(underscore_mnemonic("a_b && c"), "a__b & c");
}

TEST(MenuEvents, NativeIdsActAndEveryIdReachesThePages) {
  testing::FakeApp app;
  ASSERT_TRUE(app.create_window({.label = "main"}).has_value());
  ASSERT_TRUE(app.create_window({.label = "case-a"}).has_value());
  // Main starts hidden, so the visible check below can only pass if the event itself shows the
  // window.
  app.hide_window("main");

  handle_menu_event(app, "file.cases");
  EXPECT_TRUE(app.windows["main"].visible);
  EXPECT_TRUE(app.windows["main"].focused);

  // Sent twice: the first event creates the window, the second must find it and focus it, leaving
  // a single create entry in the log.
  handle_menu_event(app, "file.new_case");
  handle_menu_event(app, "file.new_case");
  EXPECT_EQ(std::count(app.log.begin(), app.log.end(), "create newcase"), 1);
  EXPECT_TRUE(app.windows["newcase"].focused);

  // The menu passes neither a pane nor a matter, so the address has no further parameters.
  handle_menu_event(app, "app.preferences");
  EXPECT_EQ(app.windows["prefs"].definition.url, "index.html?view=prefs");

  app.fail_next_create = true;
  // With the window gone and the next creation set to fail, this event cannot open anything.
  app.destroy_window("prefs");
  handle_menu_event(app, "app.preferences");  // a failure is swallowed, the event still goes out
  handle_menu_event(app, "case.timeline");

  std::vector<std::string> sent;
  for (const auto& [event, payload] : app.events) {
    EXPECT_EQ(event, "menu");
    sent.push_back(payload.get<std::string>());
  }
  // Six calls give six events in call order. The repeated id and the one whose window could not be
  // created are both included.
  EXPECT_EQ(sent, (std::vector<std::string>{"file.cases", "file.new_case", "file.new_case", "app.preferences",
                                            "app.preferences", "case.timeline"}));
}

}  // namespace
}  // namespace qv
