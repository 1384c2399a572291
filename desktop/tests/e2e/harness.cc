#include "tests/e2e/harness.h"

#include <openssl/evp.h>

#include <httplib.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "shell/testing/private_session.h"

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path unique_root() {
  std::random_device device;
  fs::path root = fs::temp_directory_path() / ("qv-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(device()));
  fs::create_directories(root);
  return root;
}

}  // namespace

std::unique_ptr<VirtualDisplay> VirtualDisplay::start() {
  int fds[2];
  if (::pipe(fds) != 0) return nullptr;
  auto display = std::unique_ptr<VirtualDisplay>(new VirtualDisplay());
  display->server_ = ChildProcess::start({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                          "1600x1000x24", "-nolisten", "tcp", "-noreset"},
                                         {}, fds[1]);
  ::close(fds[1]);
  std::string number;
  pollfd wait{fds[0], POLLIN, 0};
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (::poll(&wait, 1, 200) <= 0) continue;
    char buffer[16];
    ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<std::size_t>(n));
    if (number.find('\n') != std::string::npos) break;
  }
  ::close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) return nullptr;
  display->name_ = ":" + number;
  return display;
}

std::unique_ptr<Program> Program::start(ProgramOptions options) {
  auto program = launch(options);
  if (!program) return nullptr;
  program->wait_for_page();
  return program;
}

std::unique_ptr<Program> Program::launch(const ProgramOptions& options) {
  auto program = std::unique_ptr<Program>(new Program());
  program->display_ = VirtualDisplay::start();
  if (!program->display_) {
    ADD_FAILURE() << "Xvfb did not start";
    return nullptr;
  }
  program->root_ = unique_root();
  program->home_ = program->root_ / "home";
  program->temp_ = program->root_ / "tmp";
  fs::create_directories(program->home_);
  fs::create_directories(program->temp_);

  std::map<std::string, std::string> env = options.env;
  env["DISPLAY"] = program->display_->name();
  env["HOME"] = program->home_.string();
  env["TMPDIR"] = program->temp_.string();
  env["XDG_DATA_HOME"] = (program->home_ / ".local/share").string();
  env["XDG_CACHE_HOME"] = (program->home_ / ".cache").string();
  env["XDG_CONFIG_HOME"] = (program->home_ / ".config").string();
  // The file dialogs keep their settings in memory: the test's bus has no settings service.
  env["GSETTINGS_BACKEND"] = "memory";
  env["XDG_RUNTIME_DIR"] = program->root_.string();
  // A session bus of the test's own: nothing is started on demand and nothing outlives the test.
  if (testing::PrivateSession::get().bus_ready()) {
    env["DBUS_SESSION_BUS_ADDRESS"] = testing::PrivateSession::get().address();
    // The program's file dialogs go to the test's file chooser, which the test answers.
    if (options.answers_file_dialogs) program->portal_ = FileChooserPortal::start(testing::PrivateSession::get().address());
    // That setting also sends GIO's proxy lookups and network and memory watchers to the portal,
    // which the stand-in does not offer: they keep the ones the program uses outside a sandbox.
    if (program->portal_) {
      env["GTK_USE_PORTAL"] = "1";
      env["GIO_USE_PROXY_RESOLVER"] = "libproxy";
      env["GIO_USE_NETWORK_MONITOR"] = "netlink";
      env["GIO_USE_MEMORY_MONITOR"] = "dbus";
      env["GIO_USE_POWER_PROFILE_MONITOR"] = "dbus";
    }
  }
  // The launch's update check goes to a loopback port where nothing listens, unless the test
  // points it elsewhere: no test looks up a name beyond loopback.
  env.emplace("QV_UPDATE_ENDPOINT", "http://127.0.0.1:" + std::to_string(free_loopback_port()) + "/desktop/latest.json");
  env.emplace("GDK_BACKEND", "x11");
  env.emplace("NO_AT_BRIDGE", "1");
  env.emplace("WEBKIT_DISABLE_COMPOSITING_MODE", "1");

  // The program's standard error goes to the test's as before, and to a file the test can read.
  std::map<std::string, std::string> program_env = env;
  const std::string inspector = "127.0.0.1:" + std::to_string(free_loopback_port());
  program_env["WEBKIT_INSPECTOR_SERVER"] = inspector;
  program_env["QV_E2E_PROGRAM_LOG"] = (program->root_ / "program.log").string();
  std::vector<std::string> argv = {"/bin/bash", "-c", R"(exec "$0" "$@" 2> >(exec tee -a "$QV_E2E_PROGRAM_LOG" >&2))",
                                   QV_PROGRAM_PATH, "--automation"};
  for (const auto& a : options.args) argv.push_back(a);
  program->program_ = ChildProcess::start(argv, program_env);

  for (int attempt = 0; attempt < 3 && program->session_.empty() && program->program_.running(); ++attempt) {
    program->port_ = free_loopback_port();
    program->driver_ = ChildProcess::start({"/usr/bin/WebKitWebDriver", "--port=" + std::to_string(program->port_),
                                            "--host=127.0.0.1", "--target=" + inspector},
                                           env);
    program->open_session(60s);
  }
  if (program->session_.empty()) {
    ADD_FAILURE() << "WebKitWebDriver gave no session" << (program->program_.running() ? "" : ": the program ended");
    return nullptr;
  }
  return program;
}

