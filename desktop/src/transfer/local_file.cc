/*
 * Checks a local file before it is sent, works out the name to send it under, and opens it once
 * its size is confirmed. check_local_file looks at the path and gives the size, while
 * open_file_range looks again at the opened descriptor, since the file may have changed in
 * between. A shrunken file gives the same error at opening as during the send.
 */
#include "transfer/local_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "drive/regular_file.h"
#include "lib/os_error.h"
#include "server/unicode_text.h"

namespace qv {

Result<LocalFile> check_local_file(const std::filesystem::path& path, const ApiError& too_large) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::unexpected(api_error_from_display(codes::file, os_error_text(errno)));
  if (!S_ISREG(info.st_mode)) return std::unexpected(errors::not_a_file());
  auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > kLargestSentFile) return std::unexpected(too_large);
  return LocalFile{size, file_name_of(path)};
}

std::string file_name_of(const std::filesystem::path& path) {
  // "a/b/" and "a/b/." name b; a path that ends in ".." or is only a root names nothing.
  std::filesystem::path rest = path;
  // The root test ends the loop at "/", whose last component is empty and whose parent is itself.
  while (!rest.empty() && (rest.filename().empty() || rest.filename() == ".") && rest != rest.root_path()) {
    rest = rest.parent_path();
  }
  std::string name = rest.filename().native();
  if (name.empty() || name == "." || name == "..") return "file";
  return utf8_lossy(name);
}

namespace {

// A file that lost bytes between its check and their sending.
ApiError file_got_shorter() { return api_error(0, codes::file, "The file got shorter while it was being sent."); }

}  // namespace

Result<UniqueFd> open_file_range(const std::filesystem::path& path, std::uint64_t offset, std::uint64_t length) {
  auto fd = open_regular_file(path);
  if (!fd) return std::unexpected(file_failure_error(codes::file, fd.error()));
  struct stat info {};
  if (::fstat(fd->get(), &info) != 0) return std::unexpected(api_error_from_display(codes::file, os_error_text(errno)));
  if (static_cast<std::uint64_t>(info.st_size) < offset + length) return std::unexpected(file_got_shorter());
  return std::move(fd).value();
}

ApiError file_body_failure(int error_number) {
  // Zero means that no system call failed: the file ended before the promised bytes.
  if (error_number == 0) return file_got_shorter();
  return api_error_from_display(codes::file, os_error_text(error_number));
}

}  // namespace qv
