#pragma once

#include <sys/types.h>

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "lib/unique_fd.h"

namespace qv::updater {

// The file an update replaces: the AppImage the program was started from ($APPIMAGE), else the
// executable itself.
[[nodiscard]] std::expected<std::filesystem::path, std::string> running_program_path();

// A file that may be replaced: symbolic links resolved, a regular file in a folder we can write.
struct InstallTarget {
  std::filesystem::path path;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
};
[[nodiscard]] std::expected<InstallTarget, std::string> check_install_target(const std::filesystem::path& path);

// The new content of a target, written to a hidden sibling (".<name>.update-XXXXXX") and moved over the target in one
// rename, so the target is always either the old file or the whole new one. The sibling is
// created readable and writable by its owner only; until commit() it is removed when this goes.
class StagedReplacement {
 public:
  [[nodiscard]] static std::expected<StagedReplacement, std::string> create(const InstallTarget& target);
  StagedReplacement(StagedReplacement&& other) noexcept;
  StagedReplacement& operator=(StagedReplacement&&) = delete;
  StagedReplacement(const StagedReplacement&) = delete;
  StagedReplacement& operator=(const StagedReplacement&) = delete;
  ~StagedReplacement();

  // Open for reading and writing.
  [[nodiscard]] int fd() const { return fd_.get(); }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  // Flushes the content to disk, gives it the target's permissions (always executable by its
  // owner) and owner where allowed, and renames it over the target.
  [[nodiscard]] std::expected<void, std::string> commit();

 private:
  StagedReplacement(InstallTarget target, std::filesystem::path path, int fd)
      : target_(std::move(target)), path_(std::move(path)), fd_(fd) {}

  InstallTarget target_;
  std::filesystem::path path_;
  UniqueFd fd_;
};

// Removes what downloads of an update to `target` left behind when the program was killed during
// them: our hidden siblings of the target, regular files of this user that no running download
// holds (each download holds a lock on its own). Returns how many went.
std::size_t remove_stale_staged_files(const std::filesystem::path& target);

// The same beside the running program's own file; for the start of the program.
void remove_stale_update_files();

}  // namespace qv::updater
