#include "bench/shell/bench_support.h"

#include <httplib.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "context/asset_table.h"
#include "shell/testing/private_session.h"

namespace qv::bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

long field_kib(const std::string& text, const std::string& name) {
  std::size_t at = text.find("\n" + name + ":");
  if (at == std::string::npos) return 0;
  return std::strtol(text.c_str() + at + name.size() + 2, nullptr, 10);
}

}  // namespace

std::unique_ptr<Environment> Environment::start(Compositing compositing) {
  auto environment = std::make_unique<Environment>();
  environment->display = qv::e2e::VirtualDisplay::start();
  if (!environment->display) return nullptr;
  std::random_device device;
  environment->root = fs::temp_directory_path() / ("qv-bench-" + std::to_string(::getpid()) + "-" + std::to_string(device()));
  fs::path home = environment->root / "home";
  fs::create_directories(home);
  fs::create_directories(environment->root / "tmp");
  environment->env = {{"DISPLAY", environment->display->name()},
                      {"HOME", home.string()},
                      {"TMPDIR", (environment->root / "tmp").string()},
                      {"XDG_DATA_HOME", (home / ".local/share").string()},
                      {"XDG_CACHE_HOME", (home / ".cache").string()},
                      {"XDG_CONFIG_HOME", (home / ".config").string()},
                      {"XDG_RUNTIME_DIR", environment->root.string()},
                      {"GDK_BACKEND", "x11"},
                      {"NO_AT_BRIDGE", "1"}};
  if (compositing == Compositing::off) environment->env["WEBKIT_DISABLE_COMPOSITING_MODE"] = "1";
  if (qv::testing::PrivateSession::get().bus_ready()) {
    environment->env["DBUS_SESSION_BUS_ADDRESS"] = qv::testing::PrivateSession::get().address();
  }
  return environment;
}

Environment::~Environment() {
  display.reset();
  std::error_code ignored;
  if (!root.empty()) fs::remove_all(root, ignored);
}

std::unique_ptr<DrivenWindow> DrivenWindow::start(const Environment& environment, const std::string& binary,
                                                  const std::vector<std::string>& args) {
  auto window = std::unique_ptr<DrivenWindow>(new DrivenWindow());
  window->port_ = qv::e2e::free_loopback_port();
  window->driver_ = qv::e2e::ChildProcess::start(
      {"/usr/bin/WebKitWebDriver", "--port=" + std::to_string(window->port_), "--host=127.0.0.1"}, environment.env);
  Json capabilities = {
      {"capabilities",
       {{"alwaysMatch", {{"webkitgtk:browserOptions", {{"binary", binary}, {"args", Json(args)}}}}}}}};
  httplib::Client client("127.0.0.1", window->port_);
  client.set_read_timeout(60, 0);
  // The driver is ready before it answers at all; only then does the clock start.
  auto deadline = std::chrono::steady_clock::now() + 30s;
  while (std::chrono::steady_clock::now() < deadline && !client.Get("/status")) std::this_thread::sleep_for(20ms);
  window->requested_epoch_ms_ =
      std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
  auto reply = client.Post("/session", capabilities.dump(), "application/json");
  if (!reply) return nullptr;
  Json body = Json::parse(reply->body, nullptr, false);
  if (!body.is_object() || !body["value"].contains("sessionId")) {
    std::fprintf(stderr, "no WebDriver session for %s: %s\n", binary.c_str(), reply->body.c_str());
    return nullptr;
  }
  window->session_ = body["value"]["sessionId"].get<std::string>();
  return window;
}

DrivenWindow::~DrivenWindow() {
  if (!session_.empty()) {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(10, 0);
    client.Delete("/session/" + session_);
  }
  driver_.stop();
}

