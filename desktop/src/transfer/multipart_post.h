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

// What a one-part multipart/form-data body holds before and after its file's bytes.
struct MultipartFrame {
  std::string head;
  std::string tail;
};
[[nodiscard]] MultipartFrame multipart_frame(std::string_view boundary, std::string_view part_name,
                                             std::string_view file_name, std::string_view mime_type);

// POSTs one local file of at most 100 MiB to a desktop-API path as the form field `field` and
// gives the service's JSON answer. The file goes from the disk to the connection as it is sent,
// never held whole; one that gets shorter meanwhile stops the post with "file".
[[nodiscard]] Result<Json> post_file(ServiceAccess& service, std::string_view path,
                                     const std::filesystem::path& file, std::string_view field);

}  // namespace qv
