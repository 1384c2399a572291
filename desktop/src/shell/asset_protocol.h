#pragma once

#include <webkit2/webkit2.h>

#include "context/asset_scope.h"

namespace qv::shell {

inline constexpr const char* kAssetScheme = "asset";

// Serves local files under asset://localhost/<encoded path> to every web view of the context,
// only those the scope admits; `scope` must outlive the context.
void register_asset_protocol(WebKitWebContext* context, const AssetScope& scope);

}  // namespace qv::shell
