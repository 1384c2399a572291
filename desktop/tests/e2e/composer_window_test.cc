// The composer's document window in the program: "Open in New Window" saves what was typed before
// the document's own window opens, and a case that asks where drafts go puts a firm-drive draft
// under "Composer/" in the case's folder.

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "tests/e2e/composer_routes.h"
#include "tests/e2e/service_session.h"

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Sign-in is left to each test instead of SetUp, so that a test can change what the service
// answers before the program asks for it.
class ComposerWindowTest : public ServiceSessionTest {
 protected:
  void SetUp() override {
    ServiceSessionTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // next line could use a program that never started.
    if (HasFatalFailure()) return;
    folder = program->temp() / "Harlow case";
    fs::create_directories(folder);
  }

  // Needs a signed-in page, since localStorage belongs to the page, and must come before the New
  // Document sheet opens, which takes its default place from this entry.
  void map_folder() {
    program->execute("localStorage.setItem(arguments[0], arguments[1]);",
                     Json::array({"qv.drive." + DesktopService::kHarlow.id, folder.string()}));
  }

  // Opens the case window's Composer area, once its list shows a row.
  bool open_composer() {
    if (!open_case(DesktopService::kHarlow)) return false;
    program->click(program->find(".nav-group[title='Work']"));
    if (!program->eventually("return !!document.querySelector('.nav-entry .nav-label[title=Composer]');")) return false;
    program->execute("document.querySelector('.nav-entry .nav-label[title=Composer]').closest('.nav-entry').click();");
    // True once the list's toolbar is there; rows may still be on their way, so a test that needs
    // one waits for it itself.
    return program->eventually("return !!document.querySelector('.cm-list .list-toolbar');", Json::array(), 20s);
  }

  // Built from the base class's service before SetUp runs, and destroyed while that service still
  // exists.
  ComposerService composer{service};
  fs::path folder;
};

TEST_F(ComposerWindowTest, OpenInNewWindowSavesTheTypedTextBeforeTheWindowOpens) {
  const std::string id = composer.add_document("Motion to Compel", "QUORVANE", paragraph_doc("The first text."));
  sign_in();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(open_composer());

  // The row menu's "Open in Tab".
  ASSERT_TRUE(program->eventually("return !!document.querySelector('.cm-list .grid-row');", Json::array(), 20s));
  // A right click made by script: with the first cell's corner at (200, 100), both events carry
  // the point (220, 110), inside the row.
  program->execute(
      "const row = document.querySelector('.cm-list .grid-row .grid-cell'); const box = row.getBoundingClientRect();"
      "const at = {bubbles: true, cancelable: true, button: 2, clientX: box.left + 20, clientY: box.top + 10};"
      "row.dispatchEvent(new MouseEvent('mousedown', at));"
      "row.dispatchEvent(new MouseEvent('contextmenu', at));");
  // Compares the item's first span, not its whole text, so anything else the item shows doesn't
  // matter.
  ASSERT_TRUE(program->eventually("return [...document.querySelectorAll('[role=menuitem]')].some((i) => i.querySelector('span')?.textContent === 'Open in Tab');"));
  program->execute("[...document.querySelectorAll('[role=menuitem]')].find((i) => i.querySelector('span')?.textContent === 'Open in Tab').click();");
  ASSERT_TRUE(program->eventually(
      "const e = document.querySelector('.cw-window .composer-doc');"
      "return !!e && e.getAttribute('contenteditable') === 'true';",
      Json::array(), 20s));

  program->execute(
      "const e = document.querySelector('.cw-window .composer-doc'); e.focus();"
      "const last = e.querySelector('p:last-of-type') ?? e;"
      "const range = document.createRange(); range.selectNodeContents(last); range.collapse(false);"
      "const selection = getSelection(); selection.removeAllRanges(); selection.addRange(range);");
  program->type(program->find(".cw-window .composer-doc"), " Typed just now.");
  // The editor must hold all the words before the click below, or the save could carry only a part
  // of them.
  ASSERT_TRUE(program->eventually("return document.querySelector('.cw-window .composer-doc').textContent.includes('Typed just now.');"));

  // Found by position alone: the last button directly under the header. A button added after it
  // would be clicked instead.
  program->click(program->find(".cw-head > button:last-of-type"));
  auto item = program->wait_for_window("kind=document&id=" + id);
  ASSERT_TRUE(item.has_value());
  // The flush came first: by the time the window is there, the service holds the typed text
  // (an autosave may have taken part of it before; the last save holds all of it).
  std::vector<Json> saves = composer.saves(id);
  // Read once, without waiting: polling here would also accept a save that came after the window
  // opened.
  ASSERT_FALSE(saves.empty());
  EXPECT_NE(saves.back().dump().find("Typed just now."), std::string::npos) << saves.back().dump();

  // Scripts run in the current window. Without the switch, the check below would find the same
  // selector and the same words in the tab they were typed in.
  program->switch_to(*item);
  program->wait_for_page();
  EXPECT_TRUE(program->eventually(
      "const e = document.querySelector('.cw-window .composer-doc');"
      "return !!e && e.textContent.includes('Typed just now.');",
      Json::array(), 20s));
}

TEST_F(ComposerWindowTest, AskingCaseCreatesAFirmDriveDraftUnderComposerInTheRealFolder) {
  // Set before signing in, so the program can't have read the default location first.
  composer.set_draft_location("ASK");
  sign_in();
  ASSERT_FALSE(HasFatalFailure());
  map_folder();
  ASSERT_TRUE(open_composer());

  program->execute("[...document.querySelectorAll('.cm-list button')].find((b) => b.textContent.includes('New Document')).click();");
  ASSERT_TRUE(program->eventually("return !!document.querySelector('.cm-template');", Json::array(), 20s));
  program->execute("[...document.querySelectorAll('label.cm-template')].find((l) => l.textContent === 'Complaint').click();");
  // A case folder is set, so the firm drive is the default.
  ASSERT_TRUE(program->eventually(
      "const radio = [...document.querySelectorAll('.cm-save-to label')].find((l) => l.textContent === 'Firm drive')?.querySelector('input');"
      "const create = document.querySelector('.sheet button[type=submit]');"
      "return !!radio && radio.checked && !!create && !create.disabled;"));
  // A script's click on a disabled button does nothing, hence the wait for it to be enabled.
  program->execute("document.querySelector('.sheet button[type=submit]').click();");

  std::string id;
  // The service picks the id, so the test looks for it; no document was added here, so one on the
  // firm drive can only come from the sheet.
  ASSERT_TRUE(until([&] {
    for (const std::string& candidate : composer.ids()) {
      if (composer.document(candidate).location == "FIRM_DRIVE") id = candidate;
    }
    return !id.empty();
  }));
  const fs::path draft = folder / "Composer" / (id + ".json");
  // The existence check goes first because file_size throws on a missing file; the size check
  // passes over a file created but not yet filled.
  ASSERT_TRUE(until([&] { return fs::exists(draft) && fs::file_size(draft) > 0; })) << draft;
  // With exceptions off, text cut short such as {"type":"do gives a discarded value, which is not
  // an object, so the next line fails and prints the file.
  const Json written = Json::parse(read_file(draft), nullptr, false);
  ASSERT_TRUE(written.is_object()) << read_file(draft);
  EXPECT_EQ(written.value("type", ""), "doc");
  EXPECT_EQ(composer.document(id).location, "FIRM_DRIVE");
}

}  // namespace
}  // namespace qv::e2e
