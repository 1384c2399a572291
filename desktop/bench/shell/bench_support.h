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

// One display, session bus and home that the program and its reference share, so that neither
// runs under conditions the other does not: the same Xvfb, the same private D-Bus session, the
// same compositing (off, as under the end-to-end harness).
struct Environment {
  std::unique_ptr<qv::e2e::VirtualDisplay> display;
  std::filesystem::path root;
  std::map<std::string, std::string> env;

  static std::unique_ptr<Environment> start();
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

// Memory of a set of processes, from /proc/<pid>/smaps_rollup, in KiB.
struct Memory {
  long private_dirty_kib = 0;
  long pss_kib = 0;
};
[[nodiscard]] Memory memory_of(const std::vector<pid_t>& processes);

// Every process below `parent`, at any depth.
[[nodiscard]] std::vector<pid_t> descendants_of(pid_t parent);

// The bytes the cases window loads: the page, its script and its style sheet.
[[nodiscard]] std::size_t served_page_bytes();

// The folder of the front end the program embeds, for the bare window to load.
[[nodiscard]] std::filesystem::path front_end_folder();

}  // namespace qv::bench
