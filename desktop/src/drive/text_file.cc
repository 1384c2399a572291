#include "drive/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "drive/case_path.h"
#include "drive/regular_file.h"
#include "drive/temporary_file.h"
#include "lib/unique_fd.h"
#include "lib/utf8.h"
#include "lib/os_error.h"

namespace qv {
namespace {

ApiError text_file_too_large() {
  return api_error(0, codes::too_large,
                   "Files over " + std::to_string(kLargestTextFile / (1024 * 1024)) + " MB can't be read.");
}

ApiError drive_error(int error_number) { return api_error_from_display(codes::drive, os_error_text(error_number)); }

bool ends_with_separator(std::string_view path) { return !path.empty() && (path.back() == '/' || path.back() == '\\'); }

// Creates the folders of the case folder's own path that are missing, one by one, noting
// each, so that a write that fails can take them away again.
Result<void> create_case_folder(const std::filesystem::path& root, std::vector<MadeFolder>& made) {
  std::filesystem::path prefix;
  for (const auto& component : root) {
    prefix /= component;
    if (::mkdir(prefix.c_str(), 0777) == 0) {
      made.push_back(MadeFolder{UniqueFd(), prefix.string()});
    } else if (errno != EEXIST) {
      return std::unexpected(drive_error(errno));
    }
  }
  return {};
}

// Removes the folders a failed write made, deepest first. Its temporary is gone by then (its
// owner removed it), and a folder that something else has put a file in since stays.
void undo_folders(const std::vector<MadeFolder>& made) {
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    ::unlinkat(it->parent.valid() ? it->parent.get() : AT_FDCWD, it->name.c_str(), AT_REMOVEDIR);
  }
}

Result<std::optional<std::string>> read_opened(FileResult<UniqueFd> fd) {
  if (!fd) {
    if (fd.error().not_found()) return std::optional<std::string>{};
    return std::unexpected(file_failure_error(codes::file, fd.error()));
  }
  // Drafts are small; a file of any size must not take the memory with it.
  struct stat info {};
  if (::fstat(fd->get(), &info) != 0) return std::unexpected(file_failure_error(codes::file, FileFailure{errno}));
  if (static_cast<std::uint64_t>(info.st_size) > kLargestTextFile) return std::unexpected(text_file_too_large());
  auto bytes = read_to_end(fd->get(), kLargestTextFile + 1);
  if (!bytes) return std::unexpected(file_failure_error(codes::file, bytes.error()));
  if (bytes->size() > kLargestTextFile) return std::unexpected(text_file_too_large());
  if (!utf8::is_valid(*bytes)) {
    return std::unexpected(api_error_from_display(codes::file, "stream did not contain valid UTF-8"));
  }
  return std::optional<std::string>(std::move(bytes).value());
}

}  // namespace

FileResult<void> write_all_bytes(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::unexpected(FileFailure{errno});
    written += static_cast<std::size_t>(n);
  }
  return {};
}

Result<void> write_text_atomically(const CasePath& target, std::string_view text, const BytesWriter& write) {
  std::vector<std::string> folders = case_path_names(target.relative);
  // A path that ends at a folder ("", "a/.", "dirx/") names no file to write.
  if (folders.empty() || folders.back() == "." || ends_with_separator(target.relative)) {
    return std::unexpected(drive_error(EISDIR));
  }
  std::string name = std::move(folders.back());
  folders.pop_back();

  std::vector<MadeFolder> made;
  auto written = [&]() -> Result<void> {
    if (auto created = create_case_folder(target.root, made); !created) return created;
    auto folder = enter_case_folder(target.root, folders, MissingFolders::create, &made);
    if (!folder) return std::unexpected(file_failure_error(codes::drive, folder.error()));
    clear_left_behind_temporaries(folder->get());
    // Leaving this block without the rename removes the temporary.
    auto temporary = create_temporary(folder->get(), 0666);
    if (!temporary) return std::unexpected(file_failure_error(codes::drive, temporary.error()));
    if (auto all = write(temporary->fd(), text); !all) {
      return std::unexpected(file_failure_error(codes::drive, all.error()));
    }
    // The rename must never expose a file whose blocks have not reached the disk. The lock
    // stays on until the temporary has its real name.
    if (::fsync(temporary->fd()) != 0) return std::unexpected(drive_error(errno));
    if (::renameat(folder->get(), temporary->name().c_str(), folder->get(), name.c_str()) != 0) {
      return std::unexpected(drive_error(errno));
    }
    std::move(*temporary).placed();
    return {};
  }();
  if (!written) undo_folders(made);
  return written;
}

Result<std::optional<std::string>> read_text_file(const std::filesystem::path& path) {
  return read_opened(open_regular_file(path));
}

Result<std::optional<std::string>> read_text_file(const CasePath& path) {
  return read_opened(open_regular_in_case_folder(path));
}

}  // namespace qv
