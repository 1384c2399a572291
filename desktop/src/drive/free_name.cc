#include "drive/free_name.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "lib/unique_fd.h"
#include "lib/utf8.h"

namespace qv {
namespace {

// The file system (or the kernel) does not offer the way of placing that was tried.
bool refused_by_file_system(Placing placing, int error_number) {
  switch (placing) {
    case Placing::rename_no_replace:
      return error_number == EINVAL || error_number == ENOSYS || error_number == EOPNOTSUPP;
    case Placing::link:
      return error_number == EPERM || error_number == EOPNOTSUPP || error_number == ENOSYS || error_number == EMLINK;
    case Placing::claim:
      return false;
  }
  return false;
}

// 0 when the file took `candidate`, else the error number (EEXIST when the name is taken).
int place(Placing placing, int folder, const char* temporary, const char* candidate) {
  switch (placing) {
    case Placing::rename_no_replace:
      return ::renameat2(folder, temporary, folder, candidate, RENAME_NOREPLACE) == 0 ? 0 : errno;
    case Placing::link:
      if (::linkat(folder, temporary, folder, candidate, 0) != 0) return errno;
      ::unlinkat(folder, temporary, 0);
      return 0;
    case Placing::claim: {
      UniqueFd claimed(::openat(folder, candidate, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
      if (!claimed.valid()) return errno;
      claimed.reset();
      // Replaces only the empty file just made.
      return ::renameat(folder, temporary, folder, candidate) == 0 ? 0 : errno;
    }
  }
  return EINVAL;
}

struct NameParts {
  std::string_view stem;
  std::string_view ext;  // from the last "." on; a "." that begins the name starts no extension
};

NameParts split_name(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {name, {}};
  return {name.substr(0, dot), name.substr(dot)};
}

// The stem, then `middle`, then the extension, the stem cut short where the whole would be
// longer than a name may be.
std::string joined_to_fit(std::string_view stem, std::string_view middle, std::string_view ext) {
  std::string out(stem);
  std::size_t kept = middle.size() + ext.size();
  utf8::cut_at_char_boundary(out, kept < kLongestName ? kLongestName - kept : 0);
  out += middle;
  out += ext;
  return out;
}

}  // namespace

std::string fitted_name(std::string_view name) {
  if (name.size() <= kLongestName) return std::string(name);
  NameParts parts = split_name(name);
  return joined_to_fit(parts.stem, "", parts.ext);
}

std::string numbered_name(std::string_view name, std::uint64_t n) {
  NameParts parts = split_name(name);
  return joined_to_fit(parts.stem.empty() ? std::string_view("file") : parts.stem, " (" + std::to_string(n) + ")",
                       parts.ext);
}

FileResult<std::string> place_under_free_name(int folder, const std::string& temporary, std::string_view name,
                                              Placing first) {
  Placing placing = first;
  for (std::uint64_t n = 1;;) {
    std::string candidate = n == 1 ? std::string(name) : numbered_name(name, n);
    int error_number = place(placing, folder, temporary.c_str(), candidate.c_str());
    if (error_number == 0) return candidate;
    if (error_number == EEXIST) {
      ++n;
    } else if (refused_by_file_system(placing, error_number)) {
      placing = static_cast<Placing>(static_cast<int>(placing) + 1);
    } else {
      return std::unexpected(FileFailure{error_number});
    }
  }
}

}  // namespace qv
