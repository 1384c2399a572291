// Quick Look in the program, by keys pressed on the display: Space on a list row opens it, Escape
// closes it, and the focus is back on the list, so the next arrow moves the current row.
#include <optional>
#include <string>

#include "tests/e2e/harness.h"

namespace qv::e2e {
namespace {

using namespace std::chrono_literals;

// The list of the shown tab, and the id of its current row: the row its grid names as active,
// else the last selected one.
constexpr const char* kCurrentRow =
    "const grid = document.querySelector('section.case-tab:not([hidden]) [role=grid]');"
    "if (!grid) return null;"
    "const named = grid.getAttribute('aria-activedescendant');"
    "const row = named ? document.getElementById(named) : [...grid.querySelectorAll('.grid-row[aria-selected=true]')].pop();"
    "return row?.closest('[data-row]')?.getAttribute('data-row') ?? null;";

constexpr const char* kFocusOnList =
    "const grid = document.querySelector('section.case-tab:not([hidden]) [role=grid]');"
    "return !!grid && document.activeElement === grid;";

constexpr const char* kFocusInQuickLook =
    "const look = document.querySelector('.quicklook[aria-modal=true]');"
    "return !!look && look.contains(document.activeElement);";

using QuickLookFocusTest = ProgramTest;

TEST_F(QuickLookFocusTest, EscapeGivesTheFocusBackToTheListAndTheArrowsGoOn) {
  Json opened = program->invoke("open_case", {{"matterId", kSampleCaseId}, {"title", "Harlow v. Brightline"}});
  ASSERT_EQ(opened["ok"], true) << opened;
  auto handle = program->wait_for_window("index.html?view=case&matter=" + kSampleCaseId);
  ASSERT_TRUE(handle.has_value());
  program->switch_to(*handle);
  program->wait_for_page();
  ASSERT_TRUE(program->eventually("return !!document.querySelector('[role=tablist] [role=tab]');", Json::array(), 20s));
  program->focus_window();

  std::string tab = program->find("[role=tab][title='Evidence'] .tab-title");
  ASSERT_FALSE(tab.empty());
  program->click(tab);
  std::string row = program->find("section.case-tab:not([hidden]) .grid-row");
  ASSERT_FALSE(row.empty()) << program->execute("return document.body.innerText.slice(0, 400);");
  program->click(row);
  ASSERT_TRUE(program->eventually(kFocusOnList)) << program->execute("return document.activeElement?.outerHTML.slice(0, 200);");
  const Json first = program->execute(kCurrentRow);
  ASSERT_TRUE(first.is_string()) << first;

  program->press("space");
  EXPECT_TRUE(program->eventually(kFocusInQuickLook, Json::array(), 15s))
      << program->execute("return document.activeElement?.outerHTML.slice(0, 200);");

  program->press("Escape");
  ASSERT_TRUE(program->eventually("return !document.querySelector('.quicklook');", Json::array(), 15s));
  EXPECT_TRUE(program->eventually(kFocusOnList))
      << "the focus is on " << program->execute("return document.activeElement?.outerHTML.slice(0, 200);");

  program->press("Down");
  Json now;
  EXPECT_TRUE(until([&] {
    now = program->execute(kCurrentRow);
    return now.is_string() && now != first;
  }, 15s)) << "the current row stayed " << now;
}

}  // namespace
}  // namespace qv::e2e
