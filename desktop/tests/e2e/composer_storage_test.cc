// Composer drafts kept in the case's folder on the firm drive: opened (and written back when the
// file has gone), saved as text in the folder and a fingerprint on the service, never written
// over another writer's text, and never left empty, cut or mixed when the program is killed.

#include <csignal>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "tests/e2e/composer_routes.h"
#include "tests/e2e/service_session.h"

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every process of this program started with `home` as its home, by its environment.
std::vector<pid_t> program_processes(const fs::path& home) {
  std::vector<pid_t> found;
  const std::string wanted = "HOME=" + home.string();
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string environ = read_file(entry.path() / "environ");
    std::string exe;
    std::error_code error;
    exe = fs::read_symlink(entry.path() / "exe", error).filename().string();
    if (error || exe != fs::path(QV_PROGRAM_PATH).filename().string()) continue;
    for (std::size_t at = 0; at < environ.size();) {
      std::size_t end = environ.find('\0', at);
      if (end == std::string::npos) end = environ.size();
      if (environ.compare(at, end - at, wanted) == 0) {
        found.push_back(std::stoi(name));
        break;
      }
      at = end + 1;
    }
  }
  return found;
}

class ComposerStorageTest : public ServiceSessionTest {
 protected:
  void SetUp() override {
    ServiceSessionTest::SetUp();
    if (HasFatalFailure()) return;
    // The case folder outlives the program, as the firm drive does.
    char pattern[] = "/tmp/qv-composer-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = pattern;
    folder = root / "Harlow case";
    fs::create_directories(folder);
    composer.set_draft_location("FIRM_DRIVE");
    signed_in_with_folder();
  }

  void TearDown() override {
    ServiceSessionTest::TearDown();
    if (!root.empty()) fs::remove_all(root);
  }

  void signed_in_with_folder() {
    sign_in();
    if (HasFatalFailure()) return;
    program->execute("localStorage.setItem(arguments[0], arguments[1]);",
                     Json::array({"qv.drive." + DesktopService::kHarlow.id, folder.string()}));
  }

  // Starts the program again, as the user does after it died, signed in with the same folder.
  void start_again() {
    program.reset();
    program = Program::start();
    ASSERT_NE(program, nullptr);
    browser.emplace(program->home());
    signed_in_with_folder();
  }

  std::string editor_text() {
    Json text = program->execute("return document.querySelector('.composer-doc')?.textContent ?? '';");
    return text.is_string() ? text.get<std::string>() : std::string();
  }

  bool notice_shows(const std::string& text) {
    return program->eventually("return document.body.textContent.includes(arguments[0]);", Json::array({text}));
  }

  fs::path draft(const std::string& id) const { return folder / "Composer" / (id + ".json"); }

  bool editing() {
    return program->eventually(
        "const e = document.querySelector('.composer-doc');"
        "return !!e && e.getAttribute('contenteditable') === 'true';",
        Json::array(), 20s);
  }

  // Puts the caret at the end of the document through the editor, and waits until it stands there.
  // A caret put in the page's selection is read by the editor a task later, and an update of the
  // editor's own in between (its blocks drawn again once the fonts are in, say) put the old caret
  // back: on a loaded machine the keys went in at the start of the heading.
  void caret_at_end() {
    program->execute("document.querySelector('.composer-doc').editor.commands.focus('end');");
    ASSERT_TRUE(program->eventually(
        "const editor = document.querySelector('.composer-doc').editor;"
        "const { selection, doc } = editor.state;"
        "return editor.isFocused && selection.empty && selection.head === doc.content.size - 1;"));
  }

  // Types at the end of the document's last paragraph.
  void type_at_end(const std::string& text) {
    caret_at_end();
    program->type(program->find(".composer-doc"), text);
  }

  // Adds the text at the end of the document's last paragraph as one change, as a quick typist's
  // word is: keys typed one by one on a loaded machine can come far enough apart for the page to
  // save the half typed.
  void insert_at_end(const std::string& text) {
    caret_at_end();
    program->execute(
        "const editor = document.querySelector('.composer-doc').editor;"
        "editor.view.dispatch(editor.state.tr.insertText(arguments[0]));",
        Json::array({text}));
  }

