/*
 * Runs a throwaway D-Bus session bus, and on request a keyring daemon on it, for tests that need
 * real services. The constructor makes a temporary folder, starts the bus with a configuration
 * written there, reads its address from a pipe and puts it into the environment, so the keyring
 * started later inherits it. If no address arrives, bus_ ends at -1 and start_keyring returns
 * false. The destructor stops both daemons and removes the folder.
 */
#include "shell/testing/private_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gio/gio.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

// Starts `argv` with its standard input and output on the given descriptors (-1: /dev/null).
pid_t start(const std::vector<std::string>& argv, int in, int out, const std::vector<std::string>& extra_env) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in >= 0) {
    // The duplicate loses close-on-exec, so the child keeps descriptor 0 or 1 while the O_CLOEXEC
    // pipe ends close at exec.
    posix_spawn_file_actions_adddup2(&actions, in, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  if (out >= 0) {
    posix_spawn_file_actions_adddup2(&actions, out, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  // The extra entries go first because glibc's getenv returns the first match, so they win over
  // inherited ones.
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
  // kill treats 0 and negative numbers as groups of processes, so an unset pid must not reach it;
  // the reset to -1 below makes a second stop a no-op.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  pid = -1;
}

bool name_has_owner(GDBusConnection* bus, const char* name) {
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", name),
                                                G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  if (reply == nullptr) return false;
  gboolean has_owner = FALSE;
  g_variant_get(reply, "(b)", &has_owner);
  g_variant_unref(reply);
  return has_owner;
}

}  // namespace

std::optional<std::string> find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t begin = 0;
  // The <= lets a trailing empty entry through: for "/bin:" the last round has begin and end at 5
  // and tries the bare name, in the current directory.
  while (begin <= dirs.size()) {
    std::size_t end = dirs.find(':', begin);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(begin, end - begin)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    begin = end + 1;
  }
  return std::nullopt;
}

PrivateSession& PrivateSession::get() {
  static PrivateSession session;
  return session;
}

bool PrivateSession::start_keyring() {
  if (keyring_ > 0) return true;
  auto program = find_program("gnome-keyring-daemon");
  if (!program || !bus_ready()) return false;
  int input[2];
  if (::pipe2(input, O_CLOEXEC) != 0) return false;
  keyring_ = start({*program, "--foreground", "--unlock", "--components=secrets"}, input[0], -1,
                   {"XDG_DATA_HOME=" + (home_ / "data").string(), "XDG_RUNTIME_DIR=" + (home_ / "run").string(),
                    "HOME=" + home_.string()});
  ::close(input[0]);
  // The daemon reads the password from its standard input up to end of file, so the write end has
  // to be closed after it.
  constexpr std::string_view kPassword = "test password";
  (void)!::write(input[1], kPassword.data(), kPassword.size());
  ::close(input[1]);
  if (keyring_ <= 0) return false;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr) return false;
  // Waiting for the daemon to come up, not timing anything.
  bool owned = false;
  // Up to 1500 waits of 20 ms, so about 30 s before giving up.
  for (int tries = 0; tries < 1500 && !owned; ++tries) {
    owned = name_has_owner(bus, "org.freedesktop.secrets");
    if (!owned) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  g_object_unref(bus);
  return owned;
}

PrivateSession::PrivateSession() {
  char pattern[] = "/tmp/qv-keyring-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return;
  home_ = pattern;
  fs::create_directories(home_ / "data");
  fs::create_directories(home_ / "run");
  ::chmod((home_ / "run").c_str(), 0700);
  // The stream is a temporary, closed at the end of this statement, so the file is written out
  // before the daemon starts and reads it.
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
  // The parent's write end is closed first, so a daemon that dies without printing gives end of
  // file here instead of a read that blocks for good.
  char c;
  while (::read(output[0], &c, 1) == 1 && c != '\n') address_.push_back(c);
  ::close(output[0]);
  if (address_.empty()) {
    stop(bus_);
    return;
  }
  ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

PrivateSession::~PrivateSession() {
  // The shared bus connection would end this process when the bus goes away.
  if (bus_ > 0) {
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
      g_dbus_connection_set_exit_on_close(bus, FALSE);
      g_object_unref(bus);
    }
  }
  // The keyring goes first, since it is a client of the bus.
  stop(keyring_);
  stop(bus_);
  std::error_code ignored;
  if (!home_.empty()) fs::remove_all(home_, ignored);
}

}  // namespace qv::testing
