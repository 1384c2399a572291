// One save of a 100-page firm-drive draft in the program's composer window: a keystroke, a
// pause, then Ctrl+S, timed in the page from that key to the status bar saying "Saved"
// (serialise, fingerprint check, write, hash, PUT to the service, the view brought up to date).
// The reference is the same three round trips sent straight from the same page with the text and
// its digest ready: drive_fingerprint of a draft of the same size, drive_write of the same text
// and the same PUT through the same service call. It saves a twin document, so that its PUT does
// not move the revision the window builds on. Program and reference alternate round by round.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <map>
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
using qv::bench::Json;
using qv::e2e::ComposerService;
using qv::e2e::DesktopService;
using qv::e2e::read_file;
using qv::e2e::write_file;

constexpr int kRounds = 9;
constexpr int kWarmup = 2;
// An autosave follows a pause in typing: the keystroke's own work (its layout, the window's
// copy of the document 300 ms on) is over before the save starts, and the window's own timer
// (1,200 ms) has not yet fired.
constexpr int kQuietMs = 500;
constexpr const char* kWhat = "one autosave of a 100-page firm-drive draft in the program (median of 9)";

// About three double-spaced paragraphs a page, with a heading every twenty.
std::string long_draft() {
  const std::string sentence =
      "The carrier delivered the load four days after the agreed date, and the shipper recorded the delay in its "
      "dispatch log. ";
  std::string text = sentence + sentence + sentence + sentence;
  Json content = Json::array();
  for (int i = 0; i < 300; ++i) {
    if (i % 20 == 0) {
      content.push_back({{"type", "heading"},
                         {"attrs", {{"level", 2}, {"blockId", "bh" + std::to_string(i)}}},
                         {"content", {{{"type", "text"}, {"text", "PART " + std::to_string(i / 20 + 1)}}}}});
    }
    content.push_back({{"type", "paragraph"},
                       {"attrs", {{"blockId", "bp" + std::to_string(i)}, {"numbered", true}}},
                       {"content", {{{"type", "text"}, {"text", text}}}}});
  }
  return Json{{"type", "doc"}, {"content", content}}.dump();
}

// In the document window: one letter typed at the start of the first paragraph; once the status
// bar shows the change unsaved, Ctrl+S, and the time until it says "Saved".
constexpr const char* kProgramRound = R"(
  const done = arguments[arguments.length - 1];
  const status = document.querySelector('[data-status=save]');
  const editor = document.querySelector('.composer-doc');
  if (!status || !editor || !status.textContent.startsWith('Saved')) {
    done({ ms: -1, seen: [status ? status.textContent : 'no status bar'] });
    return;
  }
  const seen = [];
  let start = 0;
  let quiet = 0;
  let limit = 0;
  // Where the save's time goes, for the log: each status the bar shows, in milliseconds from
  // Ctrl+S, and the stretches over 8 ms in which the page's thread ran without a break (its own
  // work, as against waiting for the native side and the service).
  const times = [];
  const busy = [];
  let ticking = true;
  let last = 0;
  const tick = () => {
    const now = performance.now();
    if (start !== 0 && last !== 0 && now - last > 8) busy.push(Math.round(last - start) + '+' + Math.round(now - last));
    last = now;
    if (ticking) setTimeout(tick, 0);
  };
  const finish = (value) => {
    observer.disconnect();
    clearTimeout(quiet);
    clearTimeout(limit);
    ticking = false;
    done({ ...value, seen, times, busy });
  };
  const save = () => {
    if (status.textContent !== 'Unsaved changes') {
      finish({ ms: -1, early: true });
      return;
    }
    start = performance.now();
    last = 0;
    tick();
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 's', ctrlKey: true, bubbles: true, cancelable: true }));
  };
  const observer = new MutationObserver(() => {
    const text = status.textContent;
    if (seen[seen.length - 1] !== text) {
      seen.push(text);
      if (start !== 0) times.push(text + ' ' + Math.round(performance.now() - start));
    }
    if (quiet === 0 && text === 'Unsaved changes') {
      quiet = setTimeout(save, arguments[1]);
    } else if (start !== 0 && text.startsWith('Saved')) {
      finish({ ms: performance.now() - start });
    } else if (start === 0 && text === 'Saving…') {
      finish({ ms: -1, early: true });
    } else if (text === 'Changed elsewhere' || text === 'Not saved') {
      finish({ ms: -1 });
    }
  });
  observer.observe(status, { characterData: true, childList: true, subtree: true });
  limit = setTimeout(() => finish({ ms: -1 }), 20000);
  editor.focus();
  const first = editor.querySelector('p');
  const range = document.createRange();
  range.setStart(first.firstChild ?? first, 0);
  range.collapse(true);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  document.execCommand('insertText', false, arguments[0]);
)";

