/*
 * Decides whether a window may call a plugin command. check_plugin_call looks at the denied keys
 * first, then walks the grants that range_of finds for the key and has label_matches test the
 * window's label; the first grant that admits both page and window ends the walk, and a key
 * without one is refused. The lookup is a binary search, so it depends on the allowed entries
 * being sorted by key.
 */
#include "context/permission_table.h"

#include <algorithm>

namespace qv {
namespace {

auto range_of(const PermissionTable& table, std::string_view key) {
  // equal_range calls the comparison with entry and key in either order, so key_of accepts both
  // types.
  return std::equal_range(table.allowed.begin(), table.allowed.end(), key, [](const auto& a, const auto& b) {
    auto key_of = [](const auto& x) -> std::string_view {
      if constexpr (std::is_same_v<std::decay_t<decltype(x)>, PermissionEntry>) {
        return x.key;
      } else {
        return x;
      }
    };
    return key_of(a) < key_of(b);
  });
}

}  // namespace

std::size_t PermissionTable::key_count() const {
  std::size_t count = 0;
  for (std::size_t i = 0; i < allowed.size(); ++i) {
    // Sorting puts equal keys side by side, so counting the changes of key is enough: a, a, b
    // gives 2.
    if (i == 0 || allowed[i].key != allowed[i - 1].key) ++count;
  }
  return count;
}

bool PermissionTable::grants_key(std::string_view key) const {
  auto [first, last] = range_of(*this, key);
  return first != last;
}

bool label_matches(std::string_view pattern, std::string_view label) {
  std::size_t p = 0;
  std::size_t t = 0;
  std::size_t star = std::string_view::npos;
  std::size_t resume = 0;
  while (t < label.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == label[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      // On a mismatch the latest star takes one more character: in a*b*c against aXbYbc, the
      // second star takes nothing, then Y, then Yb, before c fits.
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string not_allowed_text(std::string_view key) { return "Command " + std::string(key) + " not allowed by ACL"; }

std::expected<void, std::string> check_plugin_call(const PermissionTable& table, std::string_view key,
                                                   std::string_view window_label, PageOrigin origin) {
  if (std::find(table.denied.begin(), table.denied.end(), key) != table.denied.end()) {
    return std::unexpected(not_allowed_text(key));
  }
  auto [first, last] = range_of(table, key);
  for (auto entry = first; entry != last; ++entry) {
    const PermissionGrant& grant = table.grants[entry->grant];
    if (grant.local_only && origin != PageOrigin::local) continue;
    bool window_ok = std::any_of(grant.windows.begin(), grant.windows.end(),
                                 [&](std::string_view pattern) { return label_matches(pattern, window_label); });
    if (window_ok) return {};
  }
  return std::unexpected(not_allowed_text(key));
}

}  // namespace qv
