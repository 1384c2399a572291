#include "transfer/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "lib/unique_fd.h"
#include "lib/expected_try.h"
#include "lib/os_error.h"
#include "server/api_request.h"
#include "server/service_errors.h"
#include "server/session_tokens.h"

namespace qv {
namespace {

ApiError file_error(int error_number) { return api_error_from_display(codes::file, os_error_text(error_number)); }

}  // namespace

Result<std::uint64_t> save_file(ServiceAccess& service, std::string_view path, const std::filesystem::path& dest) {
  QV_TRY_VOID(check_api_path(path));
  QV_TRY(grant, current_session(service));
  QV_TRY(answer, send_api_request(grant.origin, grant.access_token, "GET", path, std::nullopt));
  if (answer.status < 200 || answer.status > 299) return std::unexpected(error_from_response(std::move(answer)));
  if (answer.body_failure) return std::unexpected(errors::unreachable(*answer.body_failure));

  UniqueFd fd(::open(dest.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!fd.valid()) return std::unexpected(file_error(errno));
  std::string_view rest = answer.body;
  while (!rest.empty()) {
    ssize_t n = ::write(fd.get(), rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::unexpected(file_error(errno));
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  if (fd.close() != 0) return std::unexpected(file_error(errno));
  return static_cast<std::uint64_t>(answer.body.size());
}

}  // namespace qv
