/*
 * Gives the shell benchmarks an isolated desktop, windows driven through WebKitWebDriver, and
 * readings of what their processes use. An Environment supplies the display, folders and
 * variables; a DrivenWindow starts its own driver in it, asks that driver for a session with the
 * program, and sends later commands over loopback HTTP. The driver's process id is the root from
 * which the process list is gathered through /proc, and the memory and processor readings take
 * that list. An Environment has to outlive its windows, since they run on its display and in its
 * folders.
 */
#include "bench/shell/bench_support.h"

#include <httplib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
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
  // The newline before and the colon after keep "Pss" from matching "SwapPss:" or "Pss_Dirty:".
  // The text must therefore begin with a newline if its first line is to be found. Adding 2 steps
  // over both marks: "\nPss:  1234 kB" gives 1234, as strtol skips the spaces and stops at the
  // unit. A missing field counts as 0.
  std::size_t at = text.find("\n" + name + ":");
  if (at == std::string::npos) return 0;
  return std::strtol(text.c_str() + at + name.size() + 2, nullptr, 10);
}

}  // namespace

// Returns null when no display starts; nothing has been created on disk by then.
std::unique_ptr<Environment> Environment::start(Compositing compositing) {
  auto environment = std::make_unique<Environment>();
  environment->display = qv::e2e::VirtualDisplay::start();
  if (!environment->display) return nullptr;
  std::random_device device;
  // The process id and a random number keep runs at the same time from sharing a folder.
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
  // Without a ready private bus the address is left out of the variables, and the environment is
  // still returned.
  if (qv::testing::PrivateSession::get().bus_ready()) {
    environment->env["DBUS_SESSION_BUS_ADDRESS"] = qv::testing::PrivateSession::get().address();
  }
  return environment;
}

// The display goes first, so that its clients lose it before their folders are removed. The root
// is still empty when start gave up for want of a display, and the error code keeps a failed
// removal from throwing out of the destructor.
Environment::~Environment() {
  display.reset();
  std::error_code ignored;
  if (!root.empty()) fs::remove_all(root, ignored);
}

// Every early return destroys the half-built window: its session is still empty, so the destructor
// sends no request and just stops the driver.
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
  // The session request is answered after the program has been launched, so it needs far longer
  // than a status request.
  client.set_read_timeout(60, 0);
  // The driver is ready before it answers at all; only then does the clock start.
  auto deadline = std::chrono::steady_clock::now() + 30s;
  while (std::chrono::steady_clock::now() < deadline && !client.Get("/status")) std::this_thread::sleep_for(20ms);
  // Wall-clock time, because the page's paint times are also placed on the epoch and the two are
  // subtracted; a steady clock has another origin.
  window->requested_epoch_ms_ =
      std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
  auto reply = client.Post("/session", capabilities.dump(), "application/json");
  if (!reply) return nullptr;
  // With exceptions off, a malformed reply becomes a discarded value, which is no object and so
  // ends in the failure branch.
  Json body = Json::parse(reply->body, nullptr, false);
  if (!body.is_object() || !body["value"].contains("sessionId")) {
    std::fprintf(stderr, "no WebDriver session for %s: %s\n", binary.c_str(), reply->body.c_str());
    return nullptr;
  }
  window->session_ = body["value"]["sessionId"].get<std::string>();
  return window;
}

DrivenWindow::~DrivenWindow() {
  // The session is ended while the driver still runs, since the driver is what closes the program.
  // The ten-second limit keeps a hung program from holding up the benchmark for long.
  if (!session_.empty()) {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(10, 0);
    client.Delete("/session/" + session_);
  }
  driver_.stop();
}

// Sends one command within the session and unwraps the "value" of its reply. Null stands for no
// reply, a status other than 200, a reply that is no object, or a value that really is null;
// callers cannot tell these apart. The long read timeout leaves room for scripts that run whole
// batches of calls.
Json DrivenWindow::command(const std::string& method, const std::string& path, const Json& body) {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(600, 0);
  std::string url = "/session/" + session_ + path;
  // A method other than GET or DELETE goes out as a POST, and only a POST carries the body.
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

// The driver appends a callback as the script's last argument, and the result is what the script
// passes to it, not what it returns.
Json DrivenWindow::execute_async(const std::string& script, const Json& args) {
  return command("POST", "/execute/async", {{"script", script}, {"args", args}});
}

// Runs the probe until it gives something other than null. False counts as an answer, so a probe
// that tests a condition has to turn false into null, as with "|| null". A failed command also
// reads as null and is tried again. The limit is checked between probes, so a slow one can run
// past it.
std::optional<Json> DrivenWindow::wait_for(const std::string& probe, std::chrono::milliseconds limit, const Json& args) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    Json value = execute(probe, args);
    if (!value.is_null()) return value;
    std::this_thread::sleep_for(20ms);
  }
  return std::nullopt;
}

