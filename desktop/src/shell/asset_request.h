#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "context/asset_scope.h"
#include "lib/unique_fd.h"

// Which local file an asset address names, and whether the pages may have it. No GTK here.
namespace qv::shell {

enum class AssetRefusal { bad_address, forbidden, not_found };

struct AssetFile {
  std::filesystem::path path;  // canonical: every link resolved
  std::string content_type;
  // Markup that could run as a document is served inert.
  bool inert = false;
};

// Percent-decodes an address's path; nothing for a malformed escape or an encoded NUL.
[[nodiscard]] std::expected<std::string, AssetRefusal> percent_decode(std::string_view text);

// The content type by extension, and whether the type can be an active document.
[[nodiscard]] AssetFile typed_asset(std::filesystem::path path);

// The path part of "asset://localhost/<encoded path>" to the file it may serve: the path as
// written and the file it really is must both lie inside the scope, and it must be a regular file.
[[nodiscard]] std::expected<AssetFile, AssetRefusal> resolve_asset(const AssetScope& scope, std::string_view uri_path);

// An asset opened for reading: the descriptor it is served from, checked as it is.
struct OpenedAsset {
  UniqueFd fd;  // read-only, a regular file
  AssetFile file;
  std::uint64_t size = 0;
};

// As resolve_asset, but race-free: the path is walked one component at a time without letting
// the system follow links (each link met is read and walked in turn, so links that the scope
// admits still work), the file is opened once without following a link and without blocking,
// and what was opened is checked: a regular file whose real path lies inside the scope. A name
// swapped between a file and a link (or a FIFO) meanwhile can never serve something else.
// Blocks on the disk: call it off the main thread.
[[nodiscard]] std::expected<OpenedAsset, AssetRefusal> open_asset(const AssetScope& scope, std::string_view uri_path);

}  // namespace qv::shell
