/*
 * Brings up the program for a test and takes it through the steps a user would: signing in through
 * the browser, then opening a case or a document in its own window. SetUp has to come first and
 * sign_in before anything that needs the service's cases. The helpers that open a window leave the
 * driver switched to it, so later scripts run in that page.
 */
#include "tests/e2e/service_session.h"

#include "shell/testing/private_session.h"

namespace qv::e2e {

std::string with_text(const std::string& text) { return "//*[normalize-space()=" + Json(text).dump() + "]"; }

void ServiceSessionTest::SetUp() {
  ASSERT_TRUE(testing::PrivateSession::get().start_keyring()) << "no Secret Service for the program";
  // The call is virtual, so a derived fixture decides how its program starts.
  program = Program::start(options());
  ASSERT_NE(program, nullptr);
  // The browser is built on the program's home, so the program must be running first.
  browser.emplace(program->home());
}

// The name goes in as a script argument, so quotes in it need no escaping. A row matches when its
// text contains the name.
bool ServiceSessionTest::lists(const std::string& name) {
  return program->eventually(
      "return [...document.querySelectorAll('[role=row]')].some((row) => row.textContent.includes(arguments[0]));",
      Json::array({name}));
}

void ServiceSessionTest::sign_in() {
  ASSERT_TRUE(program->eventually("return document.body.textContent.includes('Sign in to Quorvane');"));
  // A user of another service has its address stored; the sign-in screen then shows it.
  program->execute("localStorage.setItem('qv.server', arguments[0]);", Json::array({service.origin()}));
  // The address was written behind the page's back; the reload makes the sign-in screen read it.
  program->command("POST", "/refresh");
  program->wait_for_page();
  ASSERT_TRUE(program->eventually("return document.querySelector('.server-field input')?.value === arguments[0];",
                                  Json::array({service.origin()})));
  program->click(program->find("//button[normalize-space()='Sign in with your browser']"));

  auto address = browser->next_address();
  ASSERT_TRUE(address.has_value()) << "the program opened no browser";
  EXPECT_TRUE(address->starts_with(service.origin() + "/desktop/authorize?")) << *address;
  // The visit stands for the user's part in the browser, and the program can list the cases only
  // after it.
  EXPECT_EQ(FakeBrowser::visit(*address).status, 200);
  ASSERT_TRUE(lists(DesktopService::kHarlow.name));
}

void ServiceSessionTest::TearDown() {
  program.reset();
  browser.reset();
}

std::optional<std::string> ServiceSessionTest::open_case(const DesktopService::Case& matter) {
  EXPECT_EQ(program->invoke("open_case", {{"matterId", matter.id}, {"title", matter.name}})["ok"], true);
  auto handle = program->wait_for_window("view=case&matter=" + matter.id);
  if (!handle) return std::nullopt;
  // Without the switch the wait for tabs would look at the window the call came from.
  program->switch_to(*handle);
  program->wait_for_page();
  if (!program->eventually("return !!document.querySelector('[role=tablist] [role=tab]');")) {
    ADD_FAILURE() << "the case window shows no tabs: " << program->execute("return document.body.innerText;");
    return std::nullopt;
  }
  return handle;
}

bool ServiceSessionTest::open_document(const std::string& id, const DesktopService::Case& matter) {
  Json opened = program->invoke("open_item", {{"matterId", matter.id}, {"kind", "document"}, {"id", id}, {"title", id}});
  // A refused request ends here, since waiting for its window could only time out.
  if (opened["ok"] != true) {
    ADD_FAILURE() << opened;
    return false;
  }
  auto handle = program->wait_for_window("kind=document&id=" + id);
  if (!handle) return false;
  program->switch_to(*handle);
  program->wait_for_page();
  return program->eventually("return !!document.querySelector('.composer-doc');", Json::array(), std::chrono::seconds(20));
}

}  // namespace qv::e2e
