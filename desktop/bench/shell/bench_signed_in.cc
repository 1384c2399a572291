/*
 * Takes the window program from its sign-in screen to the listed cases by sending driver commands
 * and waiting on what the page shows after them. Elements are found first and then pressed by the
 * id the driver gives. Each stage must finish before the next begins, and the first that fails
 * ends the run with its reason.
 */
#include "bench/shell/bench_signed_in.h"

#include <chrono>

namespace qv::bench {

using namespace std::chrono_literals;
using qv::e2e::DesktopService;

std::string element(DrivenWindow& window, const std::string& using_, const std::string& value) {
  Json found = window.command("POST", "/element", {{"using", using_}, {"value", value}});
  // The driver answers with a one-member object, so its first value is the id, whatever the key. A
  // failed search comes back as null and ends as an empty string.
  return found.is_object() && !found.empty() ? found.begin()->get<std::string>() : std::string();
}

bool click(DrivenWindow& window, const std::string& xpath) {
  std::string id = element(window, "xpath", xpath);
  if (id.empty()) return false;
  window.command("POST", "/element/" + id + "/click");
  return true;
}

std::string sign_in(DrivenWindow& window, DesktopService& service, qv::e2e::FakeBrowser& browser) {
  if (!window.wait_for("return document.body.textContent.includes('Sign in to Quorvane') || null;", 30s)) {
    return "no sign-in screen";
  }
  window.execute("localStorage.setItem('qv.server', arguments[0]);", Json::array({service.origin()}));
  // The reload starts the page again with the address already stored.
  window.command("POST", "/refresh");
  if (!window.wait_for("return document.querySelector('.server-field input')?.value === arguments[0] || null;", 20s,
                       Json::array({service.origin()}))) {
    return "the stored service address did not show";
  }
  if (!click(window, "//button[normalize-space()='Sign in with your browser']")) return "no sign-in button";
  auto address = browser.next_address();
  if (!address) return "the program opened no browser";
  if (qv::e2e::FakeBrowser::visit(*address).status != 200) return "the service's sign-in page failed";
  if (!window.wait_for(
          "return [...document.querySelectorAll('[role=row]')].some((r) => r.textContent.includes(arguments[0])) || null;", 30s,
          Json::array({DesktopService::kHarlow.name}))) {
    return "the cases were not listed";
  }
  return {};
}

}  // namespace qv::bench
