// A firm-drive draft exported to Word from its window's Export menu: the save dialog answered as
// a user does, the file at the chosen path, and LibreOffice reading the file back.

#include <chrono>
#include <functional>
#include <thread>

#include "tests/e2e/child_process.h"
#include "tests/e2e/composer_routes.h"
#include "tests/e2e/service_session.h"

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

Json text_node(const std::string& text) { return {{"type", "text"}, {"text", text}}; }

// A draft with a heading and two numbered paragraphs, the second wholly an insertion that is still
// marked as such. The test looks for all three texts in the exported file, so a change to the
// wording here has to be made there too.
Json motion() {
  return {{"type", "doc"},
          {"content",
           {{{"type", "heading"}, {"attrs", {{"level", 1}, {"blockId", "bh000000000001"}}}, {"content", {text_node("INTRODUCTION")}}},
            {{"type", "paragraph"},
             {"attrs", {{"blockId", "bp000000000001"}, {"numbered", true}, {"indent", 0}}},
             {"content", {text_node("The carrier delivered the load four days late.")}}},
            {{"type", "paragraph"},
             {"attrs", {{"blockId", "bp000000000002"}, {"numbered", true}, {"indent", 0}}},
             {"content",
              {{{"type", "text"},
                {"text", "Added by the associate."},
                {"marks", {{{"type", "insertion"}, {"attrs", {{"authorId", "u-2"}, {"author", "Jordan Pike"}, {"at", "2026-01-05T10:00:00Z"}, {"origin", "HUMAN"}}}}}}}}}}}}};
}

// Runs a program to its end, or stops it at the deadline; false when it did not end in time.
bool run_to_end(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env, std::chrono::milliseconds limit) {
  ChildProcess process = ChildProcess::start(argv, env);
  // The result tells only that the program ended, not how: no exit status is looked at. Callers
  // therefore check for the file the program was to write.
  return until([&] { return !process.running(); }, limit);
}

class WordExportTest : public ServiceSessionTest {
 protected:
  ProgramOptions options() override { return {.answers_file_dialogs = true}; }
  // The draft location is set before sign_in(), and the folder is stored after it, when there is a
  // signed-in page to run the script in.
  void SetUp() override {
    ServiceSessionTest::SetUp();
    // A fatal failure inside the base SetUp returns only from that function, so it has to be asked
    // for here before program is used. The same holds after sign_in().
    if (HasFatalFailure()) return;
    folder = program->temp() / "Harlow case";
    fs::create_directories(folder);
    composer.set_draft_location("FIRM_DRIVE");
    sign_in();
    if (HasFatalFailure()) return;
    // The page's storage ties the Harlow id to the folder under the key "qv.drive." followed by
    // the id.
    program->execute("localStorage.setItem(arguments[0], arguments[1]);",
                     Json::array({"qv.drive." + DesktopService::kHarlow.id, folder.string()}));
  }

  ComposerService composer{service};
  fs::path folder;
};

TEST_F(WordExportTest, AFirmDriveDraftIsSavedAsAWordFileLibreOfficeReads) {
  std::string id = composer.add_document("Motion to dismiss", "FIRM_DRIVE", motion());
  ASSERT_TRUE(open_document(id));
  // Until the editor exists the query gives null, and the fallback to an empty string makes the
  // condition false instead of throwing, so the wait goes on.
  ASSERT_TRUE(program->eventually("return (document.querySelector('.composer-doc')?.textContent ?? '').includes('four days late');",
                                  Json::array(), 20s));

  program->click(program->find("//button[normalize-space()='Export']"));
  const std::string word = program->find("//*[@role='menuitem'][normalize-space()='Word (.docx)']");
  ASSERT_FALSE(word.empty()) << "the Export menu offers no Word file";
  program->click(word);

  const fs::path chosen = program->temp() / "exports" / "Motion to dismiss.docx";
  // The folder is made before the dialog is answered, so the chosen path lies in a folder that
  // exists.
  fs::create_directories(chosen.parent_path());
  auto dialog = program->answer_file_dialog("Save", chosen);
  ASSERT_TRUE(dialog.has_value()) << "no save dialog showed";
  EXPECT_EQ(dialog->method, "SaveFile");
  // A .docx is a zip archive, and those start with "PK". The order of the tests matters: the file
  // is read and measured only once it exists, since file_size throws for a missing one. The size
  // limit keeps the wait from ending on a file that has only its first bytes.
  ASSERT_TRUE(until([&] { return fs::exists(chosen) && read_file(chosen).rfind("PK", 0) == 0 && fs::file_size(chosen) > 2000; }))
      << "no Word file was saved at " << chosen;
  EXPECT_TRUE(program->eventually("return [...document.querySelectorAll('.notice')].some((n) => n.textContent.includes('Exported Word'));"));
  // Nothing was asked of the service's own export.
  for (const auto& request : service.http().requests()) EXPECT_EQ(request.path.find("/export"), std::string::npos) << request.path;

  // LibreOffice, with a profile of its own, turns the file into a PDF; pdftotext reads it.
  const fs::path out = program->temp() / "pdf";
  const std::map<std::string, std::string> env = {{"HOME", program->home().string()}};
  // A second soffice on a profile already in use hands its work to the running one and ends early,
  // which would make the wait below meaningless. The separate profile prevents that.
  ASSERT_TRUE(run_to_end({"/usr/bin/soffice", "-env:UserInstallation=file://" + (program->temp() / "lo-profile").string(), "--headless",
                          "--norestore", "--convert-to", "pdf", "--outdir", out.string(), chosen.string()},
                         env, 150s))
      << "LibreOffice did not finish";
  // LibreOffice keeps the name of the input and changes only its extension, so "Motion to
  // dismiss.docx" becomes "Motion to dismiss.pdf" in the output folder.
  const fs::path pdf = out / "Motion to dismiss.pdf";
  ASSERT_TRUE(fs::exists(pdf)) << "LibreOffice made no PDF of the file";
  const fs::path text = program->temp() / "motion.txt";
  ASSERT_TRUE(run_to_end({"/usr/bin/pdftotext", pdf.string(), text.string()}, env, 30s));
  const std::string read = read_file(text);
  // pdftotext breaks its text where the printed lines break, so a sentence is found whole only if
  // it fits on one line of the page. Keep the sample sentences short.
  EXPECT_NE(read.find("INTRODUCTION"), std::string::npos) << read;
  EXPECT_NE(read.find("The carrier delivered the load four days late."), std::string::npos) << read;
  // The inserted text has to be in the document as well, though its change was never accepted.
  EXPECT_NE(read.find("Added by the associate."), std::string::npos) << read;
}

}  // namespace
}  // namespace qv::e2e
