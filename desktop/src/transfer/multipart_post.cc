/*
 * Posts one local file as a multipart form and turns the reply into JSON or an error. post_file
 * checks the path, then the file, then the session, so a failure in one of them costs no request.
 * The text around the file is built in memory, while the file itself is handed on as an open
 * descriptor with an offset and a length. Each failing step returns at once and nothing is
 * retried.
 */
#include "transfer/multipart_post.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cstdlib>

#include "lib/expected_try.h"
#include "server/api_request.h"
#include "server/http_client.h"
#include "server/service_errors.h"
#include "transfer/authorized_request.h"
#include "transfer/local_file.h"
#include "transfer/mime_type.h"

namespace qv {

std::string multipart_boundary() {
  unsigned char bits[16];
  // Seeded from the operating system, as every other random value of the program.
  if (RAND_bytes(bits, sizeof bits) != 1) std::abort();
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "----Quorvane";
  for (unsigned char byte : bits) {
    // High half first, so the byte 0x3F gives "3f".
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0F]);
  }
  return out;
}

std::string multipart_part_name(std::string_view field) {
  std::string out;
  for (char c : field) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
      out.push_back(c);
    }
  }
  return out;
}

std::string multipart_file_name(const std::filesystem::path& file) {
  std::string name = file_name_of(file);
  std::replace_if(name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n' || c == '"'; }, '_');
  return name;
}

MultipartFrame multipart_frame(std::string_view boundary, std::string_view part_name, std::string_view file_name,
                               std::string_view mime_type) {
  MultipartFrame frame;
  frame.head.append("--").append(boundary).append("\r\n");
  frame.head.append("Content-Disposition: form-data; name=\"").append(part_name).append("\"; filename=\"");
  frame.head.append(file_name).append("\"\r\n");
  frame.head.append("Content-Type: ").append(mime_type).append("\r\n\r\n");
  // The leading line break belongs to the boundary and not to the file, and the closing "--" marks
  // the end of the body.
  frame.tail.append("\r\n--").append(boundary).append("--\r\n");
  return frame;
}

Result<Json> post_file(ServiceAccess& service, std::string_view path, const std::filesystem::path& file,
                       std::string_view field) {
  QV_TRY_VOID(check_api_path(path));
  QV_TRY(checked, check_local_file(file, errors::multipart_too_large()));
  // Only the checked size is sent: a file that grows meanwhile must not pass the limit.
  QV_TRY(opened, open_file_range(file, 0, checked.size));
  std::string boundary = multipart_boundary();
  MultipartFrame frame = multipart_frame(boundary, multipart_part_name(field), multipart_file_name(file),
                                         mime_type_for(file));

  QV_TRY(built, authorized_request(service, "POST", path));
  built.request.headers.push_back({"content-type", "multipart/form-data; boundary=" + boundary});
  built.request.time_limit = kMultipartTimeLimit;
  // The body gets a bare descriptor that `opened` still owns, so `opened` has to live until send()
  // has returned.
  built.request.file_body = FileBody{opened.get(), 0, checked.size, std::move(frame.head), std::move(frame.tail)};
  auto answer = built.client.send(built.request);
  if (!answer) {
    // A failed read of the file is told apart here, or it would be reported as a network error.
    if (answer.error().file_body_error) return std::unexpected(file_body_failure(*answer.error().file_body_error));
    return std::unexpected(network_error(answer.error()));
  }
  if (answer->status < 200 || answer->status > 299) return std::unexpected(error_from_response(std::move(*answer)));
  // A success status is not enough: a 204 without a body gets this far and becomes an error.
  return json_body(*answer);
}

}  // namespace qv
