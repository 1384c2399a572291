// Reports and the case export in the program against the stand-in service: the originals saved
// part by part into a folder the user chooses, and a report saved as Word where the user says.

#include <chrono>
#include <functional>
#include <thread>

#include "tests/e2e/reports_routes.h"
#include "tests/e2e/service_session.h"

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Bytes of every value, so that any re-encoding on the way shows.
std::string all_bytes(std::size_t size, unsigned seed) {
  std::string out(size, '\0');
  // As 131 is odd, any 256 bytes in a row hold every value once. The seed shifts the start: 7
  // gives 7, 138, 13 and 91 gives 91, 222, 97, so the two parts differ from their first byte.
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>((i * 131 + seed) & 0xFF);
  return out;
}

class ReportsTest : public ServiceSessionTest {
 protected:
  // The base SetUp reads these options when it starts the program, so the file dialogs have to be
  // asked for here and not later in a test.
  ProgramOptions options() override { return {.answers_file_dialogs = true}; }
  void SetUp() override {
    ServiceSessionTest::SetUp();
    // The Word file's text has a dash in UTF-8, a CRLF and a byte that is never valid UTF-8, so a
    // newline conversion or a pass through text would change it. It is built from a C string, so a
    // zero byte in the literal would cut it short.
    files = {all_bytes(300'000, 7), all_bytes(4'096, 91), "PK\x03\x04 not really a Word file \xE2\x80\x94 \r\n\xFF"};
    route_reports(service, files);
  }

  // Kept as the expected bytes for the comparisons; the routes hold copies of their own.
  ReportsFiles files;
};

TEST_F(ReportsTest, ExportCaseSavesEveryPartIntoTheChosenFolder) {
  sign_in();
  ASSERT_TRUE(open_case(DesktopService::kHarlow).has_value());
  program->focus_window();
  ASSERT_EQ(program->invoke("plugin:event|emit", {{"event", "menu"}, {"payload", "file.export_case"}})["ok"], true);
  ASSERT_FALSE(program->find("//*[@role='dialog'][.//h2[normalize-space()='Export Case']]").empty());
  // The count of files comes from the manifest, so this also waits until the dialog has read it.
  ASSERT_TRUE(program->eventually("return document.body.innerText.includes('2 ZIP files · up to 250 MB each');"))
      << program->execute("return document.body.innerText;");

  const fs::path folder = program->temp() / "export";
  // The folder is made first because the dialog is answered with a folder that exists.
  fs::create_directories(folder);
  program->click(program->find("//button[normalize-space()='Choose Folder…']"));
  auto dialog = program->answer_file_dialog("Choose a Folder", folder);
  ASSERT_TRUE(dialog.has_value()) << "no folder dialog showed";
  EXPECT_TRUE(dialog->directory) << "the export asked for a file, not a folder";
  // The disabled state is part of the match, so the button counts only once the export can start.
  const std::string export_button = program->find("//button[@type='submit'][normalize-space()='Export'][not(@disabled)]");
  ASSERT_FALSE(export_button.empty()) << program->execute("return document.body.innerText;");
  program->click(export_button);

  const fs::path one = folder / "Harlow v. Brightline - part 1 of 2.zip";
  const fs::path two = folder / "Harlow v. Brightline - part 2 of 2.zip";
  // A file can exist before all of it is written, so the wait is for the full size as well. Only
  // the second part is waited for; the first is read straight after, so the test relies on it
  // being complete by then.
  ASSERT_TRUE(until([&] { return fs::exists(two) && fs::file_size(two) == files.part_two.size(); }))
      << "the parts were not saved in " << folder << ": " << program->execute("return document.body.innerText;");
  EXPECT_EQ(read_file(one), files.part_one);
  EXPECT_EQ(read_file(two), files.part_two);
  EXPECT_TRUE(program->eventually("return document.body.innerText.includes('Exported 2 parts');"));
  EXPECT_TRUE(program->eventually("return !document.querySelector('[role=dialog]');"));
}

TEST_F(ReportsTest, AReportOpenedFromTheSheetIsSavedAsWordWhereTheUserSays) {
  sign_in();
  ASSERT_TRUE(open_case(DesktopService::kHarlow).has_value());
  program->focus_window();
  program->press("ctrl+shift+r");
  // The option must be selected already when the sheet opens, which holds the report to being the
  // first one offered.
  const std::string first =
      program->find("//*[@role='option'][@aria-selected='true'][normalize-space()='" + std::string(kFirstReportTitle) + "']");
  ASSERT_FALSE(first.empty()) << program->execute("return document.body.innerText;");
  program->double_click(first);

  auto report = program->wait_for_window("kind=report&id=" + std::string(kFirstReport));
  ASSERT_TRUE(report.has_value()) << "no report window opened";
  // The driver stays on the case window until told otherwise, so the searches below need this
  // switch.
  program->switch_to(*report);
  program->wait_for_page();
  const std::string word = program->find("//button[normalize-space()='Word'][not(@disabled)]");
  ASSERT_FALSE(word.empty()) << program->execute("return document.body.innerText;");
  // The pages must be drawn before Word is pressed, so that the save starts from a report that has
  // loaded.
  ASSERT_TRUE(program->eventually("return !!document.querySelector('.rp-pages .rp-page');"));
  program->click(word);

  // The name differs from the report's slug, so a file found here shows that the user's choice was
  // followed.
  const fs::path chosen = program->temp() / "reports" / "referred.docx";
  fs::create_directories(chosen.parent_path());
  auto dialog = program->answer_file_dialog("Save", chosen);
  ASSERT_TRUE(dialog.has_value()) << "no save dialog showed";
  // The dialog must be one for saving, not for opening a file.
  EXPECT_EQ(dialog->method, "SaveFile");
  // The size is checked along with the file's presence so that a half-written file is not
  // compared.
  ASSERT_TRUE(until([&] { return fs::exists(chosen) && fs::file_size(chosen) == files.report_docx.size(); }))
      << "nothing complete was saved at " << chosen;
  EXPECT_EQ(read_file(chosen), files.report_docx);
  EXPECT_TRUE(program->eventually("return document.body.innerText.includes('Saved harlow-v.-brightline-documents-referred-to.docx');"))
      << program->execute("return document.body.innerText;");
}

}  // namespace
}  // namespace qv::e2e
