/*
 * Builds the path of a folder named by process id, creates and vets it, and removes it. Each
 * function computes the path afresh rather than storing it, so they agree as long as the system's
 * temporary location does not change while the process runs.
 */
#include "lib/temp_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "lib/os_error.h"

namespace qv {
namespace {

ApiError cache_error(std::string text) { return api_error_with_message(0, codes::cache, std::move(text)); }

}  // namespace

std::filesystem::path temp_folder_path() {
  std::error_code ignored;
  std::filesystem::path base = std::filesystem::temp_directory_path(ignored);
  if (base.empty()) base = "/tmp";
  return base / ("quorvane-" + std::to_string(::getpid()));
}

Result<std::filesystem::path> ensure_temp_folder() {
  std::filesystem::path folder = temp_folder_path();
  std::error_code error;
  std::filesystem::create_directories(folder.parent_path(), error);
  if (error) return std::unexpected(cache_error(os_error_text(error)));
  // The last step uses mkdir so that the folder is closed to others from the moment it exists.
  // EEXIST is let through because the checks below decide whether what is there may be used.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::unexpected(cache_error(os_error_text(errno)));

  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return std::unexpected(cache_error(os_error_text(errno)));
  // The lstat above does not follow links, so a link fails the first test even when it leads to a
  // private folder. Mode 0755 fails the last, since 0755 & 077 is 055.
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
    return std::unexpected(cache_error("The temporary folder " + folder.string() + " isn't private to this user."));
  }
  return folder;
}

void remove_temp_folder() {
  std::error_code ignored;
  std::filesystem::remove_all(temp_folder_path(), ignored);
}

}  // namespace qv
