// Typing in the program's own windows, run as users run it (WebKit compositing as it comes): a
// brief pasted from Word (web/bench/pages/composerWordBrief.mjs, the clipboard's HTML pasted
// through the editor's own paste path) in the case window's composer tab and in the document
// window, tracking on, against the same key into an empty document in a window of the same kind
// (another case's window for the tab). Keys are real key events sent to the window through the
// driver, one at a time with the page idle before each, the two sides in turn, and each is timed
// in the page as web/bench/bench.ts times a key: from the key event to the end of the task that
// made its change, then the next frame. Then keys as a held key repeats them, 30 a second, into
// the brief: how far the text falls behind. The log gets the processor time of the program's
// processes per key, thread by thread (WebKit's painting and compositing threads among them),
// which depends far less on the machine's load than the wall time does.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/bench_report.h"
#include "bench/shell/bench_signed_in.h"
#include "bench/shell/bench_support.h"
#include "bench/shell/bench_thread_time.h"
#include "shell/testing/private_session.h"
#include "tests/e2e/composer_routes.h"
#include "tests/e2e/fake_browser.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qv::bench::DrivenWindow;
using qv::bench::Json;
using qv::bench::add_used;
using qv::bench::load_average;
using qv::bench::thread_times;
using qv::e2e::ComposerService;
using qv::e2e::DesktopService;

constexpr int kWarmup = 3;
constexpr int kLagKeys = 90;
constexpr double kLagIntervalMs = 1000.0 / 30;
constexpr double kLagTargetMs = 150;
// About 113 pages in the federal format.
constexpr int kBriefSections = 16;

int rounds() {
  const char* value = std::getenv("QV_BENCH_ROUNDS");
  int n = value != nullptr ? std::atoi(value) : 0;
  return n > 0 ? n : 15;
}

double epoch_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The brief's generator as a script's body: the module with its exports as plain functions.
std::string brief_script() {
  std::ifstream in(QV_WORD_BRIEF);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  for (std::size_t at = 0; (at = text.find("export function", at)) != std::string::npos;) text.erase(at, 7);
  return text;
}

// One window of the program with a composer document open in it, as the driver sees it.
struct Place {
  std::string handle;
  std::string label;
};

void show(DrivenWindow& window, const Place& place) { window.command("POST", "/window", {{"handle", place.handle}}); }

std::optional<std::string> handle_of(DrivenWindow& window, const std::string& suffix) {
  if (!window.switch_to_window(suffix, 30s)) return std::nullopt;
  Json handle = window.command("GET", "/window");
  return handle.is_string() ? std::optional(handle.get<std::string>()) : std::nullopt;
}

// Runs a promise-returning expression on the page; a rejection comes back as {error}.
Json page_call(DrivenWindow& window, const std::string& call, const Json& args = Json::array()) {
  return window.execute_async(
      "const done = arguments[arguments.length - 1];"
      "Promise.resolve().then(() => " + call + ").then((value) => done({value: value ?? null}),"
      " (error) => done({error: String(error?.message ?? error)}));",
      args);
}

// The case window's Composer area, then the row menu's "Open in Tab" on the document titled
// arguments[0]; resolves once its text may be edited.
constexpr const char* kOpenInTab = R"(
  const until = async (probe, what) => {
    const deadline = performance.now() + 60000;
    for (;;) {
      const found = probe();
      if (found) return found;
      if (performance.now() > deadline) throw new Error('no ' + what);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  };
  (await until(() => document.querySelector(".nav-group[title='Work']"), 'Work group')).click();
  (await until(() => document.querySelector('.nav-entry .nav-label[title=Composer]')?.closest('.nav-entry'), 'Composer')).click();
  const cell = await until(() => [...document.querySelectorAll('.cm-list .grid-row')]
      .find((row) => row.textContent.includes(arguments[0]))?.querySelector('.grid-cell'), 'document row');
  const box = cell.getBoundingClientRect();
  const at = { bubbles: true, cancelable: true, button: 2, clientX: box.left + 20, clientY: box.top + 10 };
  cell.dispatchEvent(new MouseEvent('mousedown', at));
  cell.dispatchEvent(new MouseEvent('contextmenu', at));
  (await until(() => [...document.querySelectorAll('[role=menuitem]')]
      .find((item) => item.querySelector('span')?.textContent === 'Open in Tab'), 'Open in Tab')).click();
)";