// The same page, the same commands, the text and its digest ready.
constexpr const char* kReferenceRound = R"(
  const done = arguments[arguments.length - 1];
  const [root, relativePath, text, path, body] = arguments;
  const invoke = window.__QUORVANE_INTERNALS__.invoke;
  const start = performance.now();
  (async () => {
    await invoke('drive_fingerprint', { root, relativePath });
    await invoke('drive_write', { root, relativePath, text });
    const answer = await invoke('api_request', { method: 'PUT', path, body });
    done({ ms: performance.now() - start, versionId: answer.versionId });
  })().catch((error) => done({ ms: -1, error: String(error?.message ?? JSON.stringify(error)) }));
)";

void measure(qv::bench::DrivenWindow& window, ComposerService& composer, const std::string& id, const std::string& twin,
             const fs::path& folder) {
  const fs::path draft = folder / "Composer" / (id + ".json");
  const std::string put_path = "/api/v1/matters/" + DesktopService::kHarlow.id + "/composer/" + twin;
  std::string base = std::to_string(composer.document(twin).revision);
  std::vector<double> ours, theirs;
  bool agree = true;
  std::size_t bytes = 0;
  int early = 0;
  const auto processes = window.program_processes();
  std::map<std::string, double> our_cpu, their_cpu;
  const double load = qv::bench::load_average();
  for (int round = 0; round < kWarmup + kRounds; ++round) {
    auto before = qv::bench::thread_times(processes);
    Json mine = window.execute_async(kProgramRound, Json::array({round % 2 == 0 ? "x" : "y", kQuietMs}));
    auto after = qv::bench::thread_times(processes);
    if (mine.is_object() && mine.value("early", false) && ++early <= 5) {
      // The window's own autosave came first (a slow moment): once it is done, the round again.
      if (!window.wait_for("return document.querySelector('[data-status=save]')?.textContent.startsWith('Saved') || null;", 20s)) {
        qv::bench::print_skipped(kWhat, "the window's own autosave did not end in \"Saved\"");
        return;
      }
      --round;
      continue;
    }
    if (!mine.is_object() || !mine["ms"].is_number() || mine["ms"].get<double>() < 0) {
      qv::bench::print_skipped(kWhat, "the program's save did not end in \"Saved\": " + mine.dump());
      return;
    }
    // What the window saved is what the reference sends: the draft's text and the PUT's body.
    const std::string text = read_file(draft);
    auto saves = composer.saves(id);
    if (saves.empty()) {
      qv::bench::print_skipped(kWhat, "the service received no save");
      return;
    }
    Json body = saves.back();
    agree = agree && body.value("contentSha256", "") == qv::e2e::sha256_hex(text) &&
            text.find(round % 2 == 0 ? "\"text\":\"x" : "\"text\":\"y") != std::string::npos;
    bytes = text.size();
    body["baseVersionId"] = base;
    // Whatever the save set off afterwards (the list's refresh, the notice) settles first.
    std::this_thread::sleep_for(300ms);

    auto reference_before = qv::bench::thread_times(processes);
    Json reference = window.execute_async(
        kReferenceRound, Json::array({folder.string(), "Composer/" + twin + ".json", text, put_path, body}));
    auto reference_after = qv::bench::thread_times(processes);
    if (!reference.is_object() || !reference["ms"].is_number() || reference["ms"].get<double>() < 0) {
      qv::bench::print_skipped(kWhat, "the reference's calls failed: " + reference.dump());
      return;
    }
    base = reference.value("versionId", base);
    std::this_thread::sleep_for(300ms);
    if (round < kWarmup) continue;
    qv::bench::add_used(our_cpu, before, after);
    qv::bench::add_used(their_cpu, reference_before, reference_after);
    ours.push_back(mine["ms"].get<double>());
    theirs.push_back(reference["ms"].get<double>());
    std::fprintf(stderr, "autosave round %d: quorvane %.0f ms (statuses %s; page's thread busy at+for %s), reference %.0f ms\n", round,
                 mine["ms"].get<double>(), mine["times"].dump().c_str(), mine["busy"].dump().c_str(),
                 reference["ms"].get<double>());
  }
  // The program's side also holds the typed letter that makes the change to save.
  std::fprintf(stderr, "%s: processor time, load average %.1f to %.1f: quorvane %s; reference %s\n", kWhat, load,
               qv::bench::load_average(), qv::bench::used_text(our_cpu, kRounds, "a save").c_str(),
               qv::bench::used_text(their_cpu, kRounds, "a save").c_str());
  char note[160];
  std::snprintf(note, sizeof note, "%.0f KiB draft; the service's fingerprints %s the files", bytes / 1024.0,
                agree ? "match" : "DO NOT MATCH");
  qv::bench::print_ratio(kWhat, {"quorvane", qv::bench::median(ours), "ms"},
                         {"the same three calls straight from the page", qv::bench::median(theirs), "ms"}, 1.5, note);
}

}  // namespace

