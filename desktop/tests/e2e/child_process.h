#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace qv::e2e {

// A process the test started, in a process group of its own; stopped with everything it
// started when this goes.
class ChildProcess {
 public:
  // `keep_fd` stays open in the child under the same number (e.g. Xvfb's -displayfd).
  static ChildProcess start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                            int keep_fd = -1);
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ~ChildProcess();

  [[nodiscard]] pid_t pid() const { return pid_; }
  [[nodiscard]] bool running() const;
  void stop();

 private:
  pid_t pid_ = -1;
};

// A TCP port on 127.0.0.1 that nothing listens on at the moment.
[[nodiscard]] int free_loopback_port();

}  // namespace qv::e2e
