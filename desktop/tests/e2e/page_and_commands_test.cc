// The page as the program serves it, and the command bridge as the page meets it.
#include <chrono>

#include "tests/e2e/harness.h"

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using PageTest = ProgramTest;

TEST_F(PageTest, CasesWindowShowsTheEmbeddedPageUnderThePolicy) {
  EXPECT_EQ(program->current_url(), "quorvane://localhost/index.html");
  // The page's own module script ran.
  EXPECT_GT(program->execute("return document.getElementById('root').childElementCount;").get<int>(), 0);
  EXPECT_EQ(program->execute("return document.title;"), "Quorvane");
  // The configured inner size, below the menu bar.
  EXPECT_EQ(program->execute("return [window.innerWidth, window.innerHeight];"), Json::array({880, 600}));

  // An inline script and a request to another origin are both refused by the policy.
  Json refused = program->execute_async(R"(
    const done = arguments[arguments.length - 1];
    const violations = [];
    document.addEventListener('securitypolicyviolation', (e) => violations.push(e.effectiveDirective));
    window.__inlineRan = false;
    const script = document.createElement('script');
    script.textContent = 'window.__inlineRan = true;';
    document.body.appendChild(script);
    fetch('http://127.0.0.1:9/').then(() => 'reached', () => 'blocked').then((fetched) =>
      setTimeout(() => done({inlineRan: window.__inlineRan, fetched, violations}), 200));
  )");
  // The flag starts false and turns true only if the inline text runs. The fetch reports "blocked"
  // for every rejection, which a port with no listener would also give, so the violations checked
  // below are what tie both refusals to the policy.
  EXPECT_EQ(refused["inlineRan"], false);
  EXPECT_EQ(refused["fetched"], "blocked");
  // The page goes on collecting for 200 ms after the fetch settles, because the violation events
  // arrive apart from its promise. Each name is searched for, so neither their order nor further
  // violations matter.
  std::vector<std::string> violations = refused["violations"].get<std::vector<std::string>>();
  EXPECT_NE(std::find(violations.begin(), violations.end(), "script-src-elem"), violations.end());
  EXPECT_NE(std::find(violations.begin(), violations.end(), "connect-src"), violations.end());

  // Every address of the page serves the same document.
  Json other = program->execute_async(R"(
    const done = arguments[arguments.length - 1];
    Promise.all(['/', '/index.html?view=prefs&pane=ai', '/assets/missing-1234.js'].map((p) =>
      fetch(p).then((r) => r.text()))).then(done, (e) => done(String(e)));
  )");
  // If a fetch fails, the script hands back the error's text instead of an array; stopping here
  // shows that text and keeps the indexing below valid.
  ASSERT_TRUE(other.is_array()) << other;
  EXPECT_EQ(other[0], other[1]);
  // The third address names an asset that does not exist, so equality here means an unknown path
  // gets the document and not an error body.
  EXPECT_EQ(other[0], other[2]);
  // Three equal error bodies would pass the comparisons above; the root element shows that the
  // shared text is the page.
  EXPECT_NE(other[0].get<std::string>().find("<div id=\"root\">"), std::string::npos);
}

TEST_F(PageTest, UnknownCommandsAndMalformedArgumentsAreRefusedWithTheShellsTexts) {
  // Only the capital letter is wrong and both arguments are given, so the refusal shows that
  // command names are matched by case.
  Json unknown = program->invoke("Open_case", {{"matterId", "m"}, {"title", "t"}});
  EXPECT_EQ(unknown["ok"], false);
  EXPECT_EQ(unknown["value"], "command Open_case not found");

  // The title is left out. The checks look for the command's and the argument's names inside the
  // message, leaving the rest of its wording free.
  Json missing = program->invoke("open_case", {{"matterId", "m"}});
  EXPECT_EQ(missing["ok"], false);
  std::string text = missing["value"].get<std::string>();
  EXPECT_NE(text.find("open_case"), std::string::npos) << text;
  EXPECT_NE(text.find("`title`"), std::string::npos) << text;

  Json wrong_type = program->invoke("open_prefs", {{"pane", 7}});
  EXPECT_EQ(wrong_type["ok"], false);
  EXPECT_NE(wrong_type["value"].get<std::string>().find("`pane`"), std::string::npos) << wrong_type;

  // The typed array is made in the page, since JSON sent from the test has no such type. Both
  // outcomes go through done, so a refusal comes back as a value and does not leave the script
  // waiting.
  Json bytes = program->execute_async(R"(
    const done = arguments[arguments.length - 1];
    window.__QUORVANE_INTERNALS__.invoke('save_text_file', new Uint8Array([1, 2]))
      .then((v) => done({ok: true, v}), (e) => done({ok: false, e}));
  )");
  EXPECT_EQ(bytes["ok"], false);
  EXPECT_NE(bytes["e"].get<std::string>().find("bytes payload"), std::string::npos) << bytes;
}

