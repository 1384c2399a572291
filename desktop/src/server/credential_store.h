#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// One secret in the desktop's credential store. Failures carry the store's own text.
class CredentialEntry {
 public:
  virtual ~CredentialEntry() = default;
  // nullopt when the store holds no such entry.
  [[nodiscard]] virtual std::expected<std::optional<std::string>, std::string> read() = 0;
  // Replaces any earlier secret.
  [[nodiscard]] virtual std::expected<void, std::string> write(std::string_view secret) = 0;
  [[nodiscard]] virtual std::expected<void, std::string> remove() = 0;
};

// The desktop's credential store, addressed by a service name and an account name.
class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  [[nodiscard]] virtual std::expected<std::unique_ptr<CredentialEntry>, std::string> entry(std::string_view service,
                                                                                           std::string_view account) = 0;
};

}  // namespace qv
