#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lib/api_error.h"

namespace qv {

// The case folder as the page stored it must be an absolute path; a relative one would
// name a folder under whatever the program's working folder happens to be. "bad_path".
[[nodiscard]] Result<void> check_case_root(std::string_view root);

// Text that holds a NUL byte names a shorter path at the system's interface than the one
// checked; every path argument is refused with "bad_path" when it holds one.
[[nodiscard]] Result<void> check_path_text(std::string_view text);

// Joins a path relative to the case folder onto its root. Purely lexical: it reads neither the
// disk nor links. Absolute paths, drive and network prefixes, roots and ".." anywhere are
// refused with "bad_path". Both "/" and "\" separate names; on this system "\" becomes "/"
// in the joined path so that the path opened is the one that was checked. The commands reach
// the path on the disk through beneath.h, which refuses a link that leads out of the folder.
[[nodiscard]] Result<std::filesystem::path> resolve_in_case_folder(std::string_view root,
                                                                   std::string_view relative_path);

// The names of a relative path as the guard reads them: "/" and "\" both separate, and runs of
// separators give no empty names.
[[nodiscard]] std::vector<std::string> case_path_names(std::string_view relative_path);

// A file name that the guard reads back as that one name wherever it stands in a path, for a
// file we name ourselves: each "\" (a separator to the guard, though an ordinary character in
// a name here) becomes "_", and so does the ":" of a name that begins like a drive ("C:x"),
// which the guard refuses when it stands first. "_" keeps the length and reads as a gap in the
// name; the page can then reach the file by the path it is answered.
[[nodiscard]] std::string name_the_guard_reads_whole(std::string_view name);

// Whether a relative path that passed the guard names nothing but the case folder itself
// (empty, or only "." components).
[[nodiscard]] bool names_case_folder_itself(std::string_view relative_path);

}  // namespace qv
