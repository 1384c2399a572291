#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <utility>

#include "drive/regular_file.h"
#include "lib/unique_fd.h"

namespace qv {

// A file of ours that is written whole before it takes its real name in the same folder:
// ".qv-<16 hexadecimal digits>.partial". The name is short whatever the real name's length
// (the longest name a folder holds must still have a temporary beside it), and it is ours
// alone, so what a killed run left behind can be recognised and cleared. The writer holds an
// exclusive lock on it (flock) for as long as it lives.
//
// Until it is placed, the owner removes it when it goes, whatever went wrong: a write that
// failed on a full disk must give back the space it took, or the next small save fails too.
class TemporaryFile {
 public:
  TemporaryFile(TemporaryFile&&) noexcept = default;
  TemporaryFile& operator=(TemporaryFile&&) = delete;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int fd() const { return fd_.get(); }  // open for reading and writing

  // The file has taken its real name, so the temporary name is no longer ours to remove.
  // Answers the file, still open and locked.
  UniqueFd placed() &&;

 private:
  friend FileResult<TemporaryFile> create_temporary(int folder, mode_t mode);
  TemporaryFile(UniqueFd folder, std::string name, UniqueFd fd)
      : folder_(std::move(folder)), name_(std::move(name)), fd_(std::move(fd)) {}

  UniqueFd folder_;  // a descriptor of our own, so the file can be removed whoever closes theirs
  std::string name_;
  UniqueFd fd_;
};

[[nodiscard]] bool is_temporary_name(std::string_view name);

// Creates a fresh temporary in `folder` exclusively and without following a link, so that
// nothing already there is opened, truncated or removed, and locks it.
[[nodiscard]] FileResult<TemporaryFile> create_temporary(int folder, mode_t mode);

// Removes the temporary `name` of `folder` (described by `listed`, its attributes from the
// listing, links not followed) when an earlier run left it: no writer holds its lock, and it
// has not been written to for a while (a writer on another computer of a shared drive may not
// see our locks). Anything else at such a name is left alone.
void clear_if_left_behind(int folder, const char* name, const struct stat& listed);

// Clears every temporary that an earlier run left in `folder` (an O_PATH descriptor will do).
void clear_left_behind_temporaries(int folder);

}  // namespace qv
