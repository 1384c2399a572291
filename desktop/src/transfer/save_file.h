#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "lib/api_error.h"
#include "server/service_access.h"

namespace qv {

// GETs a desktop-API path and writes the answer to `dest`, a path the user chose; the number
// of bytes written. A 401 is a failure like any other: no retry.
[[nodiscard]] Result<std::uint64_t> save_file(ServiceAccess& service, std::string_view path,
                                              const std::filesystem::path& dest);

}  // namespace qv