  std::string save_text() {
    Json text = program->execute("return document.querySelector('[data-status=save]')?.textContent ?? '';");
    return text.is_string() ? text.get<std::string>() : std::string();
  }

  // The save bodies that carried a fingerprint.
  std::vector<Json> drive_saves(const std::string& id) {
    std::vector<Json> bodies;
    for (const Json& body : composer.saves(id)) {
      if (body.value("location", "") == "FIRM_DRIVE") bodies.push_back(body);
    }
    return bodies;
  }

  ComposerService composer{service};
  fs::path root;
  fs::path folder;
};

TEST_F(ComposerStorageTest, MissingDraftHeldByTheServiceIsWrittenBackThenEditsSaveByFingerprint) {
  const Json first = paragraph_doc("Motion to Compel", "The first text.");
  std::string id = composer.add_document("Motion to Compel", "FIRM_DRIVE", first);
  ASSERT_TRUE(open_document(id));
  ASSERT_TRUE(until([&] { return fs::exists(draft(id)); })) << "the draft was not written back";
  EXPECT_EQ(Json::parse(read_file(draft(id))), first);
  EXPECT_EQ(read_file(draft(id)).find('\n'), std::string::npos) << "a draft is compact JSON";

  ASSERT_TRUE(editing()) << program->execute("return document.body.innerText;");
  type_at_end(" Edited here.");
  ASSERT_TRUE(until([&] {
    auto saves = drive_saves(id);
    return !saves.empty() && read_file(draft(id)).find("Edited here.") != std::string::npos &&
           saves.back().value("contentSha256", "") == sha256_hex(read_file(draft(id)));
  })) << read_file(draft(id));
  for (const Json& body : composer.saves(id)) EXPECT_FALSE(body.contains("content")) << body;
  EXPECT_TRUE(program->eventually("return (document.querySelector('[data-status=save]')?.textContent ?? '').startsWith('Saved');"))
      << save_text();
}

TEST_F(ComposerStorageTest, ClosingRightAfterTypingStillSaves) {
  std::string id = composer.add_document("Reply", "QUORVANE", paragraph_doc("Reply", "Short."));
  ASSERT_TRUE(open_document(id));
  ASSERT_TRUE(editing());
  type_at_end(" Last words.");
  program->execute("window.__QUORVANE_INTERNALS__.invoke('plugin:window|close', {});");
  ASSERT_TRUE(until([&] {
    auto saves = composer.saves(id);
    return !saves.empty() && saves.back().dump().find("Last words.") != std::string::npos;
  })) << "the close did not save what was typed";
  EXPECT_TRUE(until([&] { return composer.unlocks(id) > 0; })) << "the close did not give the lock up";
}

TEST_F(ComposerStorageTest, AnotherWriterOfTheDraftIsNeverOverwritten) {
  std::string id = composer.add_document("Brief", "FIRM_DRIVE", nullptr);
  const std::string mine = paragraph_doc("Brief", "Opened text.").dump();
  write_file(draft(id), mine);
  ASSERT_TRUE(open_document(id));
  ASSERT_TRUE(editing());
  // Someone else saves the draft: a new text in the folder and a new revision on the service.
  const std::string theirs = paragraph_doc("Brief", "Their text.").dump();
  write_file(draft(id), theirs);
  composer.bump_revision(id);
  type_at_end(" Mine.");
  ASSERT_TRUE(program->eventually("return document.querySelector('[data-status=save]')?.textContent === 'Changed elsewhere';",
                                  Json::array(), 20s))
      << save_text();
  EXPECT_EQ(read_file(draft(id)), theirs);
  EXPECT_TRUE(drive_saves(id).empty());
  EXPECT_TRUE(program->eventually("return [...document.querySelectorAll('button')].some((b) => b.textContent === 'Reload');"));
  EXPECT_TRUE(program->eventually("return document.querySelector('.composer-doc')?.getAttribute('contenteditable') === 'false';"));
}

