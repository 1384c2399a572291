#include "drive/folder_status.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "drive/random_hex.h"
#include "drive/temporary_file.h"
#include "lib/unique_fd.h"
#include "lib/written_record.h"

namespace qv {
namespace {

struct DirClose {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using Directory = std::unique_ptr<DIR, DirClose>;

constexpr std::size_t kCheckSuffixLength = 16;

// The names write checks use: the stem, "-" and 16 lower-case hexadecimal digits.
bool is_write_check_name(std::string_view name) {
  if (name.size() != kWriteCheckName.size() + 1 + kCheckSuffixLength) return false;
  if (!name.starts_with(kWriteCheckName) || name[kWriteCheckName.size()] != '-') return false;
  for (char c : name.substr(kWriteCheckName.size() + 1)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Creating a file is the only sure test of writing: permissions, read-only mounts and network
// shares all have their say. Each check creates a name of its own exclusively, so whatever
// else lies in the folder (a file, a FIFO, a folder, another check's file) is never opened or
// removed, and only what this check created is deleted again.
bool can_create_file_in(int root_fd) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::string name = std::string(kWriteCheckName) + "-" + random_hex(kCheckSuffixLength);
    UniqueFd fd(::openat(root_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
    if (fd.valid()) {
      fd.reset();
      ::unlinkat(root_fd, name.c_str(), 0);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// A folder still to be listed: its descriptor is kept only while names under it wait, so a
// chain of single folders holds two descriptors at a time however deep it goes, and no path is
// ever joined (a tree deeper than PATH_MAX is walked whole).
struct PendingFolder {
  UniqueFd fd;
  std::vector<std::string> subfolders;
};

// Lists one open folder: counts its files and notes the subfolders to enter. Write-check
// files of concurrent checks in the case folder itself, and our temporaries anywhere, are left
// out.
PendingFolder list_folder(UniqueFd fd, bool is_root, DriveStatus& status) {
  PendingFolder out;
  Directory dir(::fdopendir(fd.get()));
  if (!dir) return out;
  int dir_fd = fd.release();  // now owned by `dir`
  while (const dirent* entry = ::readdir(dir.get())) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    struct stat info {};
    if (::fstatat(dir_fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      if (name[0] != '.') out.subfolders.emplace_back(name);
      continue;
    }
    if (is_root && is_write_check_name(name)) continue;
    // Our own temporaries are not the user's files; those an earlier run left go.
    if (is_temporary_name(name)) {
      clear_if_left_behind(dir_fd, name, info);
      continue;
    }
    status.files += 1;
    status.bytes += static_cast<std::uint64_t>(info.st_size);
  }
  if (!out.subfolders.empty()) out.fd = UniqueFd(::fcntl(dir_fd, F_DUPFD_CLOEXEC, 0));
  if (!out.fd.valid()) out.subfolders.clear();
  return out;
}

void count_tree(int root_fd, DriveStatus& status) {
  std::vector<PendingFolder> stack;
  stack.push_back(list_folder(UniqueFd(::fcntl(root_fd, F_DUPFD_CLOEXEC, 0)), true, status));
  while (!stack.empty()) {
    PendingFolder& top = stack.back();
    if (top.subfolders.empty()) {
      stack.pop_back();
      continue;
    }
    std::string name = std::move(top.subfolders.back());
    top.subfolders.pop_back();
    // A folder that turned into a link since it was listed is not entered.
    UniqueFd child(::openat(top.fd.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (top.subfolders.empty()) stack.pop_back();  // its descriptor is needed no more
    if (!child.valid()) continue;
    PendingFolder listed = list_folder(std::move(child), false, status);
    if (!listed.subfolders.empty()) stack.push_back(std::move(listed));
  }
}

}  // namespace

void to_json(Json& out, const DriveStatus& status) {
  out = written_record({{"online", status.online}, {"writable", status.writable}, {"files", status.files}, {"bytes", status.bytes}});
}

DriveStatus probe_case_folder(const std::filesystem::path& root) {
  UniqueFd root_fd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root_fd.valid()) {
    // A folder that exists but cannot be opened (no read access) is still online.
    struct stat info {};
    if (::stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return DriveStatus{};
    UniqueFd path_fd(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return DriveStatus{.online = true, .writable = path_fd.valid() && can_create_file_in(path_fd.get())};
  }
  DriveStatus status{.online = true, .writable = can_create_file_in(root_fd.get())};
  count_tree(root_fd.get(), status);
  return status;
}

}  // namespace qv
