// A page's close guard in the real program: a close waits for the page's pending saves, and for
// 5 seconds at most. The test follows the order of events, not the clock, so a loaded machine
// does not change its verdict.
#include <algorithm>
#include <chrono>

#include "tests/e2e/harness.h"

namespace qv::e2e {
namespace {

using namespace std::chrono_literals;

// Notes in the shared local storage under `key` + ".destroy" that this page asked the shell to
// destroy its window, so a test can tell the page's own cut from the shell's fallback.
std::string note_destroy(const std::string& key) {
  return "const handler = window.webkit.messageHandlers.quorvane;"
         "const post = handler.postMessage.bind(handler);"
         "handler.postMessage = (text) => {"
         "  if (JSON.parse(text).cmd === 'plugin:window|destroy') localStorage.setItem('" + key + ".destroy', 'page');"
         "  return post(text);"
         "};";
}

// A pending save that notes under `key` that the close started it, and settles (noting "saved")
// only when the page's `window.qvSettleSave()` is called; never, if that never happens.
std::string pending_save(const std::string& key) {
  return note_destroy(key) +
         "window.__QUORVANE_AUTOMATION__.registerPendingSave(() => new Promise((resolve) => {"
         "  localStorage.setItem('" + key + "', 'started');"
         "  window.qvSettleSave = () => { localStorage.setItem('" + key + "', 'saved'); resolve(); };"
         "}));";
}

class CloseGuardTest : public ProgramTest {
 protected:
  // Opens a case window, lets `setup` run in its page and asks the window to close as the close
  // button does. Leaves the session in the case window; gives its handle.
  std::string close_case_window(const std::string& matter, const std::string& setup) {
    main_ = program->current_handle();
    EXPECT_EQ(program->invoke("open_case", {{"matterId", matter}, {"title", matter}})["ok"], true);
    auto window = program->wait_for_window("view=case&matter=" + matter);
    if (!window) {
      ADD_FAILURE() << "no case window for " << matter;
      return {};
    }
    program->switch_to(*window);
    program->wait_for_page();
    EXPECT_EQ(program->execute("return typeof window.__QUORVANE_AUTOMATION__?.registerPendingSave;"), "function");
    program->execute(setup);
    // Sent a moment later, so that the script's own answer is back before the window goes.
    program->execute("setTimeout(() => window.__QUORVANE_INTERNALS__.invoke('plugin:window|close'), 20);");
    return *window;
  }

  bool exists(const std::string& window) {
    auto handles = program->window_handles();
    return std::find(handles.begin(), handles.end(), window) != handles.end();
  }

  // Waits up to `limit` for the window to be gone, then goes back to the first window.
  bool gone_within(const std::string& window, std::chrono::seconds limit) {
    bool gone = until([&] { return !exists(window); }, limit);
    program->switch_to(main_);
    return gone;
  }

  Json stored(const std::string& key) {
    return program->execute("return localStorage.getItem(arguments[0]);", Json::array({key}));
  }

  // Another window's storage writes reach this one a moment later, so a note is waited for.
  bool noted(const std::string& key, const std::string& value) {
    return program->eventually("return localStorage.getItem(arguments[0]) === arguments[1];",
                               Json::array({key, value}));
  }

  std::string main_;
};

TEST_F(CloseGuardTest, CloseWaitsForPendingSavesAndAtMostFiveSeconds) {
  // Nothing pending: the page destroys its window as soon as the close reaches it.
  std::string idle = close_case_window("idle", note_destroy("qv.e2e.idle"));
  EXPECT_TRUE(gone_within(idle, 30s));
  EXPECT_TRUE(noted("qv.e2e.idle.destroy", "page"));

  // A pending save holds the window while it runs, and the window goes once it settles.
  std::string saving = close_case_window("saving", pending_save("qv.e2e.saving"));
  ASSERT_TRUE(program->eventually("return localStorage.getItem('qv.e2e.saving') === 'started';"));
  EXPECT_TRUE(exists(saving));
  EXPECT_TRUE(stored("qv.e2e.saving.destroy").is_null());
  program->execute("window.qvSettleSave();");
  EXPECT_TRUE(gone_within(saving, 30s));
  EXPECT_TRUE(noted("qv.e2e.saving", "saved"));
  EXPECT_TRUE(noted("qv.e2e.saving.destroy", "page"));

  // A save that never settles is cut off by the page itself (at 5 s), before the shell's own
  // limit (6 s) for a page that does not answer at all would take the window.
  std::string stuck = close_case_window("stuck", pending_save("qv.e2e.stuck"));
  ASSERT_TRUE(program->eventually("return localStorage.getItem('qv.e2e.stuck') === 'started';"));
  EXPECT_TRUE(exists(stuck));
  EXPECT_TRUE(gone_within(stuck, 60s));
  EXPECT_EQ(stored("qv.e2e.stuck"), "started");
  EXPECT_TRUE(noted("qv.e2e.stuck.destroy", "page"));
}

}  // namespace
}  // namespace qv::e2e
