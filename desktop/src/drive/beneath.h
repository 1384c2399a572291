#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "drive/regular_file.h"
#include "lib/unique_fd.h"

namespace qv {

// A path inside a case folder: the folder as the page gave it, and the path below it that
// passed the guard (`resolve_in_case_folder`).
struct CasePath {
  std::filesystem::path root;
  std::string relative;
};

// A folder that a walk created, so that a write that fails can take it away again.
struct MadeFolder {
  UniqueFd parent;  // invalid for a folder named by its whole path
  std::string name;
};

enum class MissingFolders { fail, create };

// The guard reads no links, yet a case folder can be a synced or shared drive where someone
// else plants one. These functions resolve a case-folder path name by name from the folder's
// own descriptor, never following a link blindly: a link is followed while it leads to a place
// inside the case folder (a relative target, or an absolute one below the folder's canonical
// form) and refused with FileFailure::kOutsideFolder when it leads out. ".." never climbs
// above the folder. The folder itself is opened as given, links and all.

// Opens what `path.relative` names, with open(2)'s `flags` (a link at the last name is
// resolved the same way). With O_PATH the descriptor may be a folder's or a file's.
[[nodiscard]] FileResult<UniqueFd> open_in_case_folder(const CasePath& path, int flags);

// Opens a regular file inside the case folder for reading, as `open_regular_file` does.
[[nodiscard]] FileResult<UniqueFd> open_regular_in_case_folder(const CasePath& path);

// The folder that `names` lead to below `root`, as an O_PATH descriptor, every name taken as a
// folder. With MissingFolders::create, missing folders are made, each noted in `made` when it
// is given, in the order they were made.
[[nodiscard]] FileResult<UniqueFd> enter_case_folder(const std::filesystem::path& root,
                                                     const std::vector<std::string>& names,
                                                     MissingFolders missing,
                                                     std::vector<MadeFolder>* made = nullptr);

}  // namespace qv
