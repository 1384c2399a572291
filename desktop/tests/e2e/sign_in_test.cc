// Signing in to a local service through the user's browser, the case list it gives, a case in
// its own window, and signing out, with the refresh token kept in the desktop's Secret Service.
#include <chrono>

#include "shell/credential_store.h"
#include "tests/e2e/service_session.h"

namespace qv::e2e {
namespace {

using namespace std::chrono_literals;

constexpr const char* kIdentifier = "com.quorvane.desktop";

// The refresh token stored for `origin`, "none" when there is none, or why it could not be read.
std::string stored_token(const std::string& origin) {
  shell::SecretServiceStore store;
  auto entry = store.entry(kIdentifier, origin);
  if (!entry) return "failed: " + entry.error();
  auto secret = (*entry)->read();
  if (!secret) return "failed: " + secret.error();
  return secret->value_or("none");
}

using ServiceSignInTest = ServiceSessionTest;

TEST_F(ServiceSignInTest, SignsInThroughTheBrowserOpensACaseAndSignsOut) {
  sign_in();
  ASSERT_TRUE(lists(DesktopService::kOkafor.name));
  EXPECT_EQ(stored_token(service.origin()), service.live_refresh_token());

  // A new page of the cases window restores the session from the stored token.
  program->command("POST", "/refresh");
  program->wait_for_page();
  ASSERT_TRUE(lists(DesktopService::kOkafor.name));
  EXPECT_GE(service.http().count("GET", "/api/v1/meta"), 1u);

  // Opening a case hides the cases window, so the key that opens it is pressed on the display.
  program->click(program->find("//*[@role='row'][contains(., " + Json(DesktopService::kOkafor.name).dump() +
                               ")]/*[@role='gridcell'][1]"));
  ASSERT_TRUE(program->eventually("return document.querySelector('[role=row].selected')?.textContent.includes(" +
                                  Json(DesktopService::kOkafor.name).dump() + ");"));
  program->focus_window();
  program->press("Return");
  auto case_window = program->wait_for_window("view=case&matter=" + DesktopService::kOkafor.id);
  ASSERT_TRUE(case_window.has_value());
  std::string cases_window = program->current_handle();
  program->switch_to(*case_window);
  program->wait_for_page();
  ASSERT_TRUE(program->eventually("return document.title.startsWith(" + Json(DesktopService::kOkafor.name).dump() +
                                  ");"));
  EXPECT_EQ(program->invoke("plugin:window|title")["value"], DesktopService::kOkafor.name + " — Overview");

  // Signing out from the case: the session and its stored token go, the case window closes and
  // the cases window is back on the sign-in screen.
  std::string signed_in_token = service.live_refresh_token();
  program->click(program->find("//button[contains(@aria-label, 'Avery Marsh')]"));
  program->click(program->find(with_text("Sign Out")));
  until([&] { return program->window_handles().size() <= 1; }, 10s);
  EXPECT_EQ(program->window_handles(), std::vector<std::string>{cases_window});
  program->switch_to(cases_window);
  EXPECT_TRUE(program->eventually("return document.body.textContent.includes('Sign in to Quorvane');"));
  EXPECT_EQ(stored_token(service.origin()), "none");
  EXPECT_EQ(service.revoked(), std::vector<std::string>{signed_in_token});
  EXPECT_EQ(program->execute("return localStorage.getItem('qv.backend');"), nullptr);
}

}  // namespace
}  // namespace qv::e2e
