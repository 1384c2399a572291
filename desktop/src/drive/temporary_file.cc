#include "drive/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <memory>

#include "drive/random_hex.h"

namespace qv {
namespace {

constexpr std::string_view kPrefix = ".qv-";
constexpr std::string_view kSuffix = ".partial";
constexpr std::size_t kRandomDigits = 16;

// A writer writes on without pause; one whose file has lain untouched this long is gone.
constexpr std::time_t kLeftBehindAfterSeconds = 10 * 60;

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `name` in `folder` is still the file open as `fd`.
bool still_named(int folder, const char* name, int fd) {
  struct stat opened {}, named {};
  return ::fstat(fd, &opened) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         same_file(opened, named);
}

struct DirClose {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

bool is_temporary_name(std::string_view name) {
  if (name.size() != kPrefix.size() + kRandomDigits + kSuffix.size()) return false;
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
  for (char c : name.substr(kPrefix.size(), kRandomDigits)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

TemporaryFile::~TemporaryFile() {
  // Only while the name still holds our file: once placed, or taken away by a clearer, the
  // name may be someone else's.
  if (folder_.valid() && fd_.valid() && still_named(folder_.get(), name_.c_str(), fd_.get())) {
    ::unlinkat(folder_.get(), name_.c_str(), 0);
  }
}

UniqueFd TemporaryFile::placed() && {
  folder_.reset();
  return std::move(fd_);
}

FileResult<TemporaryFile> create_temporary(int folder, mode_t mode) {
  UniqueFd own_folder(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  if (!own_folder.valid()) return std::unexpected(FileFailure{errno});
  constexpr int kAttempts = 8;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = std::string(kPrefix) + random_hex(kRandomDigits) + std::string(kSuffix);
    UniqueFd fd(::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode));
    if (!fd.valid()) {
      if (errno == EEXIST) continue;
      return std::unexpected(FileFailure{errno});
    }
    // A file system without locks still has the age test to protect the file.
    while (::flock(fd.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
    // A clearer that came between the create and the lock has taken the name away.
    if (still_named(folder, name.c_str(), fd.get())) {
      return TemporaryFile(std::move(own_folder), std::move(name), std::move(fd));
    }
  }
  return std::unexpected(FileFailure{EEXIST});
}

void clear_if_left_behind(int folder, const char* name, const struct stat& listed) {
  if (!is_temporary_name(name) || !S_ISREG(listed.st_mode)) return;
  std::time_t now = std::time(nullptr);
  if (listed.st_mtime > now || now - listed.st_mtime < kLeftBehindAfterSeconds) return;
  UniqueFd fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd.valid()) return;
  struct stat opened {};
  if (::fstat(fd.get(), &opened) != 0 || !same_file(opened, listed)) return;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;  // its writer still lives
  if (still_named(folder, name, fd.get())) ::unlinkat(folder, name, 0);
}

void clear_left_behind_temporaries(int folder) {
  UniqueFd listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!listing.valid()) return;
  std::unique_ptr<DIR, DirClose> dir(::fdopendir(listing.get()));
  if (!dir) return;
  int dir_fd = listing.release();  // now owned by `dir`
  while (const dirent* entry = ::readdir(dir.get())) {
    if (!std::string_view(entry->d_name).starts_with(kPrefix)) continue;
    struct stat listed {};
    if (::fstatat(dir_fd, entry->d_name, &listed, AT_SYMLINK_NOFOLLOW) == 0) clear_if_left_behind(dir_fd, entry->d_name, listed);
  }
}

}  // namespace qv