// In the window's open document: the brief pasted over its text (arguments[0] true) or its text
// left empty, tracking turned on, the caret half way through, and the timing of keys set up on
// `window.__qvTyping` as web/bench/bench.ts times them. Resolves with the page count once every
// block has been drawn and the page count has settled.
constexpr const char* kPrepare = R"(
  const until = async (probe, what) => {
    const deadline = performance.now() + 120000;
    for (;;) {
      const found = probe();
      if (found) return found;
      if (performance.now() > deadline) throw new Error('no ' + what);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  };
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const dom = await until(() => document.querySelector('.cw-window .composer-doc[contenteditable="true"]'), 'editable text');
  const editor = await until(() => dom.editor, 'editor');
  const settled = () => until(() => dom.classList.contains('is-contained') && !dom.querySelector('.composer-measuring'), 'settled text');
  await settled();
  if (arguments[0]) {
    editor.commands.selectAll();
    const html = wordBrief(arguments[1]);
    const data = new DataTransfer();
    data.setData('text/html', html);
    data.setData('text/plain', wordBriefText(html));
    dom.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }
  (await until(() => document.querySelector('.cw-window button[aria-label="Track changes"]'), 'tracking button')).click();
  await until(() => document.querySelector('.cw-window button[aria-label="Stop tracking changes"]'), 'tracking');
  await settled();
  const paper = dom.closest('.cw-paper');
  let pages = Number(paper.dataset.pages);
  for (let steady = 0; steady < 5; ) {
    await frame();
    const now = Number(paper.dataset.pages);
    steady = now === pages ? steady + 1 : 0;
    pages = now;
  }
  const { doc } = editor.state;
  let caret = 1;
  doc.forEach((node, offset) => {
    if (caret === 1 && offset >= doc.content.size / 2 && node.type.name === 'paragraph' && node.textContent.length > 200) caret = offset + 100;
  });
  editor.chain().setTextSelection(caret).scrollIntoView().run();

  const frameStart = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  const drawn = () => new Promise((resolve) => setTimeout(resolve, 0));
  let armed = null;
  let shown = [];
  let stopLag = null;
  window.__qvTyping = {
    async arm() {
      let keyAt = null;
      const onKey = (event) => {
        if (keyAt !== null) return;
        const now = performance.now();
        keyAt = event.timeStamp > 0 && event.timeStamp <= now ? event.timeStamp : now;
      };
      armed = new Promise((resolve, reject) => {
        const off = () => {
          editor.off('update', onUpdate);
          window.removeEventListener('keydown', onKey, true);
        };
        const limit = setTimeout(() => { off(); reject(new Error('the key made no change')); }, 30000);
        const onUpdate = () => {
          off();
          clearTimeout(limit);
          setTimeout(async () => {
            const handled = performance.now() - (keyAt ?? performance.now());
            await frameStart();
            const start = performance.now();
            await drawn();
            resolve(handled + performance.now() - start);
          }, 0);
        };
        window.addEventListener('keydown', onKey, true);
        editor.on('update', onUpdate);
      });
      editor.view.focus();
      await frame();
      await frame();
    },
    time() {
      const pending = armed;
      armed = null;
      return pending ?? Promise.reject(new Error('no key is armed'));
    },
    async armLag() {
      shown = [];
      let made = 0;
      let waiting = false;
      const onUpdate = () => {
        made += 1;
        if (waiting) return;
        waiting = true;
        requestAnimationFrame(() => setTimeout(() => {
          waiting = false;
          const at = performance.timeOrigin + performance.now();
          while (shown.length < made) shown.push(at);
        }, 0));
      };
      editor.on('update', onUpdate);
      stopLag = () => editor.off('update', onUpdate);
      editor.view.focus();
      await frame();
      await frame();
    },
    async lagResult(sent) {
      const deadline = performance.now() + 30000;
      while (shown.length < sent.length && performance.now() < deadline) await frame();
      stopLag?.();
      if (shown.length < sent.length) throw new Error((sent.length - shown.length) + ' of the keys made no change');
      const lags = sent.map((at, i) => Math.max(0, shown[i] - at)).sort((a, b) => a - b);
      return { max: lags[lags.length - 1], median: lags[Math.floor(lags.length / 2)] };
    },
  };
  return pages;
)";

void press_key(DrivenWindow& window) {
  Json keys = {{"type", "key"},
               {"id", "keyboard"},
               {"actions", Json::array({{{"type", "keyDown"}, {"value", "a"}}, {{"type", "keyUp"}, {"value", "a"}}})}};
  window.command("POST", "/actions", {{"actions", Json::array({keys})}});
}

struct Side {
  std::vector<double> ms;
  std::map<std::string, double> cpu;  // seconds over the counted keys
};

std::string cpu_text(const Side& side, int keys) { return qv::bench::used_text(side.cpu, keys, "a key"); }

