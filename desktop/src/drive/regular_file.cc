/*
 * Opens and reads regular files and words their failures. Opening by path goes through the same
 * type check as a descriptor handed in, and that check also restores blocking mode. A failure
 * travels as one number, either a positive errno or a sentinel (0 or -1), so the two can't
 * collide.
 */
#include "drive/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "lib/os_error.h"

namespace qv {

bool FileFailure::not_found() const { return error_number == ENOENT; }

std::string FileFailure::text() const {
  if (error_number == kNotRegular) return errors::not_a_file().message;
  if (error_number == kOutsideFolder) return errors::case_path_refused().message;
  return os_error_text(error_number);
}

FileResult<UniqueFd> open_regular_file(const std::filesystem::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.valid()) return std::unexpected(FileFailure{errno});
  return as_regular_file(std::move(fd));
}

FileResult<UniqueFd> as_regular_file(UniqueFd fd) {
  struct stat info {};
  // Asks the descriptor, not the path, so the file checked is the file later read, even if the
  // path is replaced meanwhile.
  if (::fstat(fd.get(), &info) != 0) return std::unexpected(FileFailure{errno});
  if (!S_ISREG(info.st_mode)) return std::unexpected(FileFailure{FileFailure::kNotRegular});
  int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return std::unexpected(FileFailure{errno});
  return fd;
}

FileResult<std::string> read_to_end(int fd, std::size_t keep) {
  std::string out;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    out.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), keep));
  }
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::unexpected(FileFailure{errno});
    if (n == 0) break;
    // Can't underflow, as `out` never grows past `keep`. With `keep` at 100000, two full reads
    // append 65536 and then 34464 bytes; later ones append nothing.
    std::size_t room = keep - out.size();
    out.append(buffer, std::min(static_cast<std::size_t>(n), room));
  }
  return out;
}

ApiError file_failure_error(std::string_view code, const FileFailure& failure) {
  if (failure.error_number == FileFailure::kOutsideFolder) return errors::case_path_refused();
  return api_error_from_display(code, failure.text());
}

}  // namespace qv
