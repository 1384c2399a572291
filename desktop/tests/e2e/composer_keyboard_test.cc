// A composer document's own window by keyboard alone, keys pressed on the display as a user
// presses them. Tab indents the text; Escape, then Tab or Shift+Tab, leaves it for the next or
// the previous control, and F6 goes from region to region. The desk around the paper scrolls
// with its own keys, a selection left in the text or not, and never hands them to the text. The
// find bar keeps the focus through Replace All, and one Ctrl+Z back in the text undoes it.

#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/composer_routes.h"
#include "tests/e2e/service_session.h"

namespace qv::e2e {
namespace {

using namespace std::chrono_literals;

// What a keyboard user can reach in the page, in its order: what takes the focus (not disabled,
// not taken out of the order, drawn). `window.__qvControls()` once `open_with_caret_in_text` ran.
constexpr const char* kControls =
    "window.__qvControls = () => [...document.querySelectorAll("
    "'a[href], button, input, select, textarea, [tabindex], [contenteditable=\"true\"]')]"
    ".filter((e) => !e.disabled && e.tabIndex >= 0 && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden');";

// What holds the focus, as a user would name it.
constexpr const char* kFocusName =
    "const e = document.activeElement;"
    "if (!e || e === document.body) return 'the page';"
    "if (e.matches('.composer-doc')) return 'the text';"
    "if (e.matches('.cw-desk')) return 'the desk';"
    "const region = e.closest('[role=toolbar]') ? 'toolbar' : e.closest('.cw-panels') ? 'panels' : 'window';"
    "return region + ': ' + (e.getAttribute('aria-label') ?? e.textContent.trim());";

class ComposerKeyboardTest : public ServiceSessionTest {
 protected:
  // The document's one paragraph, its text as the tests find it again.
  static constexpr const char* kLine = "A paragraph written by keyboard alone.";

  // Opens the document in its own window with the caret at the end of its paragraph, the text
  // holding the focus.
  void open_with_caret_in_text() {
    const std::string id = composer.add_document("Motion to Compel", "QUORVANE", paragraph_doc(kLine));
    sign_in();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(open_document(id));
    ASSERT_TRUE(program->eventually("return document.querySelector('.composer-doc')?.getAttribute('contenteditable') === 'true';",
                                    Json::array(), 20s));
    program->focus_window();
    program->execute(kControls);
    put_caret_at_end();
  }

  void put_caret_at_end() {
    program->execute(
        "const e = document.querySelector('.cw-window .composer-doc'); e.focus();"
        "const range = document.createRange(); range.selectNodeContents(e.querySelector('p')); range.collapse(false);"
        "getSelection().removeAllRanges(); getSelection().addRange(range);");
    ASSERT_TRUE(program->eventually("return document.querySelector('.composer-doc').editor.isFocused;"));
  }

  std::string focus_name() { return program->execute(kFocusName).get<std::string>(); }

  // Waits until the focus is on `name`; the name it is on otherwise.
  std::string focus_comes_to(const std::string& name) {
    program->eventually(std::string("return (() => {") + kFocusName + "})() === arguments[0];", Json::array({name}), 10s);
    return focus_name();
  }

  int focus_index() { return program->execute("return window.__qvControls().indexOf(document.activeElement);").get<int>(); }

  std::string indent() {
    return program->execute("return document.querySelector('.cw-window .composer-doc p').getAttribute('data-indent') ?? '0';")
        .get<std::string>();
  }

