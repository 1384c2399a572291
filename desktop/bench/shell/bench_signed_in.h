#pragma once

#include <string>

#include "bench/shell/bench_support.h"
#include "tests/e2e/desktop_service.h"
#include "tests/e2e/fake_browser.h"

// What the benchmarks that drive the signed-in program share: signing in from the cases window
// as a user does, and finding and pressing elements of a page through the driver.
namespace qv::bench {

// The element's id in the driver for `value` found by `using_` ("xpath", "css selector"), or
// empty when there is none.
[[nodiscard]] std::string element(DrivenWindow& window, const std::string& using_, const std::string& value);

// Clicks the element at `xpath`; false when there is none.
bool click(DrivenWindow& window, const std::string& xpath);

// Signs in from the cases window through the browser and the service's page; the reason it
// could not, or empty once the cases are listed.
[[nodiscard]] std::string sign_in(DrivenWindow& window, qv::e2e::DesktopService& service, qv::e2e::FakeBrowser& browser);

}  // namespace qv::bench
