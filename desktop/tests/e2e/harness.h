#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/child_process.h"
#include "tests/e2e/file_chooser_portal.h"

namespace qv::e2e {

using Json = nlohmann::json;

// A private X display for one test.
class VirtualDisplay {
 public:
  static std::unique_ptr<VirtualDisplay> start();
  [[nodiscard]] const std::string& name() const { return name_; }  // ":N"

 private:
  ChildProcess server_;
  std::string name_;
};

struct ProgramOptions {
  // Extra environment for the program (HOME, TMPDIR and DISPLAY are set per test).
  std::map<std::string, std::string> env;
  std::vector<std::string> args;  // besides --automation
  // The program's file dialogs go to the test's own file chooser (`answer_file_dialog`), through
  // GTK's portal path; every other program runs as it does outside a sandbox.
  bool answers_file_dialogs = false;
};

// The real program under a private display, driven through WebKitWebDriver. Each session has
// its own HOME and temporary folder.
class Program {
 public:
  static std::unique_ptr<Program> start(ProgramOptions options = {});
  ~Program();

  // Runs a page script with WebDriver's execute; returns its value.
  Json execute(const std::string& script, const Json& args = Json::array());
  // As execute, for scripts that end by calling their last argument.
  Json execute_async(const std::string& script, const Json& args = Json::array());
  // Calls a command in the current window's page: {"ok": bool, "value": answer}.
  Json invoke(const std::string& command, const Json& args = Json::object());

  [[nodiscard]] std::vector<std::string> window_handles();
  // Drives the window of `handle` from now on (and, should the session be lost, the window at
  // its address again).
  void switch_to(const std::string& handle);
  [[nodiscard]] std::string current_handle();
  [[nodiscard]] std::string current_url();
  // The handle of the window whose page address ends with `suffix`, waiting up to 10 s.
  [[nodiscard]] std::optional<std::string> wait_for_window(const std::string& url_suffix);
  // The same, looking once: whether such a window is open now.
  [[nodiscard]] std::optional<std::string> window_at(const std::string& url_suffix);
  // Waits until the page's internals object is there. WebKitWebDriver drops its session when a
  // web process of the program ends; the program loads that window's page again by itself, so
  // a lost session is followed by a new one with the same program (a line in the test's log),
  // in the window at the same address when it is still there, else in the cases window. Window
  // handles from before are then no longer valid.
  void wait_for_page();
  // Said by a test that closes the window it drives: a session lost from then on goes on in the
  // cases window at once, rather than waiting for that window's page to come back.
  void forget_driven_window() { driven_url_.clear(); }
  // Runs `probe` (a script returning a boolean, given `args`) in the current page until it
  // returns true, up to `limit`.
  bool eventually(const std::string& probe, const Json& args = Json::array(),
                  std::chrono::milliseconds limit = std::chrono::seconds(10));
  // The first element of the current page that `selector` finds (an XPath when it starts with
  // "/", a CSS selector otherwise), waiting up to 10 s; empty if none.
  [[nodiscard]] std::string find(const std::string& selector);
  // What WebDriver takes for the element, e.g. as the origin of a pointer action.
  [[nodiscard]] static Json reference(const std::string& element);
  // Input as the user gives it: a click or a double click with the pointer in the element's
  // middle, and typing into it (WebDriver's key codes, e.g. "\uE007" for Enter, included).
  void click(const std::string& element);
  // A click whose outcome closes the element's window: the driver may answer that the window
  // has gone, which here is success.
  void click_closing_window(const std::string& element);
  void double_click(const std::string& element);
  void type(const std::string& element, const std::string& text);
  // Gives the current window the focus, as a click on it does, and waits until its page has it.
  void focus_window();
  // Presses keys (xdotool's names, e.g. "ctrl+shift+e") on the display, into the focused window.
  // Unlike WebDriver's own input, this does not wait for the page: the key may hide or close it.
  void press(const std::string& keys);
  // From now on notes, in the current page, the member names (in the order the page reads them)
  // of every `event` payload that reaches it; `event_members` gives each distinct list seen.
  void record_event_members(const std::string& event);
  [[nodiscard]] std::vector<std::vector<std::string>> event_members(const std::string& event);
  // Answers the program's file dialog titled `title` with `path` once the program asks for it,
  // through the test's own file chooser; gives back what the dialog was asked to be, or nothing
  // when no such dialog came within `limit`.
  std::optional<FileChooserPortal::Request> answer_file_dialog(const std::string& title, const std::filesystem::path& path,
                                                               std::chrono::milliseconds limit = std::chrono::seconds(15));

  // The program's web processes (WebKitWebProcess), and the one that serves the current page,
  // found by the memory a script makes it take; 0 when none does.
  [[nodiscard]] std::vector<pid_t> web_processes() const;
  [[nodiscard]] pid_t page_process();
  // What the program has written to its standard error so far (it also goes to the test's).
  [[nodiscard]] std::string program_log() const;
  // Whether a native window (a GTK dialog) with exactly this title is shown on the display, and
  // keys (xdotool's names) pressed in it.
  [[nodiscard]] bool shows_native_window(const std::string& title) const;
  void press_in_native_window(const std::string& title, const std::string& keys);

  [[nodiscard]] const std::string& display() const { return display_->name(); }
  [[nodiscard]] const std::filesystem::path& home() const { return home_; }
  [[nodiscard]] const std::filesystem::path& temp() const { return temp_; }

  // Raw WebDriver call: method, path below the session, body.
  Json command(const std::string& method, const std::string& path, const Json& body = Json::object());
  // The same call, its failure given back rather than failing the test.
  std::expected<Json, std::string> reply_to(const std::string& method, const std::string& path,
                                            const Json& body = Json::object());

 private:
  Program() = default;
  // The program under a display, home and WebDriver session of its own, its page not waited for.
  static std::unique_ptr<Program> launch(const ProgramOptions& options);
  struct PageLoad {
    enum class Outcome { loaded, timed_out, session_lost } outcome;
    std::string last_error;
  };
  // Waits up to 20 s for the page and its bridge.
  PageLoad load_page();
  // A new WebDriver session with the running program, up to `limit`.
  bool open_session(std::chrono::milliseconds limit);
  // After a lost session: a new one, back in the window that was driven when it is there.
  bool resume_session();

  std::unique_ptr<VirtualDisplay> display_;
  // The program, started by the harness with its remote inspector on a loopback port, to which
  // WebKitWebDriver connects; a lost session does not take the program with it.
  ChildProcess program_;
  ChildProcess driver_;
  int port_ = 0;
  std::string session_;
  // The address of the window being driven ("" for the cases window a session starts on).
  std::string driven_url_;
  std::filesystem::path root_;
  std::filesystem::path home_;
  std::filesystem::path temp_;
  std::unique_ptr<FileChooserPortal> portal_;
};

// Calls `done` every 50 ms until it answers true, for at most `limit`; whether it did.
bool until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));

// The SHA-256 digest of `bytes` in lower-case hex, as the service and the case folder give it.
std::string sha256_hex(const std::string& bytes);

// The bytes of a file, empty when it cannot be read; and a file written whole, its folders made.
std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

// The case of the front end's own sample data, which a program with no service signed in opens.
inline const std::string kSampleCaseId = "sample-harlow-v-brightline";

// A test with the program started for it.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = Program::start(options());
    ASSERT_NE(program, nullptr);
  }
  void TearDown() override { program.reset(); }
  virtual ProgramOptions options() { return {}; }

  std::unique_ptr<Program> program;
};

}  // namespace qv::e2e
