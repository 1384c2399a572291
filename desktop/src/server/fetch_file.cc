#include "server/fetch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

#include "lib/expected_try.h"
#include "lib/os_error.h"
#include "lib/temp_folder.h"
#include "server/api_request.h"
#include "server/random_token.h"
#include "server/service_errors.h"
#include "server/session_tokens.h"
#include "lib/unique_fd.h"
#include "server/unicode_text.h"

namespace qv {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kExtensions{{
    {"image/png", "png"},
    {"image/gif", "gif"},
    {"image/jpeg", "jpg"},
    {"image/webp", "webp"},
    {"audio/mp4", "m4a"},
    {"audio/x-m4a", "m4a"},
    {"audio/wav", "wav"},
    {"audio/x-wav", "wav"},
    {"audio/mpeg", "mp3"},
    {"video/mp4", "mp4"},
    {"video/quicktime", "mov"},
    {"application/pdf", "pdf"},
    {"text/plain", "txt"},
}};

bool is_header_text(std::string_view value) {
  for (char c : value) {
    auto byte = static_cast<unsigned char>(c);
    if (byte != '\t' && (byte < 0x20 || byte > 0x7E)) return false;
  }
  return true;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

ApiError cache_error(int error_number) { return api_error_from_display(codes::cache, os_error_text(error_number)); }

Result<void> write_whole(const std::filesystem::path& file, std::string_view bytes) {
  // The folder is ours alone; O_NOFOLLOW keeps even a planted link from being written through.
  UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd.get() < 0) return std::unexpected(cache_error(errno));
  while (!bytes.empty()) {
    ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::unexpected(cache_error(errno));
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace

std::string_view extension_for_content_type(std::optional<std::string_view> content_type) {
  std::string_view value = content_type && is_header_text(*content_type) ? *content_type : std::string_view();
  value = value.substr(0, value.find(';'));
  while (!value.empty() && is_space(value.front())) value.remove_prefix(1);
  while (!value.empty() && is_space(value.back())) value.remove_suffix(1);
  for (const auto& [type, extension] : kExtensions) {
    if (type == value) return extension;
  }
  return "bin";
}

Result<std::string> fetch_file(ServiceAccess& service, std::string_view path) {
  QV_TRY_VOID(check_api_path(path));
  QV_TRY(grant, current_session(service));
  QV_TRY(answer, send_api_request(grant.origin, grant.access_token, "GET", path, std::nullopt));
  if (answer.status == 401) {
    drop_session(service);
    QV_TRY(fresh, current_session(service));
    QV_TRY(retried, send_api_request(fresh.origin, fresh.access_token, "GET", path, std::nullopt));
    answer = std::move(retried);
  }
  if (answer.status < 200 || answer.status > 299) return std::unexpected(error_from_response(std::move(answer)));
  std::string_view extension = extension_for_content_type(answer.header("content-type"));
  if (answer.body_failure) return std::unexpected(errors::unreachable(*answer.body_failure));

  QV_TRY(folder, ensure_temp_folder());
  std::filesystem::path file = folder / (random_token(12) + "." + std::string(extension));
  QV_TRY_VOID(write_whole(file, answer.body));
  return utf8_lossy(file.native());
}

}  // namespace qv
