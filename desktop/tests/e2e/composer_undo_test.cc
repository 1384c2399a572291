// Undo and redo in a composer document's own window, pressed on the display as a user presses
// them. Ctrl+Z is both the Edit menu's accelerator and the editor's own key, so one press can
// reach the page twice; it must still take back one typed word, and Ctrl+Shift+Z bring back one,
// however soon one press follows another.

#include <string>
#include <vector>

#include "tests/e2e/composer_routes.h"
#include "tests/e2e/service_session.h"

namespace qv::e2e {
namespace {

using namespace std::chrono_literals;

class ComposerUndoTest : public ServiceSessionTest {
 protected:
  // The document's one paragraph; the test's words go in after it.
  static constexpr const char* kLine = "Typed a word at a time.";

  // Notes every text the paragraph takes and every key released, in the page's own order.
  void watch() {
    program->execute(
        "const dom = document.querySelector('.cw-window .composer-doc');"
        "window.__qvTexts = []; window.__qvKeysUp = [];"
        "dom.editor.on('update', () => window.__qvTexts.push(dom.textContent));"
        "window.addEventListener('keyup', (event) => window.__qvKeysUp.push(event.key), true);");
  }

  std::vector<std::string> texts() { return program->execute("return window.__qvTexts;").get<std::vector<std::string>>(); }

  // Presses `keys` on the display, then End, and returns the texts the paragraph took meanwhile.
  // The menu's echo of a press is sent while the first key is handled, before the program reads
  // the next key from the display, so it has arrived by the time End has.
  std::vector<std::string> press_and_settle(const std::string& keys) {
    program->execute("window.__qvTexts = []; window.__qvKeysUp = [];");
    program->press(keys);
    program->press("End");
    EXPECT_TRUE(program->eventually("return window.__qvKeysUp.includes('End');", Json::array(), 20s));
    return texts();
  }

  ComposerService composer{service};
};

TEST_F(ComposerUndoTest, OnePressOfTheKeysIsOneStepOfUndoAndOfRedo) {
  const std::string id = composer.add_document("Motion to Compel", "QUORVANE", paragraph_doc(kLine));
  sign_in();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(open_document(id));
  ASSERT_TRUE(program->eventually("return document.querySelector('.composer-doc')?.getAttribute('contenteditable') === 'true';",
                                  Json::array(), 20s));
  program->focus_window();
  // The caret goes to the end of the text through the editor, and the words go in once the
  // editor holds it there. A range put into the page's selection is the editor's only once it
  // has read it, a task later: an update of the editor's own in between (its blocks drawn again
  // once the fonts are in, say) put its earlier caret back, and the first word went in before
  // the text.
  program->execute("document.querySelector('.cw-window .composer-doc').editor.commands.focus('end');");
  ASSERT_TRUE(program->eventually(
      "const editor = document.querySelector('.cw-window .composer-doc').editor;"
      "const { selection, doc } = editor.state;"
      "return editor.isFocused && selection.empty && selection.head === doc.content.size - 1;"))
      << "the caret is at " << program->execute("return document.querySelector('.cw-window .composer-doc').editor.state.selection.head;").dump();

  // Each word goes in as one change, as a quick typist's word does (keys typed one by one on a
  // loaded machine can come far enough apart to make two steps of one word), and is saved before
  // the next: a pause long enough to end an undo step.
  std::string expected = kLine;
  for (const std::string word : {" ONE", " TWO", " THREE"}) {
    program->execute(
        "const editor = document.querySelector('.cw-window .composer-doc').editor;"
        "editor.view.dispatch(editor.state.tr.insertText(arguments[0]));",
        Json::array({word}));
    expected += word;
    ASSERT_TRUE(until([&] {
      const std::vector<Json> saves = composer.saves(id);
      return !saves.empty() && saves.back().dump().find(expected) != std::string::npos;
    })) << "no save of " << expected << "; saves taken: " << composer.saves(id).size() << "; the status bar says "
         << program->execute("return document.querySelector('.cw-window .cw-status')?.textContent ?? null;").dump()
         << "; the paragraph holds " << program->execute("return document.querySelector('.cw-window .composer-doc p')?.textContent ?? null;").dump();
  }
  watch();

  const std::string paragraph = "return document.querySelector('.cw-window .composer-doc p').textContent;";
  const std::string one = std::string(kLine) + " ONE", two = one + " TWO", three = two + " THREE";
  // A press comes the menu's way and, where the web view sees the key too, the editor's: one
  // step all the same, and two presses in quick succession, as a quick hand gives them, two.
  struct Presses {
    std::string keys;
    std::vector<std::string> texts;
  };
  for (const Presses& presses : std::vector<Presses>{{"ctrl+z", {two}},
                                                     {"ctrl+shift+z", {three}},
                                                     {"ctrl+z ctrl+z", {two, one}},
                                                     {"ctrl+shift+z ctrl+shift+z", {two, three}}}) {
    EXPECT_EQ(press_and_settle(presses.keys), presses.texts) << presses.keys;
    EXPECT_EQ(program->execute(paragraph), presses.texts.back()) << presses.keys;
  }

  // The toolbar's buttons, one step a click.
  for (const auto& [button, text] : std::vector<std::pair<std::string, std::string>>{{"Undo", two}, {"Redo", three}}) {
    program->execute("window.__qvTexts = [];");
    program->click(program->find(".cw-window [role='toolbar'] button[aria-label='" + button + "']"));
    EXPECT_TRUE(program->eventually("return arguments[0] === document.querySelector('.cw-window .composer-doc p').textContent;",
                                    Json::array({text}), 20s))
        << button;
    EXPECT_EQ(texts(), std::vector<std::string>{text}) << button;
  }
}

}  // namespace
}  // namespace qv::e2e
