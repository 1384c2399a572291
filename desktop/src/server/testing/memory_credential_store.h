/*
 * Keeps secrets in a map under service and account name, and hands out entries that each work on
 * one key of it. An entry holds no secret itself: its operations take the store's mutex and go to
 * the shared map, so two entries for one key see each other's changes. Entries refer back to the
 * store and must not outlive it.
 */
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "server/credential_store.h"

namespace qv::testing {

// A credential store in memory, with switches for its failures.
class MemoryCredentialStore final : public CredentialStore {
 public:
  using Key = std::pair<std::string, std::string>;  // service name, account name

  // Succeeds whether or not the key has a secret; absence shows only when the entry is read, as an
  // empty optional.
  std::expected<std::unique_ptr<CredentialEntry>, std::string> entry(std::string_view service,
                                                                     std::string_view account) override {
    std::lock_guard lock(mutex_);
    if (fail_entries) return std::unexpected(std::string("the store is locked"));
    return std::make_unique<Entry>(*this, Key{std::string(service), std::string(account)});
  }

  // Goes straight to the map, so it is not counted in reads() and ignores the failure switches.
  std::optional<std::string> secret(std::string_view service, std::string_view account) {
    std::lock_guard lock(mutex_);
    auto it = secrets_.find(Key{std::string(service), std::string(account)});
    return it == secrets_.end() ? std::nullopt : std::optional(it->second);
  }
  void put(std::string_view service, std::string_view account, std::string secret) {
    std::lock_guard lock(mutex_);
    secrets_[Key{std::string(service), std::string(account)}] = std::move(secret);
  }
  int reads() {
    std::lock_guard lock(mutex_);
    return reads_;
  }

  bool fail_entries = false;
  bool fail_writes = false;

 private:
  class Entry final : public CredentialEntry {
   public:
    Entry(MemoryCredentialStore& store, Key key) : store_(store), key_(std::move(key)) {}
    std::expected<std::optional<std::string>, std::string> read() override {
      std::lock_guard lock(store_.mutex_);
      ++store_.reads_;
      auto it = store_.secrets_.find(key_);
      return it == store_.secrets_.end() ? std::nullopt : std::optional(it->second);
    }
    std::expected<void, std::string> write(std::string_view secret) override {
      std::lock_guard lock(store_.mutex_);
      if (store_.fail_writes) return std::unexpected(std::string("the store refused the write"));
      store_.secrets_[key_] = std::string(secret);
      return {};
    }
    // Removing a key that has no secret also succeeds, and fail_writes does not apply here.
    std::expected<void, std::string> remove() override {
      std::lock_guard lock(store_.mutex_);
      store_.secrets_.erase(key_);
      return {};
    }

   private:
    MemoryCredentialStore& store_;
    Key key_;
  };

  std::mutex mutex_;
  std::map<Key, std::string> secrets_;
  int reads_ = 0;
};

}  // namespace qv::testing
