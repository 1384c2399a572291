#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace qv::e2e {

// The user's web browser as the desktop's opener finds it: the default handler of http and https
// addresses in a home's own data and configuration folders. It only notes the addresses it is
// given; the test then visits them as the user's browser would.
class FakeBrowser {
 public:
  // Installs the handler into `home` (its .local/share and .config, as the program sees them).
  explicit FakeBrowser(const std::filesystem::path& home);

  // The next address the program opened, waiting up to `limit`.
  [[nodiscard]] std::optional<std::string> next_address(std::chrono::milliseconds limit = std::chrono::seconds(15));

  // Asks for `address` and follows its redirects; the last page's status and body.
  struct Page {
    int status = 0;
    std::string body;
  };
  [[nodiscard]] static Page visit(const std::string& address);

 private:
  std::filesystem::path log_;
  std::size_t seen_ = 0;
};

}  // namespace qv::e2e
