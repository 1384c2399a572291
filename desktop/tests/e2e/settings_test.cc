// The settings window against the stand-in service: opened from a case window, the account's
// bar number saved alone, the service's pages opened in the user's browser (and an address that
// is not one of them opened nowhere), and the window closed from the menu; each pane naming the
// page and the window, and its choices drawn in the page's own colours.

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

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

// The settings panes in toolbar order, each with the label that names it.
constexpr std::pair<const char*, const char*> kPanes[] = {
    {"account", "Account"}, {"security", "Security"}, {"devices", "Devices"},
    {"firm", "Firm"},       {"files", "Files"},       {"ai", "AI"},
    {"connections", "Connections"}, {"general", "General"},
};

// The page's radio buttons and check boxes as the engine draws them: whether the page draws them
// itself, and the contrast of a chosen one's fill and an unchosen one's outline against the
// ground each sits on.
constexpr const char* kDrawnChoices = R"js(
  const rgba = (value) => { const p = value.match(/[\d.]+/g).map(Number); return [p[0], p[1], p[2], p[3] ?? 1]; };
  const over = (top, under) => [0, 1, 2].map((at) => top[at] * top[3] + under[at] * (1 - top[3]));
  const luminance = (rgb) => {
    const [r, g, b] = rgb.map((v) => { const c = v / 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const ratio = (a, b) => { const [x, y] = [luminance(a), luminance(b)]; return (Math.max(x, y) + 0.05) / (Math.min(x, y) + 0.05); };
  const ground = (element) => {
    for (let at = element.parentElement; at; at = at.parentElement) {
      const colour = rgba(getComputedStyle(at).backgroundColor);
      if (colour[3] > 0) return over(colour, [255, 255, 255]);
    }
    return [255, 255, 255];
  };
  return [...document.querySelectorAll('input[type="radio"], input[type="checkbox"]')].map((input) => {
    const css = getComputedStyle(input);
    const under = ground(input);
    return {
      control: input.getAttribute('aria-label') || input.parentElement.textContent.trim(),
      checked: input.checked,
      drawnByPage: (css.appearance || css.webkitAppearance) === 'none',
      fill: ratio(over(rgba(css.backgroundColor), under), under),
      outline: ratio(over(rgba(css.borderTopColor), under), under),
    };
  });
)js";

TEST_F(SettingsTest, EachPaneNamesThePageAndTheWindowAndTheChoicesReadTheRightWayRoundInTheDark) {
  ASSERT_EQ(program->invoke("open_prefs", {{"pane", "general"}})["ok"], true);
  auto settings = program->wait_for_window("index.html?view=prefs&pane=general");
  ASSERT_TRUE(settings.has_value()) << "no settings window opened";
  program->switch_to(*settings);
  program->wait_for_page();

  for (const auto& [key, label] : kPanes) {
    program->click(program->find(std::string("button[data-pane='") + key + "']"));
    EXPECT_TRUE(program->eventually("return document.title === arguments[0];", Json::array({label})))
        << "the page is not named " << label;
    Json title;
    until([&] { return (title = program->invoke("plugin:window|title")["value"]) == label; });
    EXPECT_EQ(title, label);
  }

  program->click(program->find("//label[normalize-space()='Dark']/input"));
  ASSERT_TRUE(program->eventually("return document.documentElement.dataset.theme === 'dark';"));
  const Json drawn = program->execute(kDrawnChoices);
  ASSERT_GE(drawn.size(), 6u) << drawn.dump();
  int chosen = 0;
  for (const Json& control : drawn) {
    const std::string name = control["control"].get<std::string>();
    EXPECT_TRUE(control["drawnByPage"].get<bool>()) << name << " is drawn by the engine";
    if (control["checked"].get<bool>()) {
      ++chosen;
      EXPECT_GE(control["fill"].get<double>(), 3.0) << name << ", chosen, does not stand out: " << control.dump();
    } else {
      EXPECT_LT(control["fill"].get<double>(), 1.5) << name << ", unchosen, reads as filled: " << control.dump();
      EXPECT_GE(control["outline"].get<double>(), 3.0) << name << ", unchosen, has no outline: " << control.dump();
    }
  }
  EXPECT_GE(chosen, 2);
}

}  // namespace
}  // namespace qv::e2e