int main() {
  if (!qv::testing::PrivateSession::get().start_keyring()) {
    qv::bench::print_skipped(kWhat, "no Secret Service to sign in with");
    return 0;
  }
  auto environment = qv::bench::Environment::start();
  if (!environment) {
    qv::bench::print_skipped(kWhat, "no display");
    return 0;
  }
  // The file dialogs keep their settings in memory; the update check finds nothing on loopback.
  environment->env["GSETTINGS_BACKEND"] = "memory";
  environment->env["QV_UPDATE_ENDPOINT"] =
      "http://127.0.0.1:" + std::to_string(qv::e2e::free_loopback_port()) + "/desktop/latest.json";

  DesktopService service;
  ComposerService composer(service);
  composer.set_draft_location("FIRM_DRIVE");
  const fs::path folder = environment->root / "Harlow case";
  const std::string id = composer.add_document("Brief", "FIRM_DRIVE", nullptr);
  const std::string twin = composer.add_document("Brief (reference)", "FIRM_DRIVE", nullptr);
  const std::string text = long_draft();
  write_file(folder / "Composer" / (id + ".json"), text);
  write_file(folder / "Composer" / (twin + ".json"), text);

  qv::e2e::FakeBrowser browser(environment->root / "home");
  auto window = qv::bench::DrivenWindow::start(*environment, QV_PROGRAM_PATH, {"--automation"});
  if (!window) {
    qv::bench::print_skipped(kWhat, "the program did not start");
    return 0;
  }
  if (std::string failed = qv::bench::sign_in(*window, service, browser); !failed.empty()) {
    qv::bench::print_skipped(kWhat, "sign-in: " + failed);
    return 0;
  }
  window->execute("localStorage.setItem(arguments[0], arguments[1]);",
                  Json::array({"qv.drive." + DesktopService::kHarlow.id, folder.string()}));
  Json opened = window->execute_async(
      "const done = arguments[arguments.length - 1];"
      "window.__QUORVANE_INTERNALS__.invoke('open_item', arguments[0]).then(() => done(true), (e) => done(String(e)));",
      Json::array({{{"matterId", DesktopService::kHarlow.id}, {"kind", "document"}, {"id", id}, {"title", "Brief"}}}));
  if (opened != true || !window->switch_to_window("kind=document&id=" + id, 20s) ||
      !window->wait_for("const e = document.querySelector('.composer-doc');"
                        "const s = document.querySelector('[data-status=save]');"
                        "return (!!e && e.getAttribute('contenteditable') === 'true' && !!s && s.textContent.startsWith('Saved')) || null;",
                        60s)) {
    qv::bench::print_skipped(kWhat, "the draft did not open for editing");
    return 0;
  }
  measure(*window, composer, id, twin, folder);
  return 0;
}
