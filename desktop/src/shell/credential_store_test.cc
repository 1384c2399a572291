#include "shell/credential_store.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "server/credentials.h"
#include "server/testing/fake_clock.h"

extern char** environ;

namespace qv {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return std::nullopt;
}

// Starts `argv` with its standard input and output on the given descriptors (-1: /dev/null).
pid_t start(const std::vector<std::string>& argv, int in, int out, const std::vector<std::string>& extra_env) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in >= 0) {
    posix_spawn_file_actions_adddup2(&actions, in, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  if (out >= 0) {
    posix_spawn_file_actions_adddup2(&actions, out, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  std::vector<std::string> env = extra_env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void stop(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  pid = -1;
}

// A private session bus for this test process, with no services that start on demand, and a
// GNOME Keyring on it once asked for, unlocked with a test password.
class PrivateSession {
 public:
  static PrivateSession& get() {
    static PrivateSession session;
    return session;
  }

  [[nodiscard]] bool bus_ready() const { return bus_ > 0; }
  [[nodiscard]] bool keyring_running() const { return keyring_ > 0; }

  // True once the keyring owns its name on the bus.
  bool start_keyring(const std::string& program) {
    if (keyring_ > 0) return true;
    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0) return false;
    keyring_ = start({program, "--foreground", "--unlock", "--components=secrets"}, input[0], -1,
                     {"XDG_DATA_HOME=" + (home_ / "data").string(), "XDG_RUNTIME_DIR=" + (home_ / "run").string(),
                      "HOME=" + home_.string()});
    ::close(input[0]);
    constexpr std::string_view kPassword = "test password";
    (void)!::write(input[1], kPassword.data(), kPassword.size());
    ::close(input[1]);
    if (keyring_ <= 0) return false;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) return false;
    // Waiting for the daemon to come up, not timing anything.
    bool owned = false;
    for (int tries = 0; tries < 1500 && !owned; ++tries) {
      GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                    "org.freedesktop.DBus", "NameHasOwner",
                                                    g_variant_new("(s)", "org.freedesktop.secrets"),
                                                    G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
      if (reply != nullptr) {
        gboolean has_owner = FALSE;
        g_variant_get(reply, "(b)", &has_owner);
        g_variant_unref(reply);
        owned = has_owner;
      }
      if (!owned) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    g_object_unref(bus);
    return owned;
  }

  ~PrivateSession() {
    // The shared bus connection would end this process when the bus goes away.
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
      g_dbus_connection_set_exit_on_close(bus, FALSE);
      g_object_unref(bus);
    }
    stop(keyring_);
    stop(bus_);
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }

 private:
  PrivateSession() {
    char pattern[] = "/tmp/qv-keyring-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    home_ = pattern;
    fs::create_directories(home_ / "data");
    fs::create_directories(home_ / "run");
    ::chmod((home_ / "run").c_str(), 0700);
    std::ofstream(home_ / "bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
           "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:dir="
        << home_.string()
        << "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    auto daemon = find_program("dbus-daemon");
    if (!daemon) return;
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0) return;
    bus_ = start({*daemon, "--config-file=" + (home_ / "bus.conf").string(), "--nofork", "--print-address=1"}, -1,
                 output[1], {});
    ::close(output[1]);
    std::string address;
    char c;
    while (::read(output[0], &c, 1) == 1 && c != '\n') address.push_back(c);
    ::close(output[0]);
    if (address.empty()) {
      stop(bus_);
      return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  }

  fs::path home_;
  pid_t bus_ = -1;
  pid_t keyring_ = -1;
};

constexpr std::string_view kService = "com.quorvane.desktop";

// A read as text: the secret, "nothing stored", or the failure.
template <typename E>
std::string shown(const std::expected<std::optional<std::string>, E>& read) {
  if (!read) {
    if constexpr (std::is_same_v<E, std::string>) {
      return "failed: " + read.error();
    } else {
      return "failed: " + read.error().message;
    }
  }
  return read->has_value() ? **read : "nothing stored";
}

// Without a keyring on the bus the store says so, and the session code reports "keychain".
TEST(SecretServiceStore, SaysClearlyWhenNoSecretServiceIsRunning) {
  if (!find_program("gnome-keyring-daemon")) GTEST_SKIP() << "gnome-keyring-daemon is not installed";
  ASSERT_TRUE(PrivateSession::get().bus_ready());
  // In a run of the whole suite in one process the other test may have started it already.
  if (PrivateSession::get().keyring_running()) GTEST_SKIP() << "the keyring already runs in this process";
  shell::SecretServiceStore store;
  auto entry = store.entry(kService, "https://quorvane.test");
  ASSERT_FALSE(entry.has_value());
  EXPECT_TRUE(entry.error().starts_with("No Secret Service is running")) << entry.error();

  testing::FakeClock clock;
  ServiceAccess access{.credentials = store, .identifier = std::string(kService), .clock = clock};
  auto loaded = load_credentials(access, "https://quorvane.test");
  ASSERT_FALSE(loaded.has_value());
  EXPECT_EQ(loaded.error().code, "keychain");
  EXPECT_EQ(loaded.error().status, 0);
}

TEST(SecretServiceStore, StoresReadsReplacesAndDeletesAnEntry) {
  auto keyring = find_program("gnome-keyring-daemon");
  if (!keyring) GTEST_SKIP() << "gnome-keyring-daemon is not installed";
  ASSERT_TRUE(PrivateSession::get().bus_ready());
  ASSERT_TRUE(PrivateSession::get().start_keyring(*keyring));

  shell::SecretServiceStore store;
  const std::string origin = "https://quorvane.test";
  auto entry = store.entry(kService, origin);
  ASSERT_TRUE(entry.has_value()) << entry.error();
  EXPECT_EQ(shown((*entry)->read()), "nothing stored");
  ASSERT_TRUE((*entry)->write("rt-1").has_value());
  ASSERT_TRUE((*entry)->write("rt-2 \xC3\xA9").has_value());

  // Another handle, and so another lookup, finds the latest secret under the same two names only.
  shell::SecretServiceStore again;
  EXPECT_EQ(shown((*again.entry(kService, origin))->read()), "rt-2 \xC3\xA9");
  EXPECT_EQ(shown((*again.entry(kService, "http://localhost:3000"))->read()), "nothing stored");
  EXPECT_EQ(shown((*again.entry("com.other.app", origin))->read()), "nothing stored");

  ASSERT_TRUE((*entry)->remove().has_value());
  EXPECT_EQ(shown((*entry)->read()), "nothing stored");
  EXPECT_TRUE((*entry)->remove().has_value());

  // The same through the session's own calls.
  testing::FakeClock clock;
  ServiceAccess access{.credentials = store, .identifier = std::string(kService), .clock = clock};
  {
    AuthState::Guard state = access.auth.lock();
    ASSERT_TRUE(store_credentials(access, state, origin, {"at", 60, "rt-3"}).has_value());
  }
  EXPECT_EQ(shown(load_credentials(access, origin)), "rt-3");
  clear_credentials(access, origin);
  EXPECT_EQ(shown(load_credentials(access, origin)), "nothing stored");
}

}  // namespace
}  // namespace qv
