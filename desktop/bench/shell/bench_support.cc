#include "bench/shell/bench_support.h"

#include <poll.h>
#include <unistd.h>

#include <random>

#include "context/asset_table.h"

namespace qv::bench {

std::unique_ptr<Environment> Environment::start() {
  auto owned = std::make_unique<Environment>();
  Environment& environment = *owned;
  int fds[2];
  if (::pipe(fds) != 0) return owned;
  environment.xvfb = qv::e2e::ChildProcess::start(
      {"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"},
      {}, fds[1]);
  ::close(fds[1]);
  std::string number;
  char buffer[16];
  pollfd wait{fds[0], POLLIN, 0};
  while (number.find('\n') == std::string::npos && ::poll(&wait, 1, 20000) > 0) {
    ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  if (!number.empty()) number.pop_back();
  environment.display = ":" + number;
  std::random_device device;
  environment.root = std::filesystem::temp_directory_path() / ("qv-bench-" + std::to_string(device()));
  std::filesystem::create_directories(environment.root / "home");
  environment.env = {{"DISPLAY", environment.display},
                     {"HOME", (environment.root / "home").string()},
                     {"TMPDIR", environment.root.string()},
                     {"GDK_BACKEND", "x11"},
                     {"NO_AT_BRIDGE", "1"}};
  return owned;
}

Environment::~Environment() {
  xvfb.stop();
  std::error_code ignored;
  if (!root.empty()) std::filesystem::remove_all(root, ignored);
}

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

}  // namespace qv::bench
