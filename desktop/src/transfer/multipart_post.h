#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "lib/api_error.h"
#include "server/service_access.h"

namespace qv {

inline constexpr std::chrono::seconds kMultipartTimeLimit{180};

// "----Quorvane" and 128 fresh random bits as 32 lower-case hexadecimal digits.
[[nodiscard]] std::string multipart_boundary();

// The form field name with everything but ASCII letters, digits, "-" and "_" dropped.
[[nodiscard]] std::string multipart_part_name(std::string_view field);

// The file's name with carriage returns, line feeds and double quotes made "_", so that it
// cannot end its header parameter.
[[nodiscard]] std::string multipart_file_name(const std::filesystem::path& file);

// The one-part multipart/form-data body around `bytes`.
[[nodiscard]] std::string multipart_body(std::string_view boundary, std::string_view part_name,
                                         std::string_view file_name, std::string_view mime_type,
                                         std::string_view bytes);

// POSTs one local file of at most 100 MiB to a desktop-API path as the form field `field` and
// gives the service's JSON answer.
[[nodiscard]] Result<Json> post_file(ServiceAccess& service, std::string_view path,
                                     const std::filesystem::path& file, std::string_view field);

}  // namespace qv
