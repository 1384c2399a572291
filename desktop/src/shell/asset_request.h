#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "context/asset_scope.h"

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

}  // namespace qv::shell