TEST_F(ComposerStorageTest, AStaleRevisionEndsInChangedElsewhereWithTheFileAsItWas) {
  std::string id = composer.add_document("Notice", "FIRM_DRIVE", nullptr);
  const std::string opened = paragraph_doc("Notice", "As opened.").dump();
  write_file(draft(id), opened);
  ASSERT_TRUE(open_document(id));
  ASSERT_TRUE(editing());
  composer.bump_revision(id);  // the service moved on; the folder did not
  type_at_end(" Refused.");
  ASSERT_TRUE(program->eventually("return document.querySelector('[data-status=save]')?.textContent === 'Changed elsewhere';",
                                  Json::array(), 20s))
      << save_text();
  // The refused text was put back: the folder holds what the service last accepted.
  EXPECT_TRUE(until([&] { return read_file(draft(id)) == opened; })) << read_file(draft(id));
}

TEST_F(ComposerStorageTest, AFirmDriveDraftIsVersionedAndRestoredThroughTheFolder) {
  std::string id = composer.add_document("Answer", "FIRM_DRIVE", nullptr);
  write_file(draft(id), paragraph_doc("Answer", "Text to keep.").dump());
  ASSERT_TRUE(open_document(id));
  ASSERT_TRUE(editing());

  // A named version: the service records it, the folder keeps its text beside the draft.
  program->click(program->find(with_text("Versions")));
  program->type(program->find("input[placeholder='Sent to client']"), "Sent to client");
  program->click(program->find("//button[normalize-space()='Save Version']"));
  fs::path kept;
  ASSERT_TRUE(until([&] {
    for (int n = 2; n <= 20; ++n) {
      const std::string v = "v" + std::to_string(n);
      auto version = composer.version(id, v);
      if (version && version->label == std::optional<std::string>("Sent to client")) {
        kept = folder / "Composer" / id / "versions" / (v + ".json");
        return fs::exists(kept);
      }
    }
    return false;
  })) << "no version file was written";
  const std::string named = read_file(kept);
  EXPECT_EQ(named, read_file(draft(id)));

  // Edited on, then restored to the named version.
  type_at_end(" Later words.");
  ASSERT_TRUE(until([&] { return read_file(draft(id)).find("Later words.") != std::string::npos && !drive_saves(id).empty(); }));
  ASSERT_TRUE(program->eventually("return (document.querySelector('[data-status=save]')?.textContent ?? '').startsWith('Saved');"));
  program->click(program->find(with_text("Versions")));
  program->click(program->find("//li[.//*[normalize-space()='Sent to client']]//button[normalize-space()='Restore']"));
  ASSERT_TRUE(until([&] { return read_file(draft(id)) == named; })) << read_file(draft(id));
  EXPECT_TRUE(notice_shows("Restored “Sent to client”"));
  EXPECT_TRUE(program->eventually("return !document.querySelector('.composer-doc').textContent.includes('Later words.');"));

  // A version whose file is gone is refused, and nothing changes.
  fs::remove(kept);
  const std::string before = read_file(draft(id));
  const int revision = composer.document(id).revision;
  program->click(program->find(with_text("Versions")));
  program->click(program->find("//li[.//*[normalize-space()='Sent to client']]//button[normalize-space()='Restore']"));
  EXPECT_TRUE(notice_shows("That version’s text isn’t in the case folder."));
  EXPECT_EQ(read_file(draft(id)), before);
  EXPECT_EQ(composer.document(id).revision, revision);
}

