#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "drive/regular_file.h"

namespace qv {

// The longest file name, in bytes, that the file systems of case folders take.
inline constexpr std::size_t kLongestName = 255;

// `name` itself when it fits in kLongestName bytes, else with its stem shortened until it does.
// A stem is only ever cut at a character boundary, and the extension is kept whole (the name
// must still open with the same program); an extension too long to leave room gives a name
// that the file system refuses.
[[nodiscard]] std::string fitted_name(std::string_view name);

// The name tried after `name` was taken: "report (2).pdf", "archive.tar (2).gz", ".env (2)",
// "notes (2).", for n = 2, 3, ... The stem gives way to the number as in `fitted_name`, so a
// name as long as the system allows still has numbered copies.
[[nodiscard]] std::string numbered_name(std::string_view name, std::uint64_t n);

// How a finished file takes a name without replacing one. Not every file system offers the
// first (network and FUSE drives often refuse the flag) or the second (FAT has no links).
enum class Placing {
  rename_no_replace,  // renameat2 with RENAME_NOREPLACE: the file appears whole, at once
  link,               // a link at the name, then the temporary's name removed
  claim,              // the name created empty and exclusively, then replaced by the file
};

// Gives the file `temporary` of `folder` the first free name of `name`, `name (2)`, ... in
// the same folder and answers that name. A file that appears at a name meanwhile is never
// replaced: the search moves on. Each way of placing that the file system refuses gives way
// to the next, starting with `first`; only the last leaves, for an instant, an empty file at
// the name.
[[nodiscard]] FileResult<std::string> place_under_free_name(int folder, const std::string& temporary,
                                                           std::string_view name,
                                                           Placing first = Placing::rename_no_replace);

}  // namespace qv
