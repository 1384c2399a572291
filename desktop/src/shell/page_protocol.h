#pragma once

#include <string>

#include <webkit2/webkit2.h>

#include "context/asset_table.h"

namespace qv::shell {

// Serves the embedded front end under quorvane://localhost/ to every web view of the context,
// HTML pages with the content-security policy and the script hashes.
void register_page_protocol(WebKitWebContext* context, const AssetTable& assets, std::string policy);

}  // namespace qv::shell
