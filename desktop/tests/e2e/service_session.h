#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tests/e2e/desktop_service.h"
#include "tests/e2e/fake_browser.h"
#include "tests/e2e/harness.h"

namespace qv::e2e {

// The program with a local service to sign in to, the user's browser and the desktop's Secret
// Service on a session bus of the test's own.
class ServiceSessionTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Stops the program first: the routes a test adds are members of its fixture, destroyed before
  // the service that calls them, so nothing may still be asking by then.
  void TearDown() override;
  virtual ProgramOptions options() { return {}; }

  // Signs in from the cases window as the user does: the service's address is the stored one,
  // the button opens the browser, the browser goes through the service's sign-in page back to
  // the program. Returns once the cases are listed.
  void sign_in();
  // Waits until the case list shows a row with `name`.
  bool lists(const std::string& name);
  // Opens `matter` in its own window from the cases window and switches to it, once its tabs show.
  std::optional<std::string> open_case(const DesktopService::Case& matter);
  // Opens a composer document of `matter` in its own item window, as "Open in New Window" does,
  // and switches to it once its paper shows.
  bool open_document(const std::string& id, const DesktopService::Case& matter = DesktopService::kHarlow);

  DesktopService service;
  std::unique_ptr<Program> program;
  std::optional<FakeBrowser> browser;
};

// An XPath for elements whose whole text is `text`.
std::string with_text(const std::string& text);

}  // namespace qv::e2e