TEST_F(ComposerStorageTest, ASecondWindowOnTheDocumentIsNeverSilentlyOverwritten) {
  std::string id = composer.add_document("Reply Brief", "FIRM_DRIVE", nullptr);
  write_file(draft(id), paragraph_doc("Reply Brief", "Common text.").dump());
  ASSERT_TRUE(open_document(id));
  ASSERT_TRUE(editing());
  const std::string item_window = program->current_handle();

  // The same document in a tab of the case window.
  ASSERT_TRUE(open_case(DesktopService::kHarlow).has_value());
  program->click(program->find("//nav[@aria-label='Navigator']//*[normalize-space()='Work']"));
  program->click(program->find("//nav[@aria-label='Navigator']//*[normalize-space()='Composer']"));
  std::string row = program->find("//*[@role='row'][.//*[normalize-space()='Reply Brief']]");
  ASSERT_FALSE(row.empty()) << program->execute("return document.body.innerText;");
  Json press = {{"actions",
                 {{{"type", "pointer"},
                   {"id", "mouse"},
                   {"parameters", {{"pointerType", "mouse"}}},
                   {"actions",
                    {{{"type", "pointerMove"}, {"origin", Program::reference(row)}, {"x", 0}, {"y", 0}},
                     {{"type", "pointerDown"}, {"button", 2}},
                     {{"type", "pointerUp"}, {"button", 2}}}}}}}};
  program->command("POST", "/actions", press);
  program->click(program->find("//*[@role='menuitem'][normalize-space()='Open in Tab']"));
  ASSERT_TRUE(editing()) << program->execute("return document.body.innerText;");

  // The tab saves first; the item window's later save must not go over it.
  type_at_end(" from the tab.");
  ASSERT_TRUE(until([&] { return read_file(draft(id)).find("from the tab.") != std::string::npos && !drive_saves(id).empty(); }))
      << read_file(draft(id)) << " / " << save_text() << " / " << composer.saves(id).size() << " / " << editor_text();
  ASSERT_TRUE(program->eventually("return (document.querySelector('[data-status=save]')?.textContent ?? '').startsWith('Saved');"));
  const std::string tabs = read_file(draft(id));
  program->switch_to(item_window);
  type_at_end(" from the window.");
  ASSERT_TRUE(program->eventually("return document.querySelector('[data-status=save]')?.textContent === 'Changed elsewhere';",
                                  Json::array(), 20s))
      << save_text();
  EXPECT_EQ(read_file(draft(id)), tabs);
}

// Killed while the save is under way, the draft holds one whole text: the one last accepted or
// the whole new one.
class ComposerKillTest : public ComposerStorageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ComposerKillTest, LeavesAWholeDraft) {
  const std::string moment = GetParam();
  std::string id = composer.add_document("Opposition", "FIRM_DRIVE", nullptr);
  const std::string before = paragraph_doc("Opposition", "Accepted text.").dump();
  write_file(draft(id), before);
  ASSERT_TRUE(open_document(id));
  ASSERT_TRUE(editing());
  if (moment != std::string("after the answer")) composer.hold_saves(true);
  // One change, so that a whole draft is the accepted text or the new one, never a part typed.
  insert_at_end(" Newer text.");
  if (moment == std::string("before the write")) {
    // The page waits 1.2 s of quiet before it writes: killed at once, as a rule nothing is
    // written yet (on a slow machine the write may have begun; the draft is whole either way).
  } else if (moment == std::string("with the save unanswered")) {
    ASSERT_TRUE(until([&] { return composer.saves_waiting() == 1; }));
  } else {
    ASSERT_TRUE(until([&] { return !drive_saves(id).empty() && composer.document(id).revision == 2; }));
  }
  auto processes = program_processes(program->home());
  ASSERT_FALSE(processes.empty());
  for (pid_t pid : processes) ::kill(pid, SIGKILL);
  ASSERT_TRUE(until([&] { return program_processes(program->home()).empty(); }));

  std::string text = read_file(draft(id));
  Json parsed = Json::parse(text, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded()) << "the draft is cut: " << text;
  const bool old_text = text == before;
  const bool new_text = text.find("Newer text.") != std::string::npos && text.find("Accepted text.") != std::string::npos;
  EXPECT_TRUE(old_text || new_text) << text;
  if (drive_saves(id).empty() && composer.saves_waiting() == 0) {
    EXPECT_TRUE(old_text) << text;
  }
  if (moment != std::string("before the write")) {
    EXPECT_TRUE(new_text) << text;
    auto saves = drive_saves(id);
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(saves.back().value("contentSha256", ""), sha256_hex(text));
  }
  composer.drop_held_saves();

  // Started again, the program opens that whole text and leaves the file as it found it.
  ASSERT_NO_FATAL_FAILURE(start_again());
  ASSERT_TRUE(open_document(id));
  const std::string shown = Json::parse(text)["content"][1]["content"][0]["text"];
  EXPECT_TRUE(program->eventually("return document.querySelector('.composer-doc')?.textContent.includes(arguments[0]);",
                                  Json::array({shown})))
      << editor_text();
  EXPECT_EQ(read_file(draft(id)), text);
}

INSTANTIATE_TEST_SUITE_P(Moments, ComposerKillTest,
                         ::testing::Values("before the write", "with the save unanswered", "after the answer"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
}  // namespace qv::e2e