// One key at a time into either side, the sides in turn.
void time_keys(DrivenWindow& window, const std::string& what, const Place& run, const Place& reference) {
  Side ours, theirs;
  const auto processes = window.program_processes();
  const int counted = rounds();
  const double load = load_average();
  for (int round = -kWarmup; round < counted; ++round) {
    const bool run_first = round % 2 == 0;
    for (const Place* place : {run_first ? &run : &reference, run_first ? &reference : &run}) {
      show(window, *place);
      Json armed = page_call(window, "window.__qvTyping.arm()");
      if (!armed.contains("value")) return qv::bench::print_skipped(what, "not armed: " + armed.dump());
      auto before = thread_times(processes);
      press_key(window);
      Json timed = page_call(window, "window.__qvTyping.time()");
      if (!timed.contains("value") || !timed["value"].is_number()) return qv::bench::print_skipped(what, "no time: " + timed.dump());
      // The frame after the key's is drawn before the processor time is read again.
      window.execute_async("const done = arguments[0]; requestAnimationFrame(() => setTimeout(done, 0));");
      auto after = thread_times(processes);
      if (round < 0) continue;
      Side& side = place == &run ? ours : theirs;
      side.ms.push_back(timed["value"].get<double>());
      add_used(side.cpu, before, after);
    }
  }
  std::fprintf(stderr, "%s: processor time, load average %.1f to %.1f: quorvane %s; reference %s\n", what.c_str(), load,
               load_average(), cpu_text(ours, counted).c_str(), cpu_text(theirs, counted).c_str());
  qv::bench::print_ratio(what + " (median of " + std::to_string(counted) + ")", {"quorvane", qv::bench::median(ours.ms), "ms"},
                         {"the same key into an empty document there", qv::bench::median(theirs.ms), "ms"}, 1.5);
}

// Keys at a held key's pace into the brief, each sent at its time (or as soon as the one before
// it has gone, when that took longer), against when the page showed each.
void time_held_key(DrivenWindow& window, const std::string& what, const Place& place) {
  show(window, place);
  if (!page_call(window, "window.__qvTyping.armLag()").contains("value")) return qv::bench::print_skipped(what, "the case did not start");
  const auto processes = window.program_processes();
  auto before = thread_times(processes);
  const double load = load_average();
  Json sent = Json::array();
  const auto start = std::chrono::steady_clock::now();
  const auto interval = std::chrono::duration<double, std::milli>(kLagIntervalMs);
  for (int i = 0; i < kLagKeys; ++i) {
    std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval * i));
    sent.push_back(epoch_ms());
    press_key(window);
  }
  Json outcome = page_call(window, "window.__qvTyping.lagResult(arguments[0])", Json::array({sent}));
  if (!outcome.contains("value")) return qv::bench::print_skipped(what, outcome.value("error", "no result"));
  Side side;
  add_used(side.cpu, before, thread_times(processes));
  std::fprintf(stderr, "%s: processor time, load average %.1f to %.1f: %s\n", what.c_str(), load, load_average(),
               cpu_text(side, kLagKeys).c_str());
  const Json& lag = outcome["value"];
  std::printf("%s (%d keys): the text at most %s behind the last key (median %s; target ≤ %s)\n", what.c_str(), kLagKeys,
              qv::bench::format_value(lag.value("max", 0.0), "ms").c_str(),
              qv::bench::format_value(lag.value("median", 0.0), "ms").c_str(),
              qv::bench::format_value(kLagTargetMs, "ms").c_str());
  std::fflush(stdout);
}

// Opens the case's window from any window of the program and the document in a tab there.
std::optional<Place> open_in_case_tab(DrivenWindow& window, const DesktopService::Case& matter, const std::string& title) {
  Json opened = page_call(window, "window.__QUORVANE_INTERNALS__.invoke('open_case', arguments[0])",
                          Json::array({{{"matterId", matter.id}, {"title", matter.name}}}));
  if (!opened.contains("value")) return std::nullopt;
  auto handle = handle_of(window, "view=case&matter=" + matter.id);
  if (!handle) return std::nullopt;
  if (!window.wait_for("return !!document.querySelector('[role=tablist] [role=tab]') || null;", 30s)) return std::nullopt;
  if (!page_call(window, std::string("(async () => {") + kOpenInTab + "})()", Json::array({title})).contains("value")) return std::nullopt;
  return Place{*handle, matter.name};
}

std::optional<Place> open_in_window(DrivenWindow& window, const std::string& id, const std::string& title) {
  Json opened = page_call(window, "window.__QUORVANE_INTERNALS__.invoke('open_item', arguments[0])",
                          Json::array({{{"matterId", DesktopService::kHarlow.id}, {"kind", "document"}, {"id", id}, {"title", title}}}));
  if (!opened.contains("value")) return std::nullopt;
  auto handle = handle_of(window, "kind=document&id=" + id);
  if (!handle) return std::nullopt;
  return Place{*handle, title};
}