TEST_F(PageTest, SaveCommandsWriteExactlyTheBytesSent) {
  fs::path folder = program->temp() / "saved";
  fs::create_directories(folder);
  fs::path text_file = folder / "brief.txt";
  // The text holds a two-byte letter, a three-byte dash and a CRLF, so a changed encoding or line
  // ending would show in the bytes read back.
  Json saved = program->invoke("save_text_file", {{"dest", text_file.string()}, {"text", "Zoë — v2\r\n"}});
  EXPECT_EQ(saved, (Json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(read_file(text_file), "Zo\xC3\xAB \xE2\x80\x94 v2\r\n");

  Json all_bytes = Json::array();
  std::string expected;
  // Every byte value appears once, from 0 to 255, including zero, the line-end bytes and those
  // above 127 that text handling could alter.
  for (int b = 0; b < 256; ++b) {
    all_bytes.push_back(b);
    expected.push_back(static_cast<char>(b));
  }
  fs::path bytes_file = folder / "export.docx";
  EXPECT_EQ(program->invoke("save_bytes_file", {{"dest", bytes_file.string()}, {"bytes", all_bytes}})["ok"], true);
  EXPECT_EQ(read_file(bytes_file), expected);

  // The parent folder does not exist. The save must fail with an error object, not a plain string
  // as for an unknown command, and must not create the folder.
  fs::path nowhere = folder / "missing" / "brief.txt";
  Json refused = program->invoke("save_text_file", {{"dest", nowhere.string()}, {"text", "x"}});
  EXPECT_EQ(refused["ok"], false);
  EXPECT_EQ(refused["value"]["code"], "file");
  EXPECT_EQ(refused["value"]["status"], 0);
  EXPECT_FALSE(fs::exists(folder / "missing"));

  // 300 does not fit in a byte, while the 1 before it does; a file left behind would mean that
  // writing began before the whole list was checked.
  Json too_big = program->invoke("save_bytes_file", {{"dest", (folder / "x.bin").string()}, {"bytes", {1, 300}}});
  EXPECT_EQ(too_big["ok"], false);
  EXPECT_FALSE(fs::exists(folder / "x.bin"));
}

TEST_F(PageTest, OpenCaseOpensTheCaseWindowAndHidesTheCasesWindow) {
  std::string main = program->current_handle();
  Json opened = program->invoke("open_case", {{"matterId", "Müller & Co"}, {"title", "Müller v Stone"}});
  ASSERT_EQ(opened["ok"], true) << opened;
  // The id is form-encoded in the address: "ü" becomes %C3%BC, each space a plus sign and "&" %26,
  // so the ampersand cannot end the matter parameter early.
  auto case_window = program->wait_for_window("index.html?view=case&matter=M%C3%BCller+%26+Co");
  ASSERT_TRUE(case_window.has_value());

  // Hidden, not gone: its page is still there.
  program->switch_to(main);
  EXPECT_TRUE(until([&] { return program->execute("return document.visibilityState;") == "hidden"; }, 5s));

  program->switch_to(*case_window);
  program->wait_for_page();
  // The label keeps only part of the id: "Müller & Co" loses the "ü", the spaces and the "&",
  // leaving "MllerCo".
  EXPECT_EQ(program->execute("return window.__QUORVANE_INTERNALS__.metadata.windowLabel;"), "case-MllerCo");
  EXPECT_EQ(program->execute("return document.title;"), "Quorvane");
  // The marker lives in this page's memory, so a reload or a replaced page would lose it.
  program->execute("window.__marker = 'first';");

  // Again, for the same id and for one that differs only in dropped characters: the same window.
  EXPECT_EQ(program->invoke("open_case", {{"matterId", "Müller & Co"}, {"title", "Again"}})["ok"], true);
  // Without its slash this id also gives "case-MllerCo", so it reaches the window already open.
  // The two windows counted next are the hidden cases window and this one.
  EXPECT_EQ(program->invoke("open_case", {{"matterId", "Mller/Co"}, {"title", "Other"}})["ok"], true);
  EXPECT_EQ(program->window_handles().size(), 2u);
  EXPECT_EQ(program->execute("return window.__marker;"), "first");
}

}  // namespace
}  // namespace qv::e2e
