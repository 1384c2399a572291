// Windows by label and the rules that keep the cases window alive while cases are open.
#include <chrono>

#include "tests/e2e/harness.h"

namespace qv::e2e {
namespace {

using namespace std::chrono_literals;

bool handle_gone(Program& program, const std::string& handle, std::chrono::milliseconds limit = 10s) {
  return until(
      [&] {
        auto handles = program.window_handles();
        return std::find(handles.begin(), handles.end(), handle) == handles.end();
      },
      limit);
}

// Calls without waiting for the answer, for calls that end the calling window.
void invoke_and_forget(Program& program, const std::string& command) {
  // Sent a moment later, so that the script's own answer is back before the window goes.
  program.execute("setTimeout(() => window.__QUORVANE_INTERNALS__.invoke(arguments[0]), 50); return true;",
                  Json::array({command}));
}

// The current window's visibility once the shell has settled what a window's end shows. The shell
// decides that while it handles the end, before the window's handle goes; a call it answers
// afterwards comes back behind anything it has since told the page, so the page's state read
// then is the decision, shown or not.
Json settled_visibility(Program& program) {
  EXPECT_EQ(program.invoke("plugin:window|title")["ok"], true);
  return program.execute("return document.visibilityState;");
}

using WindowsTest = ProgramTest;

TEST_F(WindowsTest, SecondOpenFocusesTheWindowAndKeepsItsTitle) {
  Json args = {{"matterId", "m 1"}, {"kind", "evidence"}, {"id", "e/7"}, {"title", "Exhibit 7"}};
  ASSERT_EQ(program->invoke("open_item", args)["ok"], true);
  auto item = program->wait_for_window("index.html?view=item&matter=m+1&kind=evidence&id=e%2F7");
  ASSERT_TRUE(item.has_value());
  args["title"] = "Another title";
  ASSERT_EQ(program->invoke("open_item", args)["ok"], true);
  EXPECT_EQ(program->window_handles().size(), 2u);

  program->switch_to(*item);
  program->wait_for_page();
  EXPECT_EQ(program->execute("return window.__QUORVANE_INTERNALS__.metadata.windowLabel;"), "item-m1-evidence-e7");
  EXPECT_EQ(program->invoke("plugin:window|title")["value"], "Exhibit 7");
  EXPECT_TRUE(program->eventually("return document.hasFocus();"));
}

TEST_F(WindowsTest, CasesWindowHidesWhileACaseIsOpenAndReturnsUnreloadedWhenTheLastCaseGoes) {
  std::string main = program->current_handle();
  program->execute("window.__marker = 'kept';");
  ASSERT_EQ(program->invoke("open_case", {{"matterId", "a"}, {"title", "A v B"}})["ok"], true);
  ASSERT_EQ(program->invoke("open_case", {{"matterId", "b"}, {"title", "C v D"}})["ok"], true);
  auto case_a = program->wait_for_window("view=case&matter=a");
  auto case_b = program->wait_for_window("view=case&matter=b");
  ASSERT_TRUE(case_a && case_b);
  EXPECT_TRUE(program->eventually("return document.visibilityState === 'hidden';"));

  // A close of the hidden cases window while cases are open leaves it hidden; its page, which
  // listens for close requests, never hears of it.
  program->execute("window.__closeRequests = 0;"
                   "window.__QUORVANE_INTERNALS__.listen('window-close-requested', () => window.__closeRequests++);");
  ASSERT_EQ(program->invoke("plugin:window|show")["ok"], true);
  ASSERT_EQ(program->invoke("plugin:window|close")["ok"], true);
  EXPECT_TRUE(program->eventually("return document.visibilityState === 'hidden';"));
  EXPECT_EQ(program->execute("return window.__closeRequests;"), 0);

  program->switch_to(*case_a);
  program->wait_for_page();
  invoke_and_forget(*program, "plugin:window|destroy");
  ASSERT_TRUE(handle_gone(*program, *case_a));
  program->switch_to(main);
  EXPECT_EQ(settled_visibility(*program), "hidden");  // case b is still open

  program->switch_to(*case_b);
  program->wait_for_page();
  invoke_and_forget(*program, "plugin:window|destroy");
  ASSERT_TRUE(handle_gone(*program, *case_b));
  program->switch_to(main);
  EXPECT_TRUE(program->eventually("return document.visibilityState === 'visible' && document.hasFocus();"));
  EXPECT_EQ(program->execute("return window.__marker;"), "kept");
}

TEST_F(WindowsTest, CasesWindowClosesForGoodWhenOnlyOtherWindowsAreOpen) {
  std::string main = program->current_handle();
  ASSERT_EQ(program->invoke("open_new_case")["ok"], true);
  auto newcase = program->wait_for_window("index.html?view=newcase");
  ASSERT_TRUE(newcase.has_value());
  ASSERT_EQ(program->invoke("open_prefs")["ok"], true);
  ASSERT_TRUE(program->wait_for_window("index.html?view=prefs").has_value());

  invoke_and_forget(*program, "plugin:window|close");
  ASSERT_TRUE(handle_gone(*program, main));

  program->switch_to(*newcase);
  program->wait_for_page();
  // The shell opens a window before it answers the call that asks for one, so the handles read
  // after the answer are the whole story: no cases window came back.
  EXPECT_EQ(program->invoke("show_cases"), (Json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(program->window_handles().size(), 2u);
}

TEST_F(WindowsTest, SettingsWindowIsReplacedWithTheNewAddress) {
  ASSERT_EQ(program->invoke("open_prefs", {{"pane", "general"}})["ok"], true);
  auto first = program->wait_for_window("index.html?view=prefs&pane=general");
  ASSERT_TRUE(first.has_value());
  ASSERT_EQ(program->invoke("open_prefs", {{"pane", "ai"}, {"matterId", "m 1"}})["ok"], true);
  auto second = program->wait_for_window("index.html?view=prefs&pane=ai&matter=m+1");
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(*first, *second);
  EXPECT_TRUE(handle_gone(*program, *first));
  EXPECT_EQ(program->window_handles().size(), 2u);
  program->switch_to(*second);
  program->wait_for_page();
  EXPECT_EQ(program->execute("return window.__QUORVANE_INTERNALS__.metadata.windowLabel;"), "prefs");
  // The page names its window after the pane it shows.
  Json title;
  until([&] { return (title = program->invoke("plugin:window|title")["value"]) == "AI"; }, 30s);
  EXPECT_EQ(title, "AI");
}

}  // namespace
}  // namespace qv::e2e