// The address can only be read from the current window, so each one is selected in turn and the
// match stays selected for later commands. After a false result the driver is left on the last
// window tried. Comparing just the end of the address lets one suffix serve pages with different
// schemes.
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

// Reads /proc once to file each process under its parent, then walks down from `parent`, which is
// not itself in the result. The list is a snapshot: processes started later are missing, and
// listed ones may have ended by the time they are read.
std::vector<pid_t> descendants_of(pid_t parent) {
  std::multimap<pid_t, pid_t> children;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    std::string name = entry.path().filename().string();
    // Only the folders named by digits are processes.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The command name is in brackets and may hold spaces; the parent follows the state.
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    // Two characters on from the bracket is the state: "123 (my app) S 77" leaves "S 77", so the
    // parent is 77.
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

// Proportional shares can be added across processes without counting a shared page more than once.
// A process whose file cannot be read adds nothing, so a total of 0 means that no reading was had.
Memory memory_of(const std::vector<pid_t>& processes) {
  Memory total;
  for (pid_t pid : processes) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    // The added newline lets field_kib find a field on the first line too.
    std::string text = "\n" + std::string((std::istreambuf_iterator<char>(in)), {});
    total.private_dirty_kib += field_kib(text, "Private_Dirty");
    total.pss_kib += field_kib(text, "Pss");
  }
  return total;
}

// Adds up the mappings that share a process name and a mapping name, so several processes or
// segments of one library become one entry.
std::map<std::string, Memory> memory_by_mapping(const std::vector<pid_t>& processes) {
  std::map<std::string, Memory> by_mapping;
  for (pid_t pid : processes) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string process_name;
    std::getline(comm, process_name);
    // The WebKit processes go by their own names on both sides; the window program by its role.
    if (!process_name.starts_with("WebKit")) process_name = "window program";
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    Memory* current = nullptr;
    for (std::string line; std::getline(in, line);) {
      // A mapping's first line: "start-end perms offset device inode [name]".
      std::size_t dash = line.find('-');
      // Only a header has nothing but hexadecimal digits before its first dash: in
      // "7f12a000-7f12b000" both searches give 8. In a field line another character comes first,
      // or there is no dash.
      if (dash != std::string::npos && dash > 0 && line.find_first_not_of("0123456789abcdef") == dash) {
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode, name;
        fields >> range >> perms >> offset >> device >> inode;
        // Taking the rest of the line keeps names with spaces whole; an anonymous mapping leaves
        // the name empty.
        std::getline(fields >> std::ws, name);
        unsigned long long start = std::stoull(range.substr(0, dash), nullptr, 16);
        unsigned long long end = std::stoull(range.substr(dash + 1), nullptr, 16);
        double mib = static_cast<double>(end - start) / (1024 * 1024);
        // Anonymous mappings are told apart by size alone: a range of 0x800000 bytes is exactly 8
        // MiB and gets its own label.
        if (name.empty()) {
          name = mib == 8 ? "[anonymous, 8 MiB]" : mib >= 63 && mib <= 64 ? "[anonymous, 64 MiB]" : "[anonymous]";
        } else if (name.front() == '/') {
          name = fs::path(name).filename().string();
        }
        // Map entries stay where they are when others are added, so the pointer holds while the
        // field lines below this header are read.
        current = &by_mapping[process_name + ": " + name];
        continue;
      }
      if (current == nullptr) continue;
      // The offsets 14 and 4 are the lengths of the labels, colon included.
      if (line.starts_with("Private_Dirty:")) current->private_dirty_kib += std::strtol(line.c_str() + 14, nullptr, 10);
      if (line.starts_with("Pss:")) current->pss_kib += std::strtol(line.c_str() + 4, nullptr, 10);
    }
  }
  return by_mapping;
}

