/*
 * Downloads one API answer straight into a file the user picked. The path is checked and a session
 * obtained before anything is sent; the answer's bytes then pass through a DownloadSink, which
 * opens the file through the callback given here. Failures are examined in a fixed order
 * afterwards, and the byte count is returned only once finish() has succeeded.
 */
#include "transfer/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "lib/unique_fd.h"
#include "lib/expected_try.h"
#include "lib/os_error.h"
#include "server/api_request.h"
#include "server/download_sink.h"
#include "server/service_errors.h"
#include "server/session_tokens.h"

namespace qv {
namespace {

ApiError file_error(int error_number) { return api_error_from_display(codes::file, os_error_text(error_number)); }

}  // namespace

Result<std::uint64_t> save_file(ServiceAccess& service, std::string_view path, const std::filesystem::path& dest) {
  QV_TRY_VOID(check_api_path(path));
  QV_TRY(grant, current_session(service));
  // `dest` is opened only once a successful answer's body begins, so a failure answer leaves
  // the user's file as it was.
  DownloadSink download(codes::file, [&]() -> std::expected<UniqueFd, ApiError> {
    UniqueFd fd(::open(dest.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd.valid()) return std::unexpected(file_error(errno));
    return fd;
  });
  QV_TRY(answer, send_api_request(grant.origin, grant.access_token, "GET", path, std::nullopt, download.sink()));
  if (answer.status < 200 || answer.status > 299) return std::unexpected(error_from_response(std::move(answer)));
  // Looked at before `body_failure`: a sink that cannot write also cuts the body short, and a full
  // disk would otherwise be reported as an unreachable service.
  if (download.failure()) return std::unexpected(*download.failure());
  if (answer.body_failure) return std::unexpected(errors::unreachable(*answer.body_failure));
  QV_TRY_VOID(download.finish());
  return download.written();
}

}  // namespace qv