bool Program::open_session(std::chrono::milliseconds limit) {
  // The program answers once its main loop runs; until then the driver cannot reach it.
  const Json capabilities = {{"capabilities", {{"alwaysMatch", Json::object()}}}};
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(60, 0);
  std::string last;
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline && program_.running() && driver_.running()) {
    auto reply = client.Post("/session", capabilities.dump(), "application/json");
    if (reply) {
      Json body = Json::parse(reply->body, nullptr, false);
      if (body.is_object() && body["value"].is_object() && body["value"].contains("sessionId")) {
        session_ = body["value"]["sessionId"].get<std::string>();
        return true;
      }
      last = reply->body;
    }
    std::this_thread::sleep_for(200ms);
  }
  if (!last.empty()) std::cerr << "no WebDriver session: " << last << "\n";
  return false;
}

bool Program::resume_session() {
  session_.clear();
  if (!open_session(60s)) return false;
  if (driven_url_.empty()) return true;
  // A new session starts on the cases window; the test goes on where it was.
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    for (const std::string& handle : window_handles()) {
      command("POST", "/window", {{"handle", handle}});
      if (current_url() == driven_url_) return true;
    }
    std::this_thread::sleep_for(100ms);
  }
  std::cerr << "the window at " << driven_url_ << " is gone; the test goes on in the cases window\n";
  driven_url_.clear();
  for (const std::string& handle : window_handles()) {
    command("POST", "/window", {{"handle", handle}});
    if (current_url() == "quorvane://localhost/index.html") break;
  }
  return true;
}

Program::~Program() {
  if (!session_.empty()) {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(10, 0);
    client.Delete("/session/" + session_);
  }
  driver_.stop();
  program_.stop();
  display_.reset();
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::expected<Json, std::string> Program::reply_to(const std::string& method, const std::string& path,
                                                    const Json& body) {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(120, 0);
  std::string url = "/session/" + session_ + path;
  httplib::Result reply = method == "GET"      ? client.Get(url)
                          : method == "DELETE" ? client.Delete(url)
                                               : client.Post(url, body.dump(), "application/json");
  if (!reply) return std::unexpected(method + " " + path + ": no answer from WebKitWebDriver");
  if (reply->status != 200) return std::unexpected(method + " " + path + ": " + reply->body);
  Json parsed = Json::parse(reply->body, nullptr, false);
  return parsed.is_object() ? parsed["value"] : Json();
}

Json Program::command(const std::string& method, const std::string& path, const Json& body) {
  auto reply = reply_to(method, path, body);
  if (!reply) {
    ADD_FAILURE() << reply.error();
    return Json();
  }
  return *reply;
}

Json Program::execute(const std::string& script, const Json& args) {
  return command("POST", "/execute/sync", {{"script", script}, {"args", args}});
}

Json Program::execute_async(const std::string& script, const Json& args) {
  return command("POST", "/execute/async", {{"script", script}, {"args", args}});
}

Json Program::invoke(const std::string& name, const Json& args) {
  return execute_async(
      "const done = arguments[arguments.length - 1];"
      "window.__QUORVANE_INTERNALS__.invoke(arguments[0], arguments[1])"
      "  .then((value) => done({ok: true, value: value === undefined ? null : value}),"
      "        (value) => done({ok: false, value}));",
      Json::array({name, args}));
}

std::vector<std::string> Program::window_handles() {
  Json handles = command("GET", "/window/handles");
  return handles.is_array() ? handles.get<std::vector<std::string>>() : std::vector<std::string>{};
}

void Program::switch_to(const std::string& handle) {
  command("POST", "/window", {{"handle", handle}});
  driven_url_ = current_url();
}

std::string Program::current_handle() {
  Json handle = command("GET", "/window");
  return handle.is_string() ? handle.get<std::string>() : "";
}

std::string Program::current_url() {
  Json url = command("GET", "/url");
  return url.is_string() ? url.get<std::string>() : "";
}

std::optional<std::string> Program::wait_for_window(const std::string& url_suffix) {
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (auto handle = window_at(url_suffix)) return handle;
    std::this_thread::sleep_for(100ms);
  }
  return std::nullopt;
}

