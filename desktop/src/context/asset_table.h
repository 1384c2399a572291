#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// One embedded front-end file: its key ("/assets/index-....js") and its bytes as one Brotli
// stream.
struct AssetEntry {
  std::string_view key;
  std::span<const std::uint8_t> stored;
};

// The front end's build output, fixed at build time. Entries are sorted by key.
class AssetTable {
 public:
  AssetTable(std::span<const AssetEntry> entries, std::span<const std::string_view> global_script_hashes,
             std::span<const std::string_view> index_page_hashes)
      : entries_(entries), global_hashes_(global_script_hashes), index_hashes_(index_page_hashes) {}

  // The table compiled into the program.
  [[nodiscard]] static const AssetTable& embedded();

  // The decompressed bytes, or nothing for an unknown key or a stream that does not decode.
  [[nodiscard]] std::optional<std::string> lookup(std::string_view key) const;
  [[nodiscard]] bool contains(std::string_view key) const { return find(key) != nullptr; }
  [[nodiscard]] std::span<const AssetEntry> entries() const { return entries_; }
  // The script hashes for an HTML page: the global ones, then the page's own.
  [[nodiscard]] std::vector<std::string> script_hashes_for(std::string_view html_key) const;

 private:
  [[nodiscard]] const AssetEntry* find(std::string_view key) const;

  std::span<const AssetEntry> entries_;
  std::span<const std::string_view> global_hashes_;
  std::span<const std::string_view> index_hashes_;
};

// Decodes one Brotli stream; nothing when it is corrupt or truncated.
[[nodiscard]] std::optional<std::string> brotli_decompress(std::span<const std::uint8_t> stored);

// The policy with the hashes appended to its "script-src" directive.
[[nodiscard]] std::string policy_with_script_hashes(std::string_view policy, const std::vector<std::string>& hashes);

[[nodiscard]] std::string_view content_type_for(std::string_view key);

// What the page protocol answers for a request path.
struct ServedAsset {
  std::string key;
  std::string bytes;
  std::string_view content_type;
  std::optional<std::string> content_security_policy;  // HTML pages only
};

// The request path without its query becomes a key; the key, then key + ".html", then
// key + "/index.html", then "/index.html" is served, whichever exists first.
[[nodiscard]] std::optional<ServedAsset> serve_asset(const AssetTable& table, std::string_view policy,
                                                     std::string_view request_path);

}  // namespace qv
