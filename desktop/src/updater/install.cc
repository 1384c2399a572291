/*
 * Puts a new version of a program's file in place so that its path holds either the old file or
 * the whole new one. check_install_target resolves the path and records mode and owner,
 * StagedReplacement::create opens a hidden sibling, the caller writes through its descriptor, and
 * commit() renames it over the target. The sibling's name and the lock on it tie this to
 * remove_stale_staged_files, which finds leftovers by the name and spares those still locked.
 */
#include "updater/install.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::updater {
namespace {

namespace fs = std::filesystem;

// ENOENT, for example, gives "No such file or directory (os error 2)".
std::string os_text(int error) {
  return std::strerror(error) + std::string(" (os error ") + std::to_string(error) + ")";
}

std::string quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

constexpr std::string_view kStagedInfix = ".update-";
// Must equal the number of X's in create()'s pattern, since the clean-up compares whole name
// lengths.
constexpr std::size_t kStagedSuffixLength = 6;  // mkostemp's XXXXXX

std::string staged_prefix(const fs::path& target) { return "." + target.filename().string() + std::string(kStagedInfix); }

}  // namespace

std::expected<fs::path, std::string> running_program_path() {
  // An AppImage runs from a mounted image, where /proc/self/exe names a file inside the mount and
  // not the AppImage itself. An empty variable counts as unset.
  if (const char* appimage = std::getenv("APPIMAGE"); appimage != nullptr && *appimage != '\0') {
    return fs::path(appimage);
  }
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::unexpected("the program's own file could not be found: " + error.message());
  return self;
}

std::expected<InstallTarget, std::string> check_install_target(const fs::path& path) {
  std::error_code error;
  // Links are resolved here so that the later rename replaces the program and not a link to it. A
  // missing file fails at this step.
  fs::path resolved = fs::canonical(path, error);
  if (error) return std::unexpected("cannot replace " + quoted(path) + ": " + error.message());
  struct stat info {};
  if (::stat(resolved.c_str(), &info) != 0)
    return std::unexpected("cannot replace " + quoted(resolved) + ": " + os_text(errno));
  if (!S_ISREG(info.st_mode))
    return std::unexpected("cannot replace " + quoted(resolved) + ": it is not a regular file");
  if (::access(resolved.c_str(), W_OK) != 0) {
    return std::unexpected("cannot replace " + quoted(resolved) + ": " + os_text(errno));
  }
  fs::path folder = resolved.parent_path();
  // Both creating the sibling and renaming it change the folder's entries, which takes write and
  // search permission on the folder.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return std::unexpected("cannot replace " + quoted(resolved) + ": its folder is not writable: " + os_text(errno));
  }
  return InstallTarget{resolved, info.st_mode, info.st_uid, info.st_gid};
}

std::expected<StagedReplacement, std::string> StagedReplacement::create(const InstallTarget& target) {
  // The same folder means the same file system, without which rename() would fail.
  std::string pattern = (target.path.parent_path() / (staged_prefix(target.path) + "XXXXXX")).string();
  // mkostemp writes the chosen name over the X's, so pattern holds the real file name afterwards.
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return std::unexpected("cannot write beside " + quoted(target.path) + ": " + os_text(errno));
  // Held while the download runs, so that a second instance's clean-up leaves this file alone.
  ::flock(fd, LOCK_EX | LOCK_NB);
  return StagedReplacement(target, fs::path(pattern), fd);
}

StagedReplacement::StagedReplacement(StagedReplacement&& other) noexcept
    : target_(std::move(other.target_)), path_(std::move(other.path_)), fd_(std::move(other.fd_)) {
  // The moved-from object's destructor would otherwise be able to unlink the file that now belongs
  // to this one.
  other.path_.clear();
}

StagedReplacement::~StagedReplacement() {
  if (!path_.empty()) ::unlink(path_.c_str());
}

std::expected<void, std::string> StagedReplacement::commit() {
  auto fail = [&](const std::string& what) {
    return std::unexpected("cannot replace " + quoted(target_.path) + ": " + what + ": " + os_text(errno));
  };
  // Flushed before the rename, or a crash could leave the target's name on content that never
  // reached the disk.
  if (::fsync(fd_.get()) != 0) return fail("flushing the new file failed");
  // The old owner is kept where we may set it; otherwise the new file is ours.
  if (::fchown(fd_.get(), target_.owner, target_.group) != 0 && errno != EPERM) return fail("setting the owner failed");
  // Set-id bits are not carried over: the new file is a plain program.
  mode_t mode = (target_.mode & 0777) | S_IXUSR;
  // Set while the file still has its hidden name, so it appears at the target with its final mode:
  // 0640 becomes 0740.
  if (::fchmod(fd_.get(), mode) != 0) return fail("setting the permissions failed");
  if (::rename(path_.c_str(), target_.path.c_str()) != 0) return fail("moving the new file into place failed");
  // The staged name is gone after the rename, so the destructor must have nothing to unlink.
  path_.clear();
  fd_.reset();  // the content is already on disk
  // Make the rename itself durable.
  UniqueFd folder(::open(target_.path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A failure is not reported, because the target already has its new content.
  if (folder.valid()) ::fsync(folder.get());
  return {};
}

std::size_t remove_stale_staged_files(const fs::path& target) {
  const std::string prefix = staged_prefix(target);
  int folder_fd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) return 0;
  // On success the stream owns folder_fd and closedir() closes it, so the openat and unlinkat
  // calls below must come before that.
  DIR* folder = ::fdopendir(folder_fd);
  if (folder == nullptr) {
    ::close(folder_fd);
    return 0;
  }
  // Names are copied first and removed later, so the folder does not change while readdir walks
  // it.
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(folder)) {
    std::string_view name(entry->d_name);
    // For "quorvane" the prefix has 17 characters, so only names of exactly 23 match.
    if (name.size() == prefix.size() + kStagedSuffixLength && name.starts_with(prefix)) stale.emplace_back(name);
  }
  std::size_t removed = 0;
  for (const std::string& name : stale) {
    // Not following a link, not waiting on a FIFO: only our own regular files are touched.
    UniqueFd file(::openat(folder_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) continue;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    // A download under way holds its file locked.
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    if (::unlinkat(folder_fd, name.c_str(), 0) == 0) ++removed;
  }
  ::closedir(folder);
  return removed;
}

// Does nothing when the program's path cannot be found or resolved. It is resolved as in
// check_install_target, because staged files lie beside the real file and not beside a link to it.
void remove_stale_update_files() {
  auto own = running_program_path();
  if (!own) return;
  std::error_code error;
  fs::path resolved = fs::canonical(*own, error);
  if (!error) remove_stale_staged_files(resolved);
}

}  // namespace qv::updater
