// A first run with no account: the sign-in screen's way into the sample cases, and a sample case
// opened from that list in its own window.
#include "tests/e2e/harness.h"

namespace qv::e2e {
namespace {

constexpr const char* kHarlowId = "sample-harlow-v-brightline";
constexpr const char* kHarlowName = "Harlow Foods v. Brightline Logistics";

std::string js_string(const std::string& text) { return Json(text).dump(); }

using SampleCaseTest = ProgramTest;

TEST_F(SampleCaseTest, OnAFreshHomeTheSignInScreenListsTheSampleCasesAndOpensOne) {
  ASSERT_TRUE(program->eventually("return document.body.textContent.includes('Sign in to Quorvane');"));
  EXPECT_EQ(program->execute("return localStorage.getItem('qv.backend');"), nullptr);

  program->click(program->find("//button[normalize-space(.)='Open the sample case']"));
  ASSERT_TRUE(program->eventually("return document.querySelector('[data-view=cases]')?.dataset.screen === 'cases';"));
  EXPECT_EQ(program->execute("return localStorage.getItem('qv.backend');"), "sample");
  EXPECT_EQ(program->execute("return document.querySelector('.head-firms').textContent;"), "Sample");
  EXPECT_FALSE(program->find("//header//button[normalize-space(.)='Sign in']").empty());
  ASSERT_TRUE(program->eventually("return document.querySelectorAll('.cases-grid [role=row][data-id]').length >= 3;"));

  // Opening a case hides the cases window, so the key that opens it is pressed on the display.
  program->click(program->find("//*[@role='row'][contains(., " + js_string(kHarlowName) + ")]/*[@role='gridcell'][1]"));
  ASSERT_TRUE(program->eventually("return document.querySelector('[role=row].selected')?.dataset.id === " +
                                  js_string(kHarlowId) + ";"));
  program->focus_window();
  program->press("Return");
  auto case_window = program->wait_for_window(std::string("view=case&matter=") + kHarlowId);
  ASSERT_TRUE(case_window.has_value());
  program->switch_to(*case_window);
  program->wait_for_page();
  std::string title = std::string(kHarlowName) + " — Overview";
  ASSERT_TRUE(program->eventually("return document.title === " + js_string(title) + ";"));
  EXPECT_EQ(program->invoke("plugin:window|title")["value"], title);
  EXPECT_TRUE(program->eventually("return document.body.textContent.includes('Sample case');"));
}

}  // namespace
}  // namespace qv::e2e
