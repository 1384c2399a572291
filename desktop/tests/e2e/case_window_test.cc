// A case window on the sample case: its tabs, the native title that follows the shown tab, the
// menu's case areas, and an item tab that opens in a window of its own.
#include <chrono>
#include <optional>
#include <tuple>

#include "tests/e2e/harness.h"

namespace qv::e2e {
namespace {

using namespace std::chrono_literals;

const std::string kCaseName = "Harlow Foods v. Brightline Logistics";  // as the sample backend names it

Json native_title(Program& program) { return program.invoke("plugin:window|title")["value"]; }

// Waits for the current window's native title to be `expected`; gives the last one seen.
Json title_becomes(Program& program, const std::string& expected, std::chrono::milliseconds limit = 10s) {
  Json title;
  until([&] { return (title = native_title(program)) == expected; }, limit);
  return title;
}

// The titles of the tab strip's tabs, and of the selected ones and the shown tab sections.
Json tab_state(Program& program) {
  return program.execute(
      "const tabs = [...document.querySelectorAll('[role=tablist] [role=tab]')];"
      "return {"
      "  tabs: tabs.map((tab) => tab.title),"
      "  selected: tabs.filter((tab) => tab.getAttribute('aria-selected') === 'true').map((tab) => tab.title),"
      "  shown: [...document.querySelectorAll('section.case-tab:not([hidden])')].map((s) => s.ariaLabel),"
      "};");
}

// Waits until the selected tab, and the only one shown, is `title`; gives the last state seen.
Json active_tab_becomes(Program& program, const std::string& title) {
  const Json one = Json::array({title});
  Json state;
  until(
      [&] {
        state = tab_state(program);
        return state["selected"] == one && state["shown"] == one;
      },
      10s);
  return state;
}

// Opens the sample case from the cases window and leaves the session in the case window, with
// its tabs on screen.
std::optional<std::string> open_sample_case(Program& program) {
  Json opened = program.invoke("open_case", {{"matterId", kSampleCaseId}, {"title", "Harlow v. Brightline"}});
  EXPECT_EQ(opened["ok"], true) << opened;
  auto handle = program.wait_for_window("index.html?view=case&matter=" + kSampleCaseId);
  if (!handle) return std::nullopt;
  program.switch_to(*handle);
  program.wait_for_page();
  if (!program.eventually("return !!document.querySelector('[role=tablist] [role=tab]');", Json::array(), 20s)) {
    ADD_FAILURE() << "the case window shows no tabs: "
                  << program.execute("return document.body.innerText.slice(0, 400);");
    return std::nullopt;
  }
  return handle;
}

using CaseWindowTest = ProgramTest;

TEST_F(CaseWindowTest, MenuAreasSwitchTheShownTabAndTheNativeTitleFollows) {
  ASSERT_TRUE(open_sample_case(*program).has_value());
  // The window opens on the overview, and the page's title replaces the one it was opened with.
  Json state = active_tab_becomes(*program, "Overview");
  EXPECT_EQ(state["tabs"], Json::array({"Overview", "Evidence"}));
  EXPECT_EQ(state["selected"], Json::array({"Overview"}));
  EXPECT_EQ(title_becomes(*program, kCaseName + " — Overview"), kCaseName + " — Overview");
  EXPECT_EQ(program->execute("return document.title;"), kCaseName + " — Overview");

  program->focus_window();
  // An area with a tab shows that tab; one without gets a new tab at the end; none is opened twice.
  const std::vector<std::tuple<std::string, std::string, Json>> steps = {
      {"ctrl+shift+e", "Evidence", Json::array({"Overview", "Evidence"})},
      {"ctrl+shift+3", "Facts", Json::array({"Overview", "Evidence", "Facts"})},
      {"ctrl+shift+1", "Overview", Json::array({"Overview", "Evidence", "Facts"})},
      {"ctrl+shift+3", "Facts", Json::array({"Overview", "Evidence", "Facts"})},
  };
  for (const auto& [keys, area, tabs] : steps) {
    program->press(keys);
    Json now = active_tab_becomes(*program, area);
    EXPECT_EQ(now["selected"], Json::array({area})) << keys << ": " << now;
    EXPECT_EQ(now["shown"], Json::array({area})) << keys << ": " << now;
    EXPECT_EQ(now["tabs"], tabs) << keys;
    EXPECT_EQ(title_becomes(*program, kCaseName + " — " + area), kCaseName + " — " + area) << keys;
  }
}

TEST_F(CaseWindowTest, AnEvidenceTabNamesTheWindowAndOpensInAWindowOfItsOwnOnDoubleClick) {
  auto case_window = open_sample_case(*program);
  ASSERT_TRUE(case_window.has_value());
  ASSERT_EQ(title_becomes(*program, kCaseName + " — Overview"), kCaseName + " — Overview");

  // The title bar's search finds the item by its code; Enter opens it as a tab.
  program->click(program->find("button.case-search"));
  std::string field = program->find("input.palette-input");
  ASSERT_FALSE(field.empty());
  program->type(field, "HFI-0004");
  ASSERT_TRUE(program->eventually("const row = document.querySelector('[role=option][aria-selected=true]');"
                                  "return !!row && row.querySelector('.palette-side')?.textContent === 'HFI-0004'"
                                  "  && document.querySelectorAll('[role=option]').length === 1;"))
      << program->execute("return document.querySelector('.palette-list')?.innerText;");
  program->type(field, "\uE007");  // Enter

  Json state = active_tab_becomes(*program, "HFI-0004");
  EXPECT_EQ(state["tabs"], Json::array({"Overview", "Evidence", "HFI-0004"}));
  EXPECT_EQ(state["selected"], Json::array({"HFI-0004"}));
  EXPECT_TRUE(program->eventually("return !document.querySelector('input.palette-input');"));
  EXPECT_EQ(title_becomes(*program, kCaseName + " — HFI-0004"), kCaseName + " — HFI-0004");

  // A double click on the item's tab opens the item in its own window.
  const std::size_t windows = program->window_handles().size();
  std::string tab = program->find("[role=tab][title='HFI-0004'] .tab-title");
  ASSERT_FALSE(tab.empty());
  program->double_click(tab);

  auto item = program->wait_for_window("index.html?view=item&matter=" + kSampleCaseId + "&kind=evidence&id=hfi-0004");
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(program->window_handles().size(), windows + 1);
  // The case window keeps the tab and its title.
  EXPECT_EQ(tab_state(*program)["selected"], Json::array({"HFI-0004"}));
  EXPECT_EQ(native_title(*program), kCaseName + " — HFI-0004");

  program->switch_to(*item);
  program->wait_for_page();
  EXPECT_EQ(program->execute("return window.__QUORVANE_INTERNALS__.metadata.windowLabel;"),
            "item-" + kSampleCaseId + "-evidence-hfi-0004");
  EXPECT_EQ(native_title(*program), "HFI-0004");
  EXPECT_TRUE(program->eventually("return document.querySelector('.titlebar-name')?.textContent === arguments[0];",
                         Json::array({"HFI-0004 — " + kCaseName})))
      << program->execute("return document.querySelector('.titlebar-name')?.textContent;");
}

}  // namespace
}  // namespace qv::e2e