std::optional<std::string> Program::window_at(const std::string& url_suffix) {
  std::string original = current_handle();
  auto look_at = [&](const std::string& handle) { command("POST", "/window", {{"handle", handle}}); };
  std::optional<std::string> found;
  for (const std::string& handle : window_handles()) {
    look_at(handle);
    if (current_url().ends_with(url_suffix)) {
      found = handle;
      break;
    }
  }
  look_at(original);
  return found;
}

Program::PageLoad Program::load_page() {
  auto deadline = std::chrono::steady_clock::now() + 20s;
  std::string last;
  while (std::chrono::steady_clock::now() < deadline) {
    auto ready = reply_to("POST", "/execute/sync",
                          {{"script", "return document.readyState === 'complete' && !!window.__QUORVANE_INTERNALS__;"},
                           {"args", Json::array()}});
    if (ready && ready->is_boolean() && ready->get<bool>()) return {PageLoad::Outcome::loaded, ""};
    if (!ready) {
      last = ready.error();
      if (last.find("invalid session id") != std::string::npos) return {PageLoad::Outcome::session_lost, last};
    }
    std::this_thread::sleep_for(50ms);
  }
  return {PageLoad::Outcome::timed_out, last};
}

void Program::wait_for_page() {
  // A page lost at start (the program's web process ended under load) or on purpose is loaded
  // again by the program itself; only a program that does not bring it back fails the test.
  constexpr int kResumes = 3;
  for (int resumed = 0;; ++resumed) {
    PageLoad load = load_page();
    if (load.outcome == PageLoad::Outcome::loaded) return;
    if (load.outcome == PageLoad::Outcome::session_lost && resumed < kResumes && program_.running()) {
      std::cerr << "the page of the window at " << (driven_url_.empty() ? "the start" : driven_url_)
                << " was lost (" << load.last_error << "); waiting for the program to load it again\n";
      if (resume_session()) continue;
    }
    ADD_FAILURE() << "the page did not load: " << load.last_error
                  << (program_.running() ? "" : " (the program has ended)");
    return;
  }
}

std::vector<pid_t> Program::web_processes() const {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string stat = read_file(entry.path() / "stat");
    auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 1));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    std::string comm = stat.substr(stat.find('(') + 1, close - stat.find('(') - 1);
    if (parent == program_.pid() && state != "Z" && comm.starts_with("WebKitWebProces")) found.push_back(std::stoi(name));
  }
  return found;
}

