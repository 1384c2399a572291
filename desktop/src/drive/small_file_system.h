#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace qv::testing {

// Runs `body` on a thread of its own that sees a tmpfs of `bytes` bytes mounted at `at` (an
// existing empty folder): a disk that fills up within a test. The mount lives in a mount
// namespace of that thread alone, so nothing else on the machine sees it, and it goes with the
// thread even when the test fails halfway. Mounting needs the right to (root, outside a
// container that withholds it); where the system refuses, `body` is not run and the answer is
// why, for the test to skip with.
inline std::optional<std::string> with_small_file_system(const std::filesystem::path& at, std::size_t bytes,
                                                         const std::function<void()>& body) {
  std::optional<std::string> refused;
  std::thread own([&] {
    auto refusal = [&](const char* step) { refused = std::string(step) + ": " + std::strerror(errno); };
    if (::unshare(CLONE_NEWNS) != 0) return refusal("a mount namespace of its own");
    // Mounts made below stay in this namespace rather than travelling back to the machine's.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return refusal("making mounts private");
    std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
      return refusal("mounting a tmpfs");
    }
    body();
    ::umount2(at.c_str(), MNT_DETACH);
  });
  own.join();
  return refused;
}

}  // namespace qv::testing
