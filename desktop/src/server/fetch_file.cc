/*
 * Downloads an API path into a private temporary file and returns its path. The body streams
 * through a DownloadSink while the request runs; afterwards the status, the sink's own failure, a
 * broken transfer and the final close are checked in that order, and only then is the file renamed
 * with its extension. A failure after the file was created removes it.
 */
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
#include "server/download_sink.h"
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

// A byte outside printable ASCII, tab excepted, makes the whole header unusable, even where it
// stands after the ";".
bool is_header_text(std::string_view value) {
  for (char c : value) {
    auto byte = static_cast<unsigned char>(c);
    if (byte != '\t' && (byte < 0x20 || byte > 0x7E)) return false;
  }
  return true;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

ApiError cache_error(int error_number) { return api_error_from_display(codes::cache, os_error_text(error_number)); }

// The folder is ours alone; O_EXCL and O_NOFOLLOW keep even a planted name from being written
// through.
std::expected<UniqueFd, ApiError> create_private_file(const std::filesystem::path& file) {
  UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd.valid()) return std::unexpected(cache_error(errno));
  return fd;
}

}  // namespace

std::string_view extension_for_content_type(std::optional<std::string_view> content_type) {
  std::string_view value = content_type && is_header_text(*content_type) ? *content_type : std::string_view();
  // Without a ";" find gives npos and the whole value stays. " image/png; q=1" becomes "
  // image/png" here and "image/png" after trimming.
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
  // The body goes straight to a file whose extension is known only once the answer's head has
  // come, so it is written under its random name alone and given the extension at the end.
  std::filesystem::path unnamed;
  auto open = [&]() -> std::expected<UniqueFd, ApiError> {
    auto folder = ensure_temp_folder();
    if (!folder) return std::unexpected(std::move(folder).error());
    unnamed = *folder / random_token(12);
    return create_private_file(unnamed);
  };
  std::optional<DownloadSink> download;
  // The sink can be neither copied nor assigned, so the optional is what lets a retry replace it.
  download.emplace(codes::cache, open);
  QV_TRY(answer, send_api_request(grant.origin, grant.access_token, "GET", path, std::nullopt, download->sink()));
  if (answer.status == 401) {
    // The refused session has to go first, or current_session could hand back the same token.
    drop_session(service);
    QV_TRY(fresh, current_session(service));
    download.emplace(codes::cache, open);
    QV_TRY(retried, send_api_request(fresh.origin, fresh.access_token, "GET", path, std::nullopt, download->sink()));
    answer = std::move(retried);
  }
  auto discard = [&] {
    if (!unnamed.empty()) ::unlink(unnamed.c_str());
  };
  // The body of such an answer is not given to the sink, so there is no file to discard.
  if (answer.status < 200 || answer.status > 299) return std::unexpected(error_from_response(std::move(answer)));
  // Checked before body_failure because a sink that refuses bytes also makes the transfer end in
  // an error; the disk's error is the real cause.
  if (download->failure()) {
    discard();
    return std::unexpected(*download->failure());
  }
  if (answer.body_failure) {
    discard();
    return std::unexpected(errors::unreachable(*answer.body_failure));
  }
  // For an empty body this is where the file gets created, so the rename below has something to
  // work on.
  if (auto finished = download->finish(); !finished) {
    discard();
    return std::unexpected(std::move(finished).error());
  }
  std::filesystem::path file = unnamed;
  file += "." + std::string(extension_for_content_type(answer.header("content-type")));
  if (::rename(unnamed.c_str(), file.c_str()) != 0) {
    // Saved at once, since the unlink in discard may overwrite errno.
    int error_number = errno;
    discard();
    return std::unexpected(cache_error(error_number));
  }
  return utf8_lossy(file.native());
}

}  // namespace qv
