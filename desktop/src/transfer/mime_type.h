#pragma once

#include <filesystem>
#include <string_view>

namespace qv {

// The MIME type the service is told for a file, by its extension without regard to ASCII case;
// "application/octet-stream" for no extension or an unknown one.
[[nodiscard]] std::string_view mime_type_for(const std::filesystem::path& path);

}  // namespace qv