Json DrivenWindow::command(const std::string& method, const std::string& path, const Json& body) {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(600, 0);
  std::string url = "/session/" + session_ + path;
  httplib::Result reply = method == "GET"      ? client.Get(url)
                          : method == "DELETE" ? client.Delete(url)
                                               : client.Post(url, body.dump(), "application/json");
  if (!reply) return Json();
  Json parsed = Json::parse(reply->body, nullptr, false);
  if (reply->status != 200) {
    std::fprintf(stderr, "%s %s: %s\n", method.c_str(), path.c_str(), reply->body.substr(0, 400).c_str());
    return Json();
  }
  return parsed.is_object() ? parsed["value"] : Json();
}

Json DrivenWindow::execute(const std::string& script, const Json& args) {
  return command("POST", "/execute/sync", {{"script", script}, {"args", args}});
}

Json DrivenWindow::execute_async(const std::string& script, const Json& args) {
  return command("POST", "/execute/async", {{"script", script}, {"args", args}});
}

std::optional<Json> DrivenWindow::wait_for(const std::string& probe, std::chrono::milliseconds limit, const Json& args) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    Json value = execute(probe, args);
    if (!value.is_null()) return value;
    std::this_thread::sleep_for(20ms);
  }
  return std::nullopt;
}

bool DrivenWindow::switch_to_window(const std::string& suffix, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    Json handles = command("GET", "/window/handles");
    for (const Json& handle : handles.is_array() ? handles : Json::array()) {
      command("POST", "/window", {{"handle", handle}});
      Json url = command("GET", "/url");
      if (url.is_string() && url.get<std::string>().ends_with(suffix)) return true;
    }
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

std::vector<pid_t> DrivenWindow::program_processes() const { return descendants_of(driver_.pid()); }

std::vector<pid_t> descendants_of(pid_t parent) {
  std::multimap<pid_t, pid_t> children;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The command name is in brackets and may hold spaces; the parent follows the state.
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    char state;
    pid_t ppid = 0;
    rest >> state >> ppid;
    children.emplace(ppid, static_cast<pid_t>(std::stol(name)));
  }
  std::vector<pid_t> found;
  std::vector<pid_t> pending{parent};
  while (!pending.empty()) {
    pid_t next = pending.back();
    pending.pop_back();
    auto [from, to] = children.equal_range(next);
    for (auto it = from; it != to; ++it) {
      found.push_back(it->second);
      pending.push_back(it->second);
    }
  }
  return found;
}

Memory memory_of(const std::vector<pid_t>& processes) {
  Memory total;
  for (pid_t pid : processes) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string text = "\n" + std::string((std::istreambuf_iterator<char>(in)), {});
    total.private_dirty_kib += field_kib(text, "Private_Dirty");
    total.pss_kib += field_kib(text, "Pss");
  }
  return total;
}

std::string memory_breakdown(const std::vector<pid_t>& processes) {
  std::string text;
  for (pid_t pid : processes) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    long pss = memory_of({pid}).pss_kib;
    if (!text.empty()) text += ", ";
    text += name + " " + std::to_string(pss / 1024) + " MiB";
  }
  return text;
}

double cpu_seconds_of(const std::vector<pid_t>& processes) {
  double total = 0;
  for (pid_t pid : processes) {
    // The process's own CPU clock counts every thread, those that have ended included.
    clockid_t clock;
    timespec now{};
    if (::clock_getcpuclockid(pid, &clock) != 0 || ::clock_gettime(clock, &now) != 0) continue;
    total += static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  }
  return total;
}

std::size_t served_page_bytes() {
  std::size_t total = 0;
  for (const AssetEntry& entry : AssetTable::embedded().entries()) {
    bool loaded_by_page = entry.key == "/index.html" ||
                          (entry.key.starts_with("/assets/index-") &&
                           (entry.key.ends_with(".js") || entry.key.ends_with(".css")));
    if (loaded_by_page) total += AssetTable::embedded().lookup(entry.key).value_or("").size();
  }
  return total;
}

std::filesystem::path front_end_folder() { return QV_DIST_DIR; }

}  // namespace qv::bench
