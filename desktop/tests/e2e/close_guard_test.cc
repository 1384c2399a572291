// A page's close guard in the real program: a close waits for the page's pending saves, and for
// 5 seconds at most.
#include <chrono>
#include <thread>

#include "tests/e2e/harness.h"

namespace qv::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A pending save that settles after `ms` milliseconds (never when negative) and then notes in
// the shared local storage under `key` that it did.
std::string pending_save(int ms, const std::string& key) {
  return "window.__QUORVANE_AUTOMATION__.registerPendingSave(() => new Promise((resolve) => {"
         "  if (" + std::to_string(ms) + " < 0) return;"
         "  setTimeout(() => { localStorage.setItem('" + key + "', 'saved'); resolve(); }, " + std::to_string(ms) + ");"
         "}));";
}

class CloseGuardTest : public ProgramTest {
 protected:
  // Opens a case window, lets `setup` run in its page and asks the window to close as the close
  // button does; returns how long the window stayed.
  std::chrono::milliseconds close_case_window(const std::string& matter, const std::string& setup) {
    std::string main = program->current_handle();
    EXPECT_EQ(program->invoke("open_case", {{"matterId", matter}, {"title", matter}})["ok"], true);
    auto window = program->wait_for_window("view=case&matter=" + matter);
    if (!window) {
      ADD_FAILURE() << "no case window for " << matter;
      return 0ms;
    }
    program->switch_to(*window);
    program->wait_for_page();
    EXPECT_EQ(program->execute("return typeof window.__QUORVANE_AUTOMATION__?.registerPendingSave;"), "function");
    program->execute(setup);
    // Sent a moment later, so that the script's own answer is back before the window goes.
    program->execute("setTimeout(() => window.__QUORVANE_INTERNALS__.invoke('plugin:window|close'), 20);");
    auto asked = Clock::now();
    auto gone = Clock::now();
    while (Clock::now() - asked < 15s) {
      auto handles = program->window_handles();
      gone = Clock::now();
      if (std::find(handles.begin(), handles.end(), *window) == handles.end()) break;
      std::this_thread::sleep_for(50ms);
    }
    program->switch_to(main);
    return std::chrono::duration_cast<std::chrono::milliseconds>(gone - asked);
  }
};

TEST_F(CloseGuardTest, CloseWaitsForPendingSavesAndAtMostFiveSeconds) {
  // Nothing pending: the window goes at once.
  EXPECT_LT(close_case_window("idle", "return true;"), 1500ms);

  // A save of 2 s holds the window until it is written, and no longer.
  auto held = close_case_window("saving", pending_save(2000, "qv.e2e.saving"));
  EXPECT_GE(held, 1900ms);
  EXPECT_LT(held, 4500ms);
  EXPECT_EQ(program->execute("return localStorage.getItem('qv.e2e.saving');"), "saved");

  // A save that never settles is cut off by the page at 5 s, before the shell's own 6 s limit for
  // a page that does not answer at all.
  auto cut_off = close_case_window("stuck", pending_save(-1, "qv.e2e.stuck"));
  EXPECT_GE(cut_off, 4900ms);
  EXPECT_LT(cut_off, 5900ms);
  EXPECT_TRUE(program->execute("return localStorage.getItem('qv.e2e.stuck');").is_null());
}

}  // namespace
}  // namespace qv::e2e
