#include "drive/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <functional>
#include <mutex>
#include <system_error>

#include "drive/regular_file.h"
#include "lib/unique_fd.h"
#include "lib/utf8.h"
#include "lib/os_error.h"

namespace qv {
namespace {

ApiError drive_error(int error_number) { return api_error_from_display(codes::drive, os_error_text(error_number)); }

// Writes that share a temporary sibling must not interleave; a fixed set of locks chosen by
// the sibling's name keeps that without a table that grows.
std::mutex& lock_for(const std::filesystem::path& sibling) {
  static std::array<std::mutex, 64> locks;
  std::size_t slot = std::hash<std::string>{}(sibling.lexically_normal().string()) % locks.size();
  return locks[slot];
}

Result<void> write_all(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::unexpected(drive_error(errno));
    written += static_cast<std::size_t>(n);
  }
  return {};
}

// A new file of our own at `path`. Whatever lay there (a stale sibling, or a link or hard
// link someone planted) is unlinked, never opened, so no other file can be truncated
// through that name.
Result<UniqueFd> create_fresh(const std::filesystem::path& path) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return std::unexpected(drive_error(errno));
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (fd.valid()) return fd;
    if (errno != EEXIST) return std::unexpected(drive_error(errno));
  }
  return std::unexpected(drive_error(EEXIST));
}

}  // namespace

std::filesystem::path temporary_sibling(const std::filesystem::path& target) {
  std::string name = target.filename().string();
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  name += ".partial";
  return target.parent_path() / name;
}

Result<void> write_text_atomically(const std::filesystem::path& target, std::string_view text) {
  if (target.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) return std::unexpected(api_error_from_display(codes::drive, os_error_text(error)));
  }
  std::filesystem::path sibling = temporary_sibling(target);
  std::lock_guard serialised(lock_for(sibling));

  auto fd = create_fresh(sibling);
  if (!fd) return std::unexpected(fd.error());
  if (auto written = write_all(fd->get(), text); !written) return written;
  // The rename must never expose a file whose blocks have not reached the disk.
  if (::fsync(fd->get()) != 0) return std::unexpected(drive_error(errno));
  if (fd->close() != 0) return std::unexpected(drive_error(errno));
  if (::rename(sibling.c_str(), target.c_str()) != 0) return std::unexpected(drive_error(errno));
  return {};
}

Result<std::optional<std::string>> read_text_file(const std::filesystem::path& path) {
  auto fd = open_regular_file(path);
  if (!fd) {
    if (fd.error().not_found()) return std::optional<std::string>{};
    return std::unexpected(file_failure_error(codes::file, fd.error()));
  }
  auto bytes = read_to_end(fd->get());
  if (!bytes) return std::unexpected(file_failure_error(codes::file, bytes.error()));
  if (!utf8::is_valid(*bytes)) {
    return std::unexpected(api_error_from_display(codes::file, "stream did not contain valid UTF-8"));
  }
  return std::optional<std::string>(std::move(bytes).value());
}

}  // namespace qv