// The brief pasted into the place's document (or its text left empty): its page count, or the
// reason it could not be.
std::optional<int> prepare(DrivenWindow& window, const Place& place, bool brief, const std::string& generator, std::string& failed) {
  show(window, place);
  Json pages = page_call(window, "(async () => {" + generator + kPrepare + "})()", Json::array({brief, kBriefSections}));
  if (!pages.contains("value") || !pages["value"].is_number()) {
    failed = place.label + ": " + pages.dump();
    return std::nullopt;
  }
  return pages["value"].get<int>();
}

constexpr const char* kWhat = "composer key press in the program";

}  // namespace

int main() {
  if (!qv::testing::PrivateSession::get().start_keyring()) {
    qv::bench::print_skipped(kWhat, "no Secret Service to sign in with");
    return 0;
  }
  // As users run it: WebKit composites (in software where there is no graphics processor).
  auto environment = qv::bench::Environment::start(qv::bench::Compositing::as_users_run);
  if (!environment) {
    qv::bench::print_skipped(kWhat, "no display");
    return 0;
  }
  environment->env["GSETTINGS_BACKEND"] = "memory";
  environment->env["QV_UPDATE_ENDPOINT"] =
      "http://127.0.0.1:" + std::to_string(qv::e2e::free_loopback_port()) + "/desktop/latest.json";
  const std::string generator = brief_script();
  if (generator.find("function wordBrief") == std::string::npos) {
    qv::bench::print_skipped(kWhat, std::string("no brief at ") + QV_WORD_BRIEF);
    return 0;
  }

  DesktopService service;
  ComposerService harlow(service, DesktopService::kHarlow);
  ComposerService okafor(service, DesktopService::kOkafor);
  const Json empty = {{"type", "doc"}, {"content", {{{"type", "paragraph"}}}}};
  harlow.add_document("Brief", "QUORVANE", empty);
  okafor.add_document("Notes", "QUORVANE", empty);
  const std::string window_brief = harlow.add_document("Brief in its window", "QUORVANE", empty);
  const std::string window_empty = harlow.add_document("Notes in their window", "QUORVANE", empty);

  qv::e2e::FakeBrowser browser(environment->root / "home");
  auto window = DrivenWindow::start(*environment, QV_PROGRAM_PATH, {"--automation"});
  if (!window) {
    qv::bench::print_skipped(kWhat, "the program did not start");
    return 0;
  }
  // Pasting and drawing a long brief takes longer than the driver lets a script run by default.
  window->command("POST", "/timeouts", {{"script", 600000}});
  if (std::string failed = qv::bench::sign_in(*window, service, browser); !failed.empty()) {
    qv::bench::print_skipped(kWhat, "sign-in: " + failed);
    return 0;
  }
  auto case_brief = open_in_case_tab(*window, DesktopService::kHarlow, "Brief");
  auto case_empty = case_brief ? open_in_case_tab(*window, DesktopService::kOkafor, "Notes") : std::nullopt;
  auto item_brief = case_empty ? open_in_window(*window, window_brief, "Brief in its window") : std::nullopt;
  auto item_empty = item_brief ? open_in_window(*window, window_empty, "Notes in their window") : std::nullopt;
  if (!item_empty) {
    qv::bench::print_skipped(kWhat, "the documents did not open");
    return 0;
  }
  std::string failed;
  auto tab_pages = prepare(*window, *case_brief, true, generator, failed);
  auto item_pages = tab_pages ? prepare(*window, *item_brief, true, generator, failed) : std::nullopt;
  if (!item_pages || !prepare(*window, *case_empty, false, generator, failed) ||
      !prepare(*window, *item_empty, false, generator, failed)) {
    qv::bench::print_skipped(kWhat, "the documents were not made ready: " + failed);
    return 0;
  }

  const std::string tab = "in the program's case tab, a " + std::to_string(*tab_pages) + "-page brief pasted from Word";
  const std::string item = "in the program's document window, a " + std::to_string(*item_pages) + "-page brief pasted from Word";
  time_keys(*window, "composer key press " + tab + " with tracking, one key a frame", *case_brief, *case_empty);
  time_keys(*window, "composer key press " + item + " with tracking, one key a frame", *item_brief, *item_empty);
  time_held_key(*window, "composer typing, a held key (30 a second) " + tab, *case_brief);
  time_held_key(*window, "composer typing, a held key (30 a second) " + item, *item_brief);
  return 0;
}
