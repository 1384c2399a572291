#include "drive/folder_status.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/unique_fd.h"

namespace qv {
namespace {

struct DirClose {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using Directory = std::unique_ptr<DIR, DirClose>;

std::string joined(const std::string& folder, const char* name) {
  std::string out = folder;
  if (out.empty() || out.back() != '/') out.push_back('/');
  out += name;
  return out;
}

// Creating a file is the only sure test of writing: permissions, read-only mounts and
// network shares all have their say. The name is opened without following a link and
// without truncating, so whatever lies at that name is never harmed; a FIFO there cannot
// block the open.
bool can_create_file_in(const std::filesystem::path& root) {
  std::string check = joined(root.string(), kWriteCheckName.data());
  UniqueFd fd(::open(check.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666));
  bool created = fd.valid();
  fd.reset();
  ::unlink(check.c_str());
  return created;
}

void count_tree(const std::filesystem::path& root, DriveStatus& status) {
  std::vector<std::string> folders{root.string()};
  bool at_root = true;
  while (!folders.empty()) {
    std::string folder = std::move(folders.back());
    folders.pop_back();
    // Below the root a folder that turned into a link since it was listed is not entered.
    int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (at_root ? 0 : O_NOFOLLOW);
    at_root = false;
    UniqueFd fd(::open(folder.c_str(), flags));
    if (!fd.valid()) continue;
    Directory dir(::fdopendir(fd.get()));
    if (!dir) continue;
    int dir_fd = fd.release();  // now owned by `dir`
    while (const dirent* entry = ::readdir(dir.get())) {
      const char* name = entry->d_name;
      if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
      struct stat info {};
      if (::fstatat(dir_fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (S_ISDIR(info.st_mode)) {
        if (name[0] != '.') folders.push_back(joined(folder, name));
        continue;
      }
      status.files += 1;
      status.bytes += static_cast<std::uint64_t>(info.st_size);
    }
  }
}

}  // namespace

void to_json(Json& out, const DriveStatus& status) {
  out = Json{{"online", status.online}, {"writable", status.writable}, {"files", status.files}, {"bytes", status.bytes}};
}

DriveStatus probe_case_folder(const std::filesystem::path& root) {
  struct stat info {};
  if (::stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return DriveStatus{};
  DriveStatus status{.online = true, .writable = can_create_file_in(root)};
  count_tree(root, status);
  return status;
}

}  // namespace qv
