// The application menu's accelerators as a user presses them, and the ids the pages receive.
#include <chrono>
#include <thread>

#include "tests/e2e/harness.h"

namespace qv::e2e {
namespace {

using namespace std::chrono_literals;

// Starts recording the "menu" ids this page receives, and waits until the shell knows.
void record_menu_ids(Program& program) {
  // The callback looks up window.__menu at each delivery, so call this once per page: a listener
  // left from an earlier call would push into the new array too, and each id would be recorded
  // twice.
  program.execute(
      "window.__menu = [];"
      "window.__QUORVANE_INTERNALS__.listen('menu', (m) => window.__menu.push(m.payload));"
      "return true;");
  // A failure here ends only this helper, not the test that called it.
  ASSERT_EQ(program.invoke("plugin:app|name")["ok"], true);
}

Json received(Program& program) { return program.execute("return window.__menu;"); }

using MenuTest = ProgramTest;

TEST_F(MenuTest, EveryAcceleratorDeliversItsIdToTheFocusedPage) {
  record_menu_ids(*program);
  program->focus_window();
  // xdotool's names for the keys of each accelerator; the window-opening ids come last.
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"ctrl+shift+r", "file.reports"},     {"ctrl+p", "file.print"},
      {"ctrl+w", "file.close_tab"},         {"ctrl+shift+w", "file.close_window"},
      {"ctrl+z", "edit.undo"},              {"ctrl+shift+z", "edit.redo"},
      {"ctrl+k", "edit.find"},              {"ctrl+0", "view.navigator"},
      {"ctrl+alt+0", "view.inspector"},     {"ctrl+j", "view.ask_ai"},
      {"ctrl+r", "view.reload"},            {"ctrl+shift+1", "case.overview"},
      {"ctrl+shift+2", "case.counts"},      {"ctrl+shift+3", "case.facts"},
      {"ctrl+shift+e", "case.evidence"},    {"ctrl+shift+4", "case.witnesses"},
      {"ctrl+shift+5", "case.timeline"},    {"ctrl+Tab", "window.next_tab"},
      {"ctrl+shift+Tab", "window.prev_tab"}, {"ctrl+shift+o", "file.cases"},
  };
  Json expected = Json::array();
  // The expected list grows before each wait: after "ctrl+p" it holds two ids, so the wait is for
  // a length of at least 2. Waiting key by key keeps the arrival order fixed and lets a failure
  // name the combination that gave nothing.
  for (const auto& [combination, id] : keys) {
    program->press(combination);
    expected.push_back(id);
    ASSERT_TRUE(program->eventually("return window.__menu.length >= " + std::to_string(expected.size()) + ";"))
        << combination << " gave nothing; so far " << received(*program);
  }
  // The waits above look at the length alone; this exact comparison catches a wrong id, a swapped
  // pair or an extra delivery.
  EXPECT_EQ(received(*program), expected);

  // Pressed after the comparison because it opens a window and its id is not in the expected list.
  program->press("ctrl+shift+n");
  EXPECT_TRUE(program->eventually("return window.__menu[window.__menu.length - 1] === 'file.new_case';"));
  EXPECT_TRUE(program->wait_for_window("index.html?view=newcase").has_value());
}

TEST_F(MenuTest, CasesShowsTheHiddenCasesWindowAndNewCaseNeverOpensASecondWindow) {
  std::string main = program->current_handle();
  record_menu_ids(*program);
  ASSERT_EQ(program->invoke("open_case", {{"matterId", "m"}, {"title", "M"}})["ok"], true);
  auto case_window = program->wait_for_window("view=case&matter=m");
  ASSERT_TRUE(case_window.has_value());
  // Still asked of the cases window. Seeing it hidden first makes the later wait for 'visible'
  // prove a change.
  ASSERT_TRUE(program->eventually("return document.visibilityState === 'hidden';"));

  program->switch_to(*case_window);
  program->wait_for_page();
  // The case window has its own window.__menu, apart from the one recorded in the cases window
  // above.
  record_menu_ids(*program);
  program->focus_window();
  program->press("ctrl+shift+o");
  EXPECT_TRUE(program->eventually("return window.__menu.includes('file.cases');"));
  program->switch_to(main);
  EXPECT_TRUE(program->eventually("return document.visibilityState === 'visible' && document.hasFocus();"));
  // Every listening page hears every id, whichever window has the focus.
  EXPECT_EQ(received(*program), Json::array({"file.cases"}));

  program->press("ctrl+shift+n");
  ASSERT_TRUE(program->wait_for_window("index.html?view=newcase").has_value());
  // Counted once the new-case window exists, so that a second one would raise the number.
  std::size_t windows = program->window_handles().size();
  program->focus_window();
  program->press("ctrl+shift+n");
  // Both presses must have been delivered before the windows are counted again, or the count could
  // be read before the second press had any effect.
  EXPECT_TRUE(program->eventually("return window.__menu.filter((id) => id === 'file.new_case').length === 2;"));
  EXPECT_EQ(program->window_handles().size(), windows);
}

}  // namespace
}  // namespace qv::e2e
