// The unattended update self-test, run as the real program under a private display against a
// local update server.
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "shell/testing/private_session.h"
#include "tests/e2e/harness.h"

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Serves one manifest at /desktop/latest.json and counts the requests for it.
class ManifestServer {
 public:
  explicit ManifestServer(std::string manifest) : manifest_(std::move(manifest)) {
    server_.Get("/desktop/latest.json", [this](const httplib::Request&, httplib::Response& response) {
      ++requests_;
      response.set_content(manifest_, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~ManifestServer() {
    server_.stop();
    thread_.join();
  }
  [[nodiscard]] std::string endpoint() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/desktop/latest.json";
  }
  [[nodiscard]] int requests() const { return requests_; }

 private:
  std::string manifest_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<int> requests_ = 0;
};

// The processes still running with `entry` ("NAME=value") in their environment: whatever the
// program started and left behind, as its environment carries this test's folders.
std::vector<pid_t> processes_with(const std::string& entry) {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& process : fs::directory_iterator("/proc", error)) {
    const std::string name = process.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    // Each entry of an environment ends with a NUL.
    const std::string environment = '\0' + read_file(process.path() / "environ");
    if (environment.find('\0' + entry + '\0') != std::string::npos) found.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return found;
}

class ProgramUpdateSelfTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef QV_SELFTEST_WIRED
    GTEST_SKIP() << "the program does not start the update self-test yet";
#endif
    std::random_device device;
    root_ = fs::temp_directory_path() / ("qv-selftest-" + std::to_string(::getpid()) + "-" + std::to_string(device()));
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "tmp");
    // Should an update ever be found, it replaces this file and not the program under test.
    std::ofstream(root_ / "Quorvane.AppImage") << "installed";
    display_ = VirtualDisplay::start();
    ASSERT_NE(display_, nullptr) << "Xvfb did not start";
  }
  void TearDown() override {
    display_.reset();
    // Nothing the program started outlives the test: no session bus started on demand, and no
    // accessibility bus behind one.
    if (!root_.empty()) {
      std::vector<pid_t> left;
      EXPECT_TRUE(until([&] { return (left = processes_with("XDG_RUNTIME_DIR=" + root_.string())).empty(); }, 10s))
          << left.size() << " processes outlived the program";
      for (pid_t pid : left) ::kill(pid, SIGKILL);
    }
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }

  // Runs the program with QV_UPDATE_SELFTEST set to `result` and the update endpoint pointed at
  // `endpoint`; returns its exit status, or nothing when it did not end by itself.
  std::optional<int> run_program(const std::string& result, const std::string& endpoint) {
    std::map<std::string, std::string> env = {
        {"DISPLAY", display_->name()},
        {"HOME", (root_ / "home").string()},
        {"TMPDIR", (root_ / "tmp").string()},
        {"XDG_DATA_HOME", (root_ / "home/.local/share").string()},
        {"XDG_CACHE_HOME", (root_ / "home/.cache").string()},
        {"XDG_CONFIG_HOME", (root_ / "home/.config").string()},
        {"XDG_RUNTIME_DIR", root_.string()},
        {"GDK_BACKEND", "x11"},
        {"NO_AT_BRIDGE", "1"},
        {"WEBKIT_DISABLE_COMPOSITING_MODE", "1"},
        // A session bus of the test's own, on which nothing starts on demand. Without one, GIO
        // would start a bus for the display, and an accessibility bus with it, that outlive the test.
        {"DBUS_SESSION_BUS_ADDRESS", qv::testing::PrivateSession::get().address()},
        {"APPIMAGE", (root_ / "Quorvane.AppImage").string()},
        {"QV_UPDATE_SELFTEST", result},
        {"QV_UPDATE_ENDPOINT", endpoint},
    };
    ChildProcess program = ChildProcess::start({QV_PROGRAM_PATH}, env);
    // A bound for a hung program, not a measure of speed.
    auto deadline = std::chrono::steady_clock::now() + 120s;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      pid_t done = ::waitpid(program.pid(), &status, WNOHANG);
      if (done == program.pid()) return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
      if (done < 0) return std::nullopt;
      std::this_thread::sleep_for(50ms);
    }
    ADD_FAILURE() << "the program did not exit";
    return std::nullopt;
  }

  fs::path root_;
  std::unique_ptr<VirtualDisplay> display_;
};

TEST_F(ProgramUpdateSelfTest, NoNewerVersionWritesNoUpdateAndExits) {
  ManifestServer server(R"({"version": "0.1.29", "notes": "", "platforms": {}})");
  fs::path result = root_ / "result.txt";
  EXPECT_EQ(run_program(result.string(), server.endpoint()), 0);
  EXPECT_EQ(read_file(result), "Ok(\"no update\")\n");
  EXPECT_EQ(read_file(root_ / "Quorvane.AppImage"), "installed");
}

TEST_F(ProgramUpdateSelfTest, AnUnreachableEndpointWritesTheCheckFailure) {
  fs::path result = root_ / "result.txt";
  std::string endpoint = "http://127.0.0.1:" + std::to_string(free_loopback_port()) + "/desktop/latest.json";
  EXPECT_EQ(run_program(result.string(), endpoint), 0);
  std::string line = read_file(result);
  EXPECT_TRUE(line.starts_with("Err(\"check: ")) << line;
  EXPECT_TRUE(line.ends_with("\")\n")) << line;
  EXPECT_EQ(std::ranges::count(line, '\n'), 1) << line;
}

TEST_F(ProgramUpdateSelfTest, AnEmptyValueRunsTheTestAndStillExits) {
  ManifestServer server(R"({"version": "0.1.29", "platforms": {}})");
  EXPECT_EQ(run_program("", server.endpoint()), 0);
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(ProgramUpdateSelfTest, AFailureWithQuotesStaysOneLine) {
  ManifestServer server(R"({"version": "0.3\"x\ny", "platforms": {}})");
  fs::path result = root_ / "result.txt";
  EXPECT_EQ(run_program(result.string(), server.endpoint()), 0);
  EXPECT_EQ(read_file(result),
            "Err(\"check: the update manifest's version \\\"0.3\\\"x\\ny\\\" is not a semantic version\")\n");
}

}  // namespace
}  // namespace qv::e2e
