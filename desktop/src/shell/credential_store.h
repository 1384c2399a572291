#pragma once

#include "server/credential_store.h"

namespace qv::shell {

// The desktop's Secret Service (GNOME Keyring, KWallet and the like) through libsecret. Each
// entry is an item of the default collection with the attributes "service" and "account".
class SecretServiceStore final : public CredentialStore {
 public:
  [[nodiscard]] std::expected<std::unique_ptr<CredentialEntry>, std::string> entry(std::string_view service,
                                                                                   std::string_view account) override;
};

}  // namespace qv::shell
