/*
 * Checks labels, addresses, opening and the close rules against `FakeApp`, so no display is
 * needed. The naming tests compare plain strings. The others create windows through the fake,
 * alter its records by hand to set up a state, and read the same records afterwards.
 */
#include "lib/window_rules.h"

#include <gtest/gtest.h>

#include "lib/window_events.h"
#include "lib/testing/fake_app.h"

namespace qv {
namespace {

TEST(WindowNames, LabelsKeepOnlyAsciiLettersDigitsUnderscoreAndDash) {
  // Both bytes of "ü" are dropped, as are the spaces and the ampersand.
  EXPECT_EQ(sanitize_label("Müller & Co"), "MllerCo");
  EXPECT_EQ(sanitize_label("a/b"), sanitize_label("ab"));
  EXPECT_EQ(sanitize_label("x_y-Z9"), "x_y-Z9");
  EXPECT_EQ(sanitize_label("ü/ &"), "");
}

TEST(WindowNames, FormEncodingFollowsTheUrlStandard) {
  // The letter is encoded byte by byte as %C3%BC, a space becomes "+", and so a real plus sign has
  // to become %2B, as the last case shows.
  EXPECT_EQ(form_encode("Müller & Co"), "M%C3%BCller+%26+Co");
  EXPECT_EQ(form_encode("a*b-c.d_e"), "a*b-c.d_e");
  EXPECT_EQ(form_encode("m 1"), "m+1");
  EXPECT_EQ(form_encode("~/?=#+"), "%7E%2F%3F%3D%23%2B");
}

TEST(WindowNames, CaseAndItemWindows) {
  WindowDefinition c = case_window("Müller & Co", "Müller");
  EXPECT_EQ(c.label, "case-MllerCo");
  EXPECT_EQ(c.url, "index.html?view=case&matter=M%C3%BCller+%26+Co");
  EXPECT_EQ(std::tie(c.width, c.height, c.min_width, c.min_height), std::make_tuple(1440, 900, 1040, 640));
  WindowDefinition i = item_window("m 1", "evidence", "e/7", "Exhibit");
  EXPECT_EQ(i.label, "item-m1-evidence-e7");
  EXPECT_EQ(i.url, "index.html?view=item&matter=m+1&kind=evidence&id=e%2F7");
  // An id with no permitted character leaves the bare prefix as label.
  EXPECT_EQ(case_window("//", "t").label, "case-");
}

TEST(OpenOrFocus, SecondOpenFocusesAndKeepsTheTitle) {
  testing::FakeApp app;
  ASSERT_TRUE(open_or_focus_window(app, item_window("m", "k", "1", "First")).has_value());
  // Minimizing by hand gives the second open something to undo, so the test can tell focusing from
  // doing nothing.
  app.windows["item-m-k-1"].minimized = true;
  ASSERT_TRUE(open_or_focus_window(app, item_window("m", "k", "1", "Second")).has_value());
  const auto& window = app.windows["item-m-k-1"];
  EXPECT_EQ(window.definition.title, "First");
  EXPECT_FALSE(window.minimized);
  EXPECT_TRUE(window.focused);
  // One window shows that the second definition was not used to create another; its title "Second"
  // is ignored.
  EXPECT_EQ(app.windows.size(), 1u);
}

TEST(WindowEvents, MainOnlyHidesWhileACaseIsOpenAndReturnsWhenTheLastCaseGoes) {
  testing::FakeApp app;
  ASSERT_TRUE(app.create_window({.label = "main"}).has_value());
  ASSERT_TRUE(app.create_window({.label = "case-a"}).has_value());
  ASSERT_TRUE(app.create_window({.label = "case-b"}).has_value());
  EXPECT_EQ(count_case_windows(app), 2);
  EXPECT_EQ(handle_window_event(app, "main", WindowEvent::close_requested), CloseDecision::prevent);
  EXPECT_FALSE(app.windows["main"].visible);
  // Closing has only hidden "main"; minimizing it as well makes the return depend on both the show
  // and the unminimize call.
  app.windows["main"].minimized = true;

  // The record is erased before the event is delivered, because the handler expects a destroyed
  // window to be gone from the count. With "case-b" left, "main" stays hidden.
  app.windows.erase("case-a");
  handle_window_event(app, "case-a", WindowEvent::destroyed);
  EXPECT_FALSE(app.windows["main"].visible);
  app.windows.erase("case-b");
  handle_window_event(app, "case-b", WindowEvent::destroyed);
  EXPECT_TRUE(app.windows["main"].visible);
  EXPECT_FALSE(app.windows["main"].minimized);
  EXPECT_TRUE(app.windows["main"].focused);
}

TEST(WindowEvents, MainClosesForGoodWhenOnlyOtherWindowsAreOpen) {
  testing::FakeApp app;
  ASSERT_TRUE(app.create_window({.label = "main"}).has_value());
  // Neither label begins with "case-", so the count is zero and closing "main" is allowed to
  // proceed.
  ASSERT_TRUE(app.create_window({.label = "item-a-b-c"}).has_value());
  ASSERT_TRUE(app.create_window({.label = "prefs"}).has_value());
  EXPECT_EQ(handle_window_event(app, "main", WindowEvent::close_requested), CloseDecision::proceed);
  app.windows.erase("main");
  focus_main_window(app);  // nothing to show, nothing fails
  EXPECT_FALSE(app.has_window("main"));
}

}  // namespace
}  // namespace qv
