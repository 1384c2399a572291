#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace qv {

// Who may call a granted command: pages served by the program itself (or any page), from
// windows whose label matches one of the patterns ("*" stands for any run of characters).
struct PermissionGrant {
  bool local_only = true;
  std::span<const std::string_view> windows;
};

struct PermissionEntry {
  std::string_view key;  // "plugin:<plugin>|<command>"
  std::uint16_t grant;   // index into the table's grants
};

// The resolved capability: which plugin commands are granted to which windows, and which are
// denied. Built at build time from config/capabilities.json; `allowed` is sorted by key.
struct PermissionTable {
  std::span<const PermissionEntry> allowed;
  std::span<const std::string_view> denied;
  std::span<const PermissionGrant> grants;

  // Number of distinct granted keys.
  [[nodiscard]] std::size_t key_count() const;
  [[nodiscard]] bool grants_key(std::string_view key) const;
};

enum class PageOrigin { local, remote };

// The table compiled into the program.
[[nodiscard]] const PermissionTable& resolved_permissions();

// "*" matches any run of characters, the empty run included; everything else matches itself.
[[nodiscard]] bool label_matches(std::string_view pattern, std::string_view label);

[[nodiscard]] std::string not_allowed_text(std::string_view key);

// The bridge's check of one plugin call: passes when the key is not denied and a grant of it
// admits the calling window and page; otherwise the refusal text.
[[nodiscard]] std::expected<void, std::string> check_plugin_call(const PermissionTable& table, std::string_view key,
                                                                 std::string_view window_label, PageOrigin origin);

}  // namespace qv
