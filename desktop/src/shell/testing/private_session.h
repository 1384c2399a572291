#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace qv::testing {

// The path of `name` on PATH, if it is there.
[[nodiscard]] std::optional<std::string> find_program(const std::string& name);

// A private session bus for this test process, with no services that start on demand, and a
// GNOME Keyring on it once asked for, unlocked with a test password. The process's own
// DBUS_SESSION_BUS_ADDRESS points at it, so programs it starts use it as well.
class PrivateSession {
 public:
  static PrivateSession& get();

  [[nodiscard]] bool bus_ready() const { return bus_ > 0; }
  [[nodiscard]] const std::string& address() const { return address_; }
  [[nodiscard]] bool keyring_running() const { return keyring_ > 0; }

  // True once a keyring owns its name on the bus (started here when none runs yet).
  bool start_keyring();

  PrivateSession(const PrivateSession&) = delete;
  PrivateSession& operator=(const PrivateSession&) = delete;
  ~PrivateSession();

 private:
  PrivateSession();

  std::filesystem::path home_;
  std::string address_;
  pid_t bus_ = -1;
  pid_t keyring_ = -1;
};

}  // namespace qv::testing
