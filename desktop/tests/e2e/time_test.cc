// Time in the program against the stand-in service: the activity ping that goes when a case
// window opens, and the LEDES file the service makes, saved where the user chooses.

#include <chrono>
#include <functional>
#include <thread>

#include "tests/e2e/service_session.h"
#include "tests/e2e/time_routes.h"

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A LEDES 1998B file as a billing system reads it: pipes, "[]" line ends and CR LF, with a
// non-ASCII narrative, so that any re-encoding on the way shows.
const std::string kLedes =
    "LEDES1998B[]\r\n"
    "INVOICE_DATE|INVOICE_NUMBER|CLIENT_ID|LAW_FIRM_MATTER_ID|INVOICE_TOTAL|BILLING_START_DATE|"
    "BILLING_END_DATE|INVOICE_DESCRIPTION|LINE_ITEM_NUMBER|EXP/FEE/INV_ADJ_TYPE|LINE_ITEM_NUMBER_OF_UNITS|"
    "LINE_ITEM_ADJUSTMENT_AMOUNT|LINE_ITEM_TOTAL|LINE_ITEM_DATE|LINE_ITEM_TASK_CODE|LINE_ITEM_EXPENSE_CODE|"
    "LINE_ITEM_ACTIVITY_CODE|TIMEKEEPER_ID|LINE_ITEM_DESCRIPTION|LAW_FIRM_ID|LINE_ITEM_UNIT_COST|"
    "TIMEKEEPER_NAME|TIMEKEEPER_CLASSIFICATION|CLIENT_MATTER_ID[]\r\n"
    "20241201|QV-1|HARLOW|m-harlow|450.00|20241125|20241201|Fees|1|F|1.5|0|450.00|20241126|L120||A104|"
    "u-1|Reviewed the carrier’s seal log|MP|300.00|Avery Marsh|PT|24-CV-0201[]\r\n";

class TimeTest : public ServiceSessionTest {
 protected:
  // The export test depends on this, as it answers the save dialog itself.
  ProgramOptions options() override { return {.answers_file_dialogs = true}; }
  void SetUp() override {
    // The base fixture is set up first. The routes are then in place before a test signs in or
    // opens the case, so the page's first reads and first ping find them.
    ServiceSessionTest::SetUp();
    route_time(service, kLedes);
  }

  // Goes through the whole request log on each call, so it can be polled. A body that is not JSON
  // gives a discarded value instead of an exception, and still counts as a ping.
  std::vector<Json> pings() {
    std::vector<Json> out;
    for (const auto& request : service.http().requests()) {
      if (request.method == "POST" && request.path == "/api/v1/matters/" + DesktopService::kHarlow.id + "/time/ping") {
        out.push_back(Json::parse(request.body, nullptr, false));
      }
    }
    return out;
  }
};

TEST_F(TimeTest, TheFirstPingNamesTheShownTabAndTheZone) {
  sign_in();
  ASSERT_TRUE(open_case(DesktopService::kHarlow).has_value());
  program->focus_window();
  ASSERT_TRUE(until([&] { return !pings().empty(); })) << "no activity ping arrived";
  Json first = pings().front();
  EXPECT_EQ(first["screen"], "Overview") << first;
  // Checked before the string is taken out, since get would throw on any other type.
  ASSERT_TRUE(first["zone"].is_string()) << first;
  EXPECT_FALSE(first["zone"].get<std::string>().empty()) << first;
  // No fields beyond these two are allowed. The size alone would not show a missing one: reading
  // an absent key adds it as null, so a body with only "zone" would also count 2 by now. The
  // checks above catch that case.
  EXPECT_EQ(first.size(), 2u) << first;
}

TEST_F(TimeTest, ExportLedesSavesTheServicesFileByteForByte) {
  sign_in();
  ASSERT_TRUE(open_case(DesktopService::kHarlow).has_value());
  program->click(program->find("//button[contains(@class,'nav-group')][normalize-space()='Work']"));
  program->click(program->find("//button[contains(@class,'nav-entry')][normalize-space()='Time']"));
  program->click(program->find("//*[@role='tab'][normalize-space()='Report']"));
  // Matches the button only while it is enabled; an empty result stops the test before the click.
  const std::string export_button = program->find("//button[normalize-space()='Export LEDES'][not(@disabled)]");
  ASSERT_FALSE(export_button.empty());
  program->click(export_button);

  // The folder is new and made before the dialog is answered, so no earlier file can pass for the
  // export.
  const fs::path chosen = program->temp() / "billing" / "harlow.ledes.txt";
  fs::create_directories(chosen.parent_path());
  auto dialog = program->answer_file_dialog("Save", chosen);
  ASSERT_TRUE(dialog.has_value()) << "no save dialog showed";
  EXPECT_EQ(dialog->method, "SaveFile");
  // The file can exist before all its bytes are written, so the wait is for the full size. That
  // size is in bytes: the curly apostrophe in the narrative counts as 3. A re-encoding that
  // changes the length fails here, one that keeps it fails in the comparison below.
  ASSERT_TRUE(until([&] { return fs::exists(chosen) && fs::file_size(chosen) == kLedes.size(); }))
      << "nothing complete was saved at " << chosen;
  EXPECT_EQ(read_file(chosen), kLedes);
  // One export makes one request; a second fetch fails the test even if the saved file is right.
  EXPECT_EQ(service.http().count("GET", "/api/v1/matters/" + DesktopService::kHarlow.id + "/time/ledes"), 1u);
}

}  // namespace
}  // namespace qv::e2e
