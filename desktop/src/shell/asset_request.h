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

// An asset opened for reading: the descriptor it is served from, checked as it is.
struct OpenedAsset {
  UniqueFd fd;  // read-only, a regular file
  AssetFile file;
  std::uint64_t size = 0;
};

// The file that "asset://localhost/<encoded path>" names (the page's convertFileSrc: the whole
// path percent-encoded as one component; a query or fragment after it is not part of the name),
// opened for reading when the pages may have it: the path as written and the file it really is
// must both lie inside the scope, and it must be a regular file. Race-free: the path is walked
// one component at a time without letting the system follow links (each link met is read and
// walked in turn, so links that the scope admits still work), the file is opened once without
// following a link and without blocking, and what was opened is checked. A name swapped between
// a file and a link (or a FIFO) meanwhile can never serve something else.
// The asset protocol serves by this alone: its handler hands each request's address here.
// Blocks on the disk: call it off the main thread.
[[nodiscard]] std::expected<OpenedAsset, AssetRefusal> open_asset(const AssetScope& scope, std::string_view address);

}  // namespace qv::shell
