#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "lib/api_error.h"
#include "server/service_access.h"

namespace qv {

// The extension a fetched file is stored under, by the answer's content type: the part before
// any ";", trimmed, matched exactly; "bin" for anything else or an unusable header.
[[nodiscard]] std::string_view extension_for_content_type(std::optional<std::string_view> content_type);

// GETs a desktop-API path (one retry with a fresh token after a 401) and stores the answer in
// the per-process temporary folder under a random name; the stored file's path.
[[nodiscard]] Result<std::string> fetch_file(ServiceAccess& service, std::string_view path);

}  // namespace qv