// Positive figures mean that `ours` holds more. A mapping found on one side counts as 0 on the
// other: 5120 KiB against 4096 gives +1024, and against nothing +5120.
std::string mapping_differences(const std::map<std::string, Memory>& ours, const std::map<std::string, Memory>& theirs,
                                long floor_kib) {
  std::map<std::string, Memory> difference;
  for (const auto& [name, memory] : ours) {
    difference[name].private_dirty_kib += memory.private_dirty_kib;
    difference[name].pss_kib += memory.pss_kib;
  }
  for (const auto& [name, memory] : theirs) {
    difference[name].private_dirty_kib -= memory.private_dirty_kib;
    difference[name].pss_kib -= memory.pss_kib;
  }
  std::vector<std::pair<std::string, Memory>> listed(difference.begin(), difference.end());
  // Largest change first, whichever its sign, with both figures added.
  std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
    return std::abs(a.second.private_dirty_kib) + std::abs(a.second.pss_kib) >
           std::abs(b.second.private_dirty_kib) + std::abs(b.second.pss_kib);
  });
  std::string text;
  char line[256];
  for (const auto& [name, memory] : listed) {
    // A mapping is dropped only when both of its figures are under the floor.
    if (std::abs(memory.private_dirty_kib) < floor_kib && std::abs(memory.pss_kib) < floor_kib) continue;
    std::snprintf(line, sizeof line, "  %+7ld KiB private dirty, %+7ld KiB PSS  %s\n", memory.private_dirty_kib,
                  memory.pss_kib, name.c_str());
    text += line;
  }
  return text;
}

std::string memory_breakdown(const std::vector<pid_t>& processes) {
  std::string text;
  for (pid_t pid : processes) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    // Whole MiB, rounded down: 2047 KiB is printed as 1 MiB.
    long pss = memory_of({pid}).pss_kib;
    if (!text.empty()) text += ", ";
    text += name + " " + std::to_string(pss / 1024) + " MiB";
  }
  return text;
}

// The sum runs from the start of each process, so the cost of a span is the difference of two
// readings over the same list.
double cpu_seconds_of(const std::vector<pid_t>& processes) {
  double total = 0;
  for (pid_t pid : processes) {
    // The process's own CPU clock counts every thread, those that have ended included.
    clockid_t clock;
    timespec now{};
    // A process that has already ended is passed over.
    if (::clock_getcpuclockid(pid, &clock) != 0 || ::clock_gettime(clock, &now) != 0) continue;
    total += static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
  }
  return total;
}

// Unlike the process clock, this sees just the threads alive at the reading. The process and
// thread ids in the key keep threads of the same name apart.
ThreadTimes thread_cpu_seconds_of(const std::vector<pid_t>& processes) {
  static const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
  auto first_line = [](const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
  };
  ThreadTimes times;
  for (pid_t pid : processes) {
    fs::path process = "/proc/" + std::to_string(pid);
    std::string process_name = first_line(process / "comm");
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(process / "task", error)) {
      std::string stat = first_line(entry.path() / "stat");
      // After the name in brackets: the state, then fields 4 to 13, then user and system time.
      std::size_t close = stat.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream rest(stat.substr(close + 2));
      std::string field;
      // Eleven fields are skipped: the state and the ten numbered 4 to 13.
      for (int i = 0; i < 11 && rest >> field; ++i) {
      }
      unsigned long long user = 0, system = 0;
      if (!(rest >> user >> system)) continue;
      // From the first opening bracket to the last closing one, so a name that holds brackets
      // itself stays whole.
      std::string thread_name = stat.substr(stat.find('(') + 1, close - stat.find('(') - 1);
      // At 100 ticks a second, 200 user and 50 system ticks make 2.5 s.
      times[process_name + " " + std::to_string(pid) + "/" + thread_name + " " + entry.path().filename().string()] =
          static_cast<double>(user + system) / ticks;
    }
  }
  return times;
}

std::string busiest_threads(const ThreadTimes& before, const ThreadTimes& after, double floor) {
  std::vector<std::pair<double, std::string>> used;
  for (const auto& [thread, seconds] : after) {
    auto earlier = before.find(thread);
    // A thread that started after the first reading counts with all its time; one that ended
    // before the second is not in `after` and is left out.
    double delta = seconds - (earlier != before.end() ? earlier->second : 0);
    if (delta >= floor) used.emplace_back(delta, thread);
  }
  // The pairs hold the seconds first, so this puts the busiest thread at the top.
  std::sort(used.begin(), used.end(), std::greater<>());
  std::string text;
  char figure[32];
  for (const auto& [seconds, thread] : used) {
    std::snprintf(figure, sizeof figure, " %.2f s", seconds);
    text += (text.empty() ? "" : ", ") + thread + figure;
  }
  return text.empty() ? "none" : text;
}

// These figures also run from each process's start, so they suit a reading taken soon after
// launch.
std::string cpu_breakdown(const std::vector<pid_t>& processes) {
  std::string text;
  char figure[32];
  for (pid_t pid : processes) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    std::snprintf(figure, sizeof figure, " %.0f ms", cpu_seconds_of({pid}) * 1000);
    text += (text.empty() ? "" : ", ") + name + figure;
  }
  return text;
}

// Counts the index page and the scripts and styles whose names begin with "index-" under the
// assets folder; other embedded files are left out. The startup benchmark pads its static page to
// this size.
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
