// The settings window against the stand-in service: opened from a case window, the account's
// bar number saved alone, the service's pages opened in the user's browser (and an address that
// is not one of them opened nowhere), and the window closed from the menu.

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "tests/e2e/service_session.h"
#include "tests/e2e/settings_routes.h"

namespace qv::e2e {
namespace {

using namespace std::chrono_literals;

class SettingsTest : public ServiceSessionTest {
 protected:
  void SetUp() override {
    ServiceSessionTest::SetUp();
    route_settings(service);
  }

  std::vector<Json> account_patches() {
    std::vector<Json> out;
    for (const auto& request : service.http().requests()) {
      if (request.method == "PATCH" && request.path == "/api/v1/account") out.push_back(Json::parse(request.body, nullptr, false));
    }
    return out;
  }
};

TEST_F(SettingsTest, OpenedFromACaseItSavesTheAccountOpensServicePagesAndClosesFromTheMenu) {
  sign_in();
  ASSERT_TRUE(open_case(DesktopService::kHarlow).has_value());
  program->click(program->find("//nav[@aria-label='Navigator']//button[@aria-label='Settings']"));
  auto settings = program->wait_for_window("view=prefs&matter=" + DesktopService::kHarlow.id);
  ASSERT_TRUE(settings.has_value()) << "no settings window opened";
  program->switch_to(*settings);
  program->wait_for_page();

  // Account: only the changed field goes.
  program->click(program->find("button[data-pane='account']"));
  const std::string bar = program->find("input[aria-label='Bar number']");
  ASSERT_FALSE(bar.empty());
  ASSERT_TRUE(program->eventually("return document.querySelector(\"input[aria-label='Telephone']\")?.value === '(555) 010-2200';"))
      << "the account was not read";
  program->type(bar, "54210");
  program->execute("document.querySelector(\"input[aria-label='Bar number']\").dataset.typedInto = 'yes';");
  program->click(program->find("//button[normalize-space()='Save'][not(@disabled)]"));
  ASSERT_TRUE(until([&] { return !account_patches().empty(); })) << "the account was not saved";
  EXPECT_EQ(account_patches().front(), Json({{"barNumber", "54210"}}));
  // The form is drawn again from the saved account, with nothing left to save.
  ASSERT_TRUE(program->eventually(
      "const input = document.querySelector(\"input[aria-label='Bar number']\");"
      "const save = [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Save');"
      "return input?.value === '54210' && input.dataset.typedInto === undefined && save?.disabled === true;"));

  program->click(program->find("//button[normalize-space()='Open on the Web']"));
  auto admin = browser->next_address();
  ASSERT_TRUE(admin.has_value()) << "the browser was not asked for the service's page";
  EXPECT_EQ(*admin, service.origin() + "/admin");

  // Connections: another host's address opens nothing; the next page opened is the service's.
  program->click(program->find("button[data-pane='connections']"));
  program->click(program->find("//li[@data-integration='filevine']//button[not(@disabled)]"));
  program->click(program->find("//li[@data-integration='clio']//button[not(@disabled)]"));
  auto clio = browser->next_address();
  ASSERT_TRUE(clio.has_value());
  EXPECT_EQ(*clio, service.origin() + "/integrations/clio");

  program->focus_window();
  program->press("ctrl+w");
  EXPECT_TRUE(until([&] {
    auto handles = program->window_handles();
    return std::find(handles.begin(), handles.end(), *settings) == handles.end();
  })) << "file.close_tab left the settings window open";
}

}  // namespace
}  // namespace qv::e2e
