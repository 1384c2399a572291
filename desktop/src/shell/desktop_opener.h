#pragma once

#include "lib/opener.h"

namespace qv::shell {

// Opens addresses and folders with the desktop's default handlers through GIO.
class DesktopOpener final : public Opener {
 public:
  [[nodiscard]] std::expected<void, std::string> open_uri(std::string_view uri) override;
  [[nodiscard]] std::expected<void, std::string> reveal(const std::filesystem::path& path) override;
};

}  // namespace qv::shell
