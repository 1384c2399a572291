// A window whose web process is killed, in the real program: the window loads its page again
// at its own address and answers, and the page says it was reloaded; killed again within a
// minute, the window asks ("Reload" or "Close") instead of reloading in a loop, and each answer
// does its job, the cases window's Close as the window rules have it while a case is open. A
// composer document window comes back with its last saved draft, editable.

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "tests/e2e/composer_routes.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/service_session.h"

namespace qv::e2e {
namespace {

using namespace std::chrono_literals;

constexpr const char* kQuestion = "Window Stopped Working";
constexpr const char* kReloadedText = "This window stopped working and was reloaded.";

// Kills the web process of the page being driven, as a crash would end it.
void kill_page(Program& program) {
  const pid_t pid = program.page_process();
  ASSERT_GT(pid, 0) << "no web process of the program serves the page";
  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  ASSERT_TRUE(until([&] {
    auto alive = program.web_processes();
    return std::find(alive.begin(), alive.end(), pid) == alive.end();
  })) << "the web process " << pid << " did not end";
}

bool shows_notice(Program& program, const std::string& text) {
  return program.eventually(
      "return [...document.querySelectorAll('.notices .notice.error .notice-text')]"
      "  .some((n) => n.textContent.startsWith(arguments[0]));",
      Json::array({text}), 20s);
}

// Whether the page is a new one, loaded again by the shell, that answers the bridge.
void expect_reloaded_page(Program& program, const std::string& address) {
  EXPECT_EQ(program.current_url(), address);
  EXPECT_EQ(program.execute("return window.__qvOldPage === undefined;"), true) << "the old document is still there";
  EXPECT_EQ(program.execute("return window.__QUORVANE_INTERNALS__.metadata.reloaded;"), true);
  EXPECT_EQ(program.invoke("plugin:window|title")["ok"], true);
  EXPECT_TRUE(shows_notice(program, kReloadedText)) << "no notice says the window was reloaded";
}

bool has_window_at(Program& program, const std::string& suffix) {
  return program.wait_for_window(suffix).has_value();
}

class LostPageTest : public ProgramTest {};

TEST_F(LostPageTest, AKilledWindowComesBackAndAskedAfterASecondLossReloadsOrCloses) {
  ASSERT_EQ(program->invoke("open_prefs", {{"pane", "general"}})["ok"], true);
  auto settings = program->wait_for_window("index.html?view=prefs&pane=general");
  ASSERT_TRUE(settings.has_value());
  program->switch_to(*settings);
  program->wait_for_page();
  const std::string address = program->current_url();
  program->execute("window.__qvOldPage = true;");

  // Lost once: the page is loaded again by itself, and the user is told.
  kill_page(*program);
  program->wait_for_page();
  expect_reloaded_page(*program, address);
  EXPECT_NE(program->program_log().find("the page of window \"prefs\" crashed"), std::string::npos)
      << program->program_log();
  // It answers clicks again.
  program->click(program->find("button[data-pane='ai']"));
  EXPECT_TRUE(program->eventually("return document.title === 'AI';"));
  EXPECT_FALSE(program->shows_native_window(kQuestion));

  // Lost again within the minute: no loop; the window asks, and "Reload" loads the page again.
  program->execute("window.__qvOldPage = true;");
  kill_page(*program);
  ASSERT_TRUE(until([&] { return program->shows_native_window(kQuestion); }, 30s)) << "no question after a second loss";
  EXPECT_NE(program->program_log().find("lost its page again within a minute"), std::string::npos);
  program->press_in_native_window(kQuestion, "alt+r");
  EXPECT_TRUE(until([&] { return !program->shows_native_window(kQuestion); }));
  program->wait_for_page();
  expect_reloaded_page(*program, address);

  // That reload counts as the last one: lost once more, it asks again; "Close" closes it.
  kill_page(*program);
  ASSERT_TRUE(until([&] { return program->shows_native_window(kQuestion); }, 30s));
  program->forget_driven_window();
  program->press_in_native_window(kQuestion, "alt+c");
  EXPECT_TRUE(until([&] { return !program->shows_native_window(kQuestion); }));
  program->wait_for_page();
  EXPECT_EQ(program->current_url(), "quorvane://localhost/index.html");
  EXPECT_TRUE(until([&] { return !program->window_at("view=prefs&pane=general").has_value(); }))
      << "Close left the settings window";
  EXPECT_NE(program->program_log().find("closing window \"prefs\", as the user asked"), std::string::npos);
}

TEST_F(LostPageTest, TheCasesWindowClosedAfterASecondLossWhileACaseIsOpenIsHiddenAndComesBackLive) {
  const std::string main = program->current_handle();
  program->switch_to(main);
  ASSERT_EQ(program->invoke("open_case", {{"matterId", "m1"}, {"title", "Harlow"}})["ok"], true);
  ASSERT_TRUE(has_window_at(*program, "view=case&matter=m1"));
  // The case window hid the cases window; it is shown for the test, as "file.cases" does.
  ASSERT_EQ(program->invoke("show_cases")["ok"], true);

  kill_page(*program);
  program->wait_for_page();
  kill_page(*program);
  ASSERT_TRUE(until([&] { return program->shows_native_window(kQuestion); }, 30s));
  program->press_in_native_window(kQuestion, "alt+c");
  EXPECT_TRUE(until([&] { return !program->shows_native_window(kQuestion); }));

  // Kept, hidden, with its page loaded again: the case window's end shows it, alive.
  program->wait_for_page();
  EXPECT_NE(program->program_log().find("window \"main\" is kept hidden"), std::string::npos) << program->program_log();
  ASSERT_EQ(program->current_url(), "quorvane://localhost/index.html");
  const std::string cases = program->current_handle();
  EXPECT_EQ(program->execute("return window.__QUORVANE_INTERNALS__.metadata.reloaded;"), true);
  EXPECT_TRUE(program->eventually("return document.visibilityState === 'hidden';")) << "the cases window is still shown";
  auto case_window = program->wait_for_window("view=case&matter=m1");
  ASSERT_TRUE(case_window.has_value());
  program->switch_to(*case_window);
  program->wait_for_page();
  program->execute("setTimeout(() => window.__QUORVANE_INTERNALS__.invoke('plugin:window|destroy'), 20);");
  program->switch_to(cases);
  EXPECT_TRUE(program->eventually("return document.visibilityState === 'visible';")) << "the cases window was not shown";
  EXPECT_EQ(program->invoke("plugin:app|name")["ok"], true);
}

class LostPageComposerTest : public ServiceSessionTest {
 protected:
  ComposerService composer{service};
};

TEST_F(LostPageComposerTest, ADocumentWindowComesBackWithItsLastSavedDraftAndClosesAtOnce) {
  const std::string id = composer.add_document("Motion to Compel", "QUORVANE", paragraph_doc("The first text."));
  sign_in();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(open_document(id));
  ASSERT_TRUE(program->eventually("return document.querySelector('.composer-doc')?.getAttribute('contenteditable') === 'true';",
                                  Json::array(), 20s));
  program->execute(
      "const e = document.querySelector('.composer-doc'); e.focus();"
      "const last = e.querySelector('p:last-of-type') ?? e;"
      "const range = document.createRange(); range.selectNodeContents(last); range.collapse(false);"
      "const selection = getSelection(); selection.removeAllRanges(); selection.addRange(range);");
  program->type(program->find(".composer-doc"), " Saved before the crash.");
  ASSERT_TRUE(until([&] {
    auto saves = composer.saves(id);
    return !saves.empty() && saves.back().dump().find("Saved before the crash.") != std::string::npos;
  })) << "the typed text was not saved";
  // Registered by the page that is about to go: nothing of it may hold the window later.
  program->execute("window.__QUORVANE_AUTOMATION__.registerPendingSave(() => new Promise(() => {}));");
  const std::string address = program->current_url();

  kill_page(*program);
  program->wait_for_page();
  EXPECT_TRUE(program->eventually(
      "const e = document.querySelector('.composer-doc');"
      "return !!e && e.textContent.includes('Saved before the crash.') && e.getAttribute('contenteditable') === 'true';",
      Json::array(), 30s))
      << "the document window did not come back with its saved draft, editable";
  expect_reloaded_page(*program, address);

  // A close now waits only for what the new page holds (nothing unsaved), not for the lost one.
  const std::string window = program->current_handle();
  const std::size_t saves_before = composer.saves(id).size();
  program->execute("setTimeout(() => window.__QUORVANE_INTERNALS__.invoke('plugin:window|close'), 20);");
  EXPECT_TRUE(until([&] {
    auto handles = program->window_handles();
    return std::find(handles.begin(), handles.end(), window) == handles.end();
  })) << "the document window stayed";
  EXPECT_EQ(composer.saves(id).size(), saves_before);
}

}  // namespace
}  // namespace qv::e2e