  ComposerService composer{service};
};

TEST_F(ComposerKeyboardTest, TabIndentsAndEscapeThenTabLeavesTheTextEitherWay) {
  open_with_caret_in_text();
  ASSERT_FALSE(HasFatalFailure());

  // Tab belongs to the text: it indents, and the focus stays.
  program->press("Tab");
  EXPECT_TRUE(program->eventually("return document.querySelector('.cw-window .composer-doc p').getAttribute('data-indent') === '1';"))
      << "the indent is " << indent();
  EXPECT_EQ(focus_name(), "the text");
  // The text's place among the controls once the change has turned Undo on.
  ASSERT_TRUE(program->eventually("return !document.querySelector('[role=toolbar] button[aria-label=Undo]').disabled;"));
  const int text = focus_index();
  ASSERT_GT(text, 0);

  // Escape, then Tab: the next control of the page, the text's paragraph as it was.
  program->press("Escape Tab");
  EXPECT_TRUE(program->eventually("return window.__qvControls().indexOf(document.activeElement) === arguments[0];",
                                  Json::array({text + 1})))
      << "the focus is on " << focus_name();
  EXPECT_NE(focus_name(), "the text");
  EXPECT_EQ(indent(), "1");

  // Shift+Tab comes back, and Escape, then Shift+Tab, goes on to the desk before the text.
  program->press("shift+Tab");
  EXPECT_EQ(focus_comes_to("the text"), "the text");
  program->press("Escape shift+Tab");
  EXPECT_EQ(focus_comes_to("the desk"), "the desk");
  EXPECT_EQ(indent(), "1");
  EXPECT_EQ(program->execute("return document.querySelector('.cw-window .composer-doc p').textContent;"), kLine);

  // F6 goes from the desk to the panels, then to the toolbar, and back to the desk; Shift+F6
  // goes the other way.
  for (const auto& [keys, name] : std::vector<std::pair<std::string, std::string>>{{"F6", "panels: Review"},
                                                                                   {"F6", "toolbar: Undo"},
                                                                                   {"F6", "the desk"},
                                                                                   {"shift+F6", "toolbar: Undo"}}) {
    program->press(keys);
    EXPECT_EQ(focus_comes_to(name), name) << keys;
  }
}

TEST_F(ComposerKeyboardTest, TheFindBarKeepsTheFocusThroughReplaceAllAndOneUndoTakesItBack) {
  open_with_caret_in_text();
  ASSERT_FALSE(HasFatalFailure());
  program->press("ctrl+f");
  ASSERT_TRUE(program->eventually("return document.activeElement?.getAttribute('aria-label') === 'Find';"));
  program->press("k e y b o a r d");
  ASSERT_TRUE(program->eventually("return document.querySelector('.composer-find-count')?.textContent === '0 of 1';"));
  // Tab by Previous and Next to "Replace with", then by Replace to Replace All.
  program->press("Tab Tab Tab");
  ASSERT_TRUE(program->eventually("return document.activeElement?.getAttribute('aria-label') === 'Replace with';"))
      << "the focus is on " << focus_name();
  program->press("h a n d");
  program->press("Tab Tab");
  ASSERT_TRUE(program->eventually("return document.activeElement?.textContent === 'Replace All';")) << "the focus is on " << focus_name();
  program->press("Return");
  const std::string replaced = std::string(kLine).replace(std::string(kLine).find("keyboard"), 8, "hand");
  EXPECT_TRUE(program->eventually("return document.querySelector('.cw-window .composer-doc p').textContent === arguments[0];",
                                  Json::array({replaced})));
  EXPECT_TRUE(program->eventually("return document.activeElement?.getAttribute('aria-label') === 'Replace with';"))
      << "the focus is on " << focus_name();

  program->press("Escape");
  EXPECT_TRUE(program->eventually("return !document.querySelector('.composer-findbar');"));
  EXPECT_EQ(focus_comes_to("the text"), "the text");
  program->press("ctrl+z");
  EXPECT_TRUE(program->eventually("return document.querySelector('.cw-window .composer-doc p').textContent === arguments[0];",
                                  Json::array({kLine})))
      << program->execute("return document.querySelector('.cw-window .composer-doc p').textContent;");
}

TEST_F(ComposerKeyboardTest, TheDeskScrollsWithItsOwnKeysASelectionLeftInTheText) {
  open_with_caret_in_text();
  ASSERT_FALSE(HasFatalFailure());
  // The last word selected.
  program->execute(
      "const text = document.querySelector('.cw-window .composer-doc p').firstChild;"
      "const range = document.createRange(); range.setStart(text, text.length - 'alone.'.length); range.setEnd(text, text.length);"
      "getSelection().removeAllRanges(); getSelection().addRange(range);");
  ASSERT_TRUE(program->eventually("return getSelection().toString() === 'alone.';"));
  // The desk takes the focus as a press on it gives it (the keys' way there is the test above).
  program->execute("document.querySelector('.cw-desk').focus();");
  ASSERT_EQ(focus_comes_to("the desk"), "the desk");
  const std::string place =
      "const desk = document.querySelector('.cw-desk');"
      "const paper = desk.querySelector('.cw-paper-frame').getBoundingClientRect();"
      "return {left: desk.scrollLeft, top: desk.scrollTop, maxLeft: desk.scrollWidth - desk.clientWidth,"
      " maxTop: desk.scrollHeight - desk.clientHeight,"
      " paperRightInSight: paper.right <= desk.getBoundingClientRect().left + desk.clientWidth + 0.5};";
  const Json start = program->execute(place);
  ASSERT_GT(start["maxLeft"].get<double>(), 0) << start;
  ASSERT_GT(start["maxTop"].get<double>(), 0) << start;

  // Right, one press at a time, brings the paper's far edge into sight.
  bool reached = false;
  for (int i = 0; i < 40 && !reached; ++i) {
    program->press("Right");
    reached = program->eventually(
        "const desk = document.querySelector('.cw-desk'); return desk.scrollLeft >= desk.scrollWidth - desk.clientWidth - 1;",
        Json::array(), 300ms);
    ASSERT_EQ(focus_name(), "the desk") << "after " << i + 1 << " presses of Right";
  }
  EXPECT_TRUE(reached) << program->execute(place);
  EXPECT_EQ(program->execute(place)["paperRightInSight"], true) << program->execute(place);

  struct Press {
    std::string keys;
    std::string reached;
  };
  for (const Press& press : {Press{"End", "desk.scrollTop >= desk.scrollHeight - desk.clientHeight - 1"},
                             Press{"Home", "desk.scrollTop === 0"},
                             Press{"Next", "desk.scrollTop > 100"},
                             Press{"Prior", "desk.scrollTop === 0"},
                             Press{"Down", "desk.scrollTop > 0"},
                             Press{"Left", "desk.scrollLeft < desk.scrollWidth - desk.clientWidth - 1"}}) {
    program->press(press.keys);
    EXPECT_TRUE(program->eventually("const desk = document.querySelector('.cw-desk'); return " + press.reached + ";"))
        << press.keys << ": " << program->execute(place);
    EXPECT_EQ(focus_name(), "the desk") << press.keys;
  }
  // The keys were the desk's: the text and its selection are as they were.
  EXPECT_EQ(program->execute("return document.querySelector('.cw-window .composer-doc p').textContent;"), kLine);
  EXPECT_EQ(program->execute("return getSelection().toString();"), "alone.");
}

}  // namespace
}  // namespace qv::e2e