namespace {

long resident_kib(pid_t pid) {
  std::istringstream status(read_file("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace

pid_t Program::page_process() {
  constexpr long kBallastMib = 384;
  std::map<pid_t, long> before;
  for (pid_t pid : web_processes()) before[pid] = resident_kib(pid);
  execute("window.__qvBallast = new Uint8Array(arguments[0] * 1024 * 1024).fill(7); return true;",
          Json::array({kBallastMib}));
  for (const auto& [pid, kib] : before) {
    if (resident_kib(pid) - kib > kBallastMib * 1024 * 3 / 4) return pid;
  }
  return 0;
}

std::string Program::program_log() const { return read_file(root_ / "program.log"); }

bool Program::shows_native_window(const std::string& title) const {
  std::string command = "DISPLAY=" + display() + " xdotool search --onlyvisible --name '^" + title + "$' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

void Program::press_in_native_window(const std::string& title, const std::string& keys) {
  // Focus first, then keys from the keyboard as a person types them: keys sent to the window
  // itself would fail halfway when they close it.
  std::string focus = "DISPLAY=" + display() + " xdotool search --onlyvisible --name '^" + title + "$' windowfocus --sync";
  EXPECT_EQ(std::system(focus.c_str()), 0) << focus;
  press(keys);
}

bool Program::eventually(const std::string& probe, const Json& args, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    Json value = execute(probe, args);
    if (value.is_boolean() && value.get<bool>()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

// WebDriver's own key for an element reference.
constexpr const char* kElementKey = "element-6066-11e4-a52e-4f735466cecf";

std::string Program::find(const std::string& selector) {
  Json query = {{"using", selector.starts_with("/") ? "xpath" : "css selector"}, {"value", selector}};
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    Json found = command("POST", "/elements", query);
    if (found.is_array() && !found.empty() && found[0].contains(kElementKey)) return found[0][kElementKey];
    std::this_thread::sleep_for(100ms);
  }
  ADD_FAILURE() << "nothing on the page matches " << selector;
  return "";
}

Json Program::reference(const std::string& element) { return {{kElementKey, element}}; }

void Program::click(const std::string& element) {
  if (!element.empty()) command("POST", "/element/" + element + "/click");
}

void Program::click_closing_window(const std::string& element) {
  if (element.empty()) return;
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(120, 0);
  httplib::Result reply = client.Post("/session/" + session_ + "/element/" + element + "/click", "{}", "application/json");
  if (!reply) {
    ADD_FAILURE() << "click: no answer from WebKitWebDriver";
    return;
  }
  if (reply->status == 200) return;
  Json error = Json::parse(reply->body, nullptr, false);
  std::string kind = error.is_object() ? error["value"].value("error", "") : "";
  if (kind != "no such window") ADD_FAILURE() << "click: " << reply->body;
}

void Program::double_click(const std::string& element) {
  if (element.empty()) return;
  Json down = {{"type", "pointerDown"}, {"button", 0}};
  Json up = {{"type", "pointerUp"}, {"button", 0}};
  Json pointer = {{"type", "pointer"},
                  {"id", "mouse"},
                  {"parameters", {{"pointerType", "mouse"}}},
                  {"actions", Json::array({{{"type", "pointerMove"}, {"origin", reference(element)}, {"x", 0}, {"y", 0}},
                                           down, up, down, up})}};
  command("POST", "/actions", {{"actions", Json::array({pointer})}});
  command("DELETE", "/actions");
}

void Program::type(const std::string& element, const std::string& text) {
  if (!element.empty()) command("POST", "/element/" + element + "/value", {{"text", text}});
}

void Program::focus_window() {
  EXPECT_EQ(invoke("plugin:window|set_focus")["ok"], true);
  EXPECT_TRUE(eventually("return document.hasFocus();")) << "the window did not get the focus";
}

void Program::press(const std::string& keys) {
  std::string command = "DISPLAY=" + display() + " xdotool key " + keys;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

void Program::record_event_members(const std::string& event) {
  execute(
      "const seen = (window.__qvMembers ??= {});"
      "if (seen[arguments[0]]) return;"
      "const lists = (seen[arguments[0]] = []);"
      "window.__QUORVANE_INTERNALS__.listen(arguments[0], ({payload}) => {"
      "  if (!payload || typeof payload !== 'object') return;"
      "  const keys = Object.keys(payload);"
      "  if (!lists.some((list) => list.join() === keys.join())) lists.push(keys);"
      "});",
      Json::array({event}));
}

std::vector<std::vector<std::string>> Program::event_members(const std::string& event) {
  Json lists = execute("return window.__qvMembers?.[arguments[0]] ?? [];", Json::array({event}));
  return lists.is_array() ? lists.get<std::vector<std::vector<std::string>>>() : std::vector<std::vector<std::string>>{};
}

std::optional<FileChooserPortal::Request> Program::answer_file_dialog(const std::string& title,
                                                                     const std::filesystem::path& path,
                                                                     std::chrono::milliseconds limit) {
  if (!portal_) {
    ADD_FAILURE() << "no file chooser of the test's own: start the program with answers_file_dialogs";
    return std::nullopt;
  }
  return portal_->answer(title, path, limit);
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

bool until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

std::string sha256_hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace qv::e2e
