#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/harness.h"

namespace qv::bench {

using Json = nlohmann::json;

// Whether WebKit composites as it does for users (its default) or draws without compositing,
// as under the end-to-end harness. Memory depends on it most: compositing adds its buffers.
enum class Compositing { off, as_users_run };

// One display, session bus and home that the program and its reference share, so that neither
// runs under conditions the other does not: the same Xvfb, the same private D-Bus session, the
// same compositing.
struct Environment {
  std::unique_ptr<qv::e2e::VirtualDisplay> display;
  std::filesystem::path root;
  std::map<std::string, std::string> env;

  static std::unique_ptr<Environment> start(Compositing compositing = Compositing::off);
  ~Environment();
};

// A window program (ours with --automation, or the bare reference) started by WebKitWebDriver
// and driven through it. Both are started and read the same way.
class DrivenWindow {
 public:
  // Starts `binary` with `args` and opens a session on it; nothing when no session came.
  static std::unique_ptr<DrivenWindow> start(const Environment& environment, const std::string& binary,
                                             const std::vector<std::string>& args);
  ~DrivenWindow();
  DrivenWindow(const DrivenWindow&) = delete;
  DrivenWindow& operator=(const DrivenWindow&) = delete;

  Json execute(const std::string& script, const Json& args = Json::array());
  // For scripts that end by calling their last argument.
  Json execute_async(const std::string& script, const Json& args = Json::array());
  Json command(const std::string& method, const std::string& path, const Json& body = Json::object());

  // Runs `probe` with `args` until it answers something other than null, up to `limit`.
  std::optional<Json> wait_for(const std::string& probe, std::chrono::milliseconds limit, const Json& args = Json::array());
  // Switches to the window whose address ends with `suffix`, waiting up to `limit`.
  bool switch_to_window(const std::string& suffix, std::chrono::milliseconds limit);

  // When the session was asked for, in milliseconds since the epoch (the page's clock base).
  [[nodiscard]] double requested_epoch_ms() const { return requested_epoch_ms_; }
  // The processes the driver started: the window program and the WebKit processes under it.
  [[nodiscard]] std::vector<pid_t> program_processes() const;

 private:
  DrivenWindow() = default;

  qv::e2e::ChildProcess driver_;
  int port_ = 0;
  std::string session_;
  double requested_epoch_ms_ = 0;
};

// The script that reads the first-view mark as a time since the epoch, or null before it.
inline constexpr const char* kFirstViewProbe =
    "const mark = performance.getEntriesByName('qv-first-view')[0];"
    "return mark ? performance.timeOrigin + mark.startTime : null;";

// The script that answers the page's first contentful paint (the browser's own paint timing
// entry) as a time since the epoch, once the element its argument selects holds text; null
// before. The text is the screen's own, so a paint of an empty placeholder never counts.
inline constexpr const char* kContentfulPaintProbe =
    "const paint = performance.getEntriesByName('first-contentful-paint')[0];"
    "const screen = document.querySelector(arguments[0]);"
    "return paint && screen && screen.textContent.trim() !== '' ? performance.timeOrigin + paint.startTime : null;";

// The front end's sign-in screen, which a fresh program shows first, and the address that shows
// the same screen in a window without the program's shell.
inline constexpr const char* kSignInScreen = "[data-screen=signin]";
inline constexpr const char* kSignInPage = "index.html?stage=signin";

// Memory of a set of processes, from /proc/<pid>/smaps_rollup, in KiB.
struct Memory {
  long private_dirty_kib = 0;
  long pss_kib = 0;
};
[[nodiscard]] Memory memory_of(const std::vector<pid_t>& processes);

// Memory by what it is mapped from, summed over the processes of a kind: "<WebKit process name
// or 'window program'>: <file name>",
// "[heap]", "[stack]", or for anonymous mappings "[anonymous]", with "[anonymous, 8 MiB]" for
// the size of a thread's stack and "[anonymous, 64 MiB]" for a malloc arena's reservation.
[[nodiscard]] std::map<std::string, Memory> memory_by_mapping(const std::vector<pid_t>& processes);

// Where two breakdowns differ most, `ours` less `theirs`, for the log: one line per mapping,
// private dirty and PSS, down to `floor_kib`.
[[nodiscard]] std::string mapping_differences(const std::map<std::string, Memory>& ours,
                                              const std::map<std::string, Memory>& theirs, long floor_kib = 256);

// Each process with its command name and proportional set size in KiB, for the log.
[[nodiscard]] std::string memory_breakdown(const std::vector<pid_t>& processes);

// The processor time the processes have used so far, every thread of each, in seconds.
[[nodiscard]] double cpu_seconds_of(const std::vector<pid_t>& processes);

// Each process with its command name and the processor time it has used, for the log.
[[nodiscard]] std::string cpu_breakdown(const std::vector<pid_t>& processes);

// The processor time of every thread of the processes so far, in seconds, by
// "<process name> <pid>/<thread name> <tid>".
using ThreadTimes = std::map<std::string, double>;
[[nodiscard]] ThreadTimes thread_cpu_seconds_of(const std::vector<pid_t>& processes);

// The threads that used the most processor time between two readings, busiest first, for the
// log: "WebKitWebProcess 123/llvmpipe-0 130 0.41 s, ...", those under `floor` seconds left out.
[[nodiscard]] std::string busiest_threads(const ThreadTimes& before, const ThreadTimes& after, double floor = 0.01);

// Every process below `parent`, at any depth.
[[nodiscard]] std::vector<pid_t> descendants_of(pid_t parent);

// The bytes the cases window loads: the page, its script and its style sheet.
[[nodiscard]] std::size_t served_page_bytes();

// The folder of the front end the program embeds, for the bare window to load.
[[nodiscard]] std::filesystem::path front_end_folder();

}  // namespace qv::bench
