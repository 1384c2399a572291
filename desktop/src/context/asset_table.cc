/*
 * Turns a request path into a decompressed front-end file with its content type and, for HTML, a
 * content security policy. serve_asset reduces the path to a key, tries several candidates in the
 * table and takes the first that decodes; an HTML page then has the table's script hashes added to
 * the caller's policy. The table holds only views, so the arrays behind its entries and hashes
 * must outlive it.
 */
#include "context/asset_table.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>

namespace qv {

const AssetEntry* AssetTable::find(std::string_view key) const {
  // A binary search, so entries out of key order could be missed. It yields the first key not less
  // than the wanted one, which still has to be compared for equality.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const AssetEntry& entry, std::string_view k) { return entry.key < k; });
  return it != entries_.end() && it->key == key ? &*it : nullptr;
}

std::optional<std::string> AssetTable::lookup(std::string_view key) const {
  const AssetEntry* entry = find(key);
  if (entry == nullptr) return std::nullopt;
  return brotli_decompress(entry->stored);
}

std::vector<std::string> AssetTable::script_hashes_for(std::string_view html_key) const {
  std::vector<std::string> out(global_hashes_.begin(), global_hashes_.end());
  if (html_key == "/index.html") out.insert(out.end(), index_hashes_.begin(), index_hashes_.end());
  return out;
}

std::optional<std::string> brotli_decompress(std::span<const std::uint8_t> stored) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (state == nullptr) return std::nullopt;
  std::string out;
  out.reserve(stored.size() * 4);
  std::size_t available_in = stored.size();
  const std::uint8_t* next_in = stored.data();
  std::array<std::uint8_t, 64 * 1024> buffer{};
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  // Each turn hands over at most 64 KiB and appends only the part filled: 100 KiB comes out as
  // 65536 and then 36864 bytes. A truncated stream asks for more input, which also ends the loop.
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    std::size_t available_out = buffer.size();
    std::uint8_t* next_out = buffer.data();
    result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, &next_out, nullptr);
    out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - available_out);
  }
  // Bytes left over after a complete stream count as failure too.
  bool done = result == BROTLI_DECODER_RESULT_SUCCESS && available_in == 0;
  BrotliDecoderDestroyInstance(state);
  if (!done) return std::nullopt;
  return out;
}

std::string policy_with_script_hashes(std::string_view policy, const std::vector<std::string>& hashes) {
  std::string out(policy);
  if (hashes.empty()) return out;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find(';', start);
    if (end == std::string::npos) end = out.size();
    std::size_t name = out.find_first_not_of(' ', start);
    // The character after the ten of "script-src" is checked so that "script-src-elem" is not
    // taken for it.
    if (name < end && out.compare(name, 10, "script-src") == 0 &&
        (name + 10 == end || out[name + 10] == ' ')) {
      std::string extra;
      for (const std::string& hash : hashes) extra += " " + hash;
      // `end` is the ';' or the end of the text, so the hashes join this directive's sources. Only
      // the first such directive is changed; without one the policy stays as it was.
      out.insert(end, extra);
      return out;
    }
    start = end + 1;
  }
  return out;
}

std::string_view content_type_for(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kTypes = {{
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".json", "application/json"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".wasm", "application/wasm"},
      {".txt", "text/plain"},
  }};
  for (const auto& [extension, type] : kTypes) {
    if (key.ends_with(extension)) return type;
  }
  return "application/octet-stream";
}

std::optional<ServedAsset> serve_asset(const AssetTable& table, std::string_view policy,
                                       std::string_view request_path) {
  std::string_view path = request_path.substr(0, request_path.find_first_of("?#"));
  std::string key;
  std::size_t start = 0;
  // Rebuilds the path with single slashes and a leading one, so "index.html" and "//index.html"
  // both become "/index.html".
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) key += "/" + std::string(path.substr(start, slash - start));
    start = slash + 1;
  }
  if (key.empty()) key = "/index.html";
  const std::array candidates = {key, key + ".html", key + "/index.html", std::string("/index.html")};
  for (const std::string& candidate : candidates) {
    // A stream that does not decode is passed over like an unknown key, so the next candidate is
    // tried.
    std::optional<std::string> bytes = table.lookup(candidate);
    if (!bytes) continue;
    // The type follows the key found, not the request: "/index" is served from "/index.html" as
    // text/html.
    ServedAsset served{candidate, std::move(*bytes), content_type_for(candidate), std::nullopt};
    if (candidate.ends_with(".html")) {
      served.content_security_policy = policy_with_script_hashes(policy, table.script_hashes_for(candidate));
    }
    return served;
  }
  return std::nullopt;
}

}  // namespace qv
