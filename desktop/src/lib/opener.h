#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

// The desktop's handlers for addresses and files. The caller learns only whether the launch
// succeeded; a failure carries the launcher's text.
class Opener {
 public:
  virtual ~Opener() = default;
  // A web address in the default browser.
  [[nodiscard]] virtual std::expected<void, std::string> open_uri(std::string_view uri) = 0;
  // A file shown in the file manager (its folder opened when the file manager cannot select it).
  [[nodiscard]] virtual std::expected<void, std::string> reveal(const std::filesystem::path& path) = 0;
};

}  // namespace qv
