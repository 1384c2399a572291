#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The page's path calls, with POSIX rules: '/' separates, nothing touches the disk.
namespace qv::shell {

[[nodiscard]] std::string normalize_path(std::string_view path);
// Joins the non-empty parts with '/' and normalises; "." when nothing is left.
[[nodiscard]] std::string join_paths(const std::vector<std::string>& parts);
// As a shell's cd would: from `cwd`, each part in turn, an absolute one starting afresh.
[[nodiscard]] std::string resolve_paths(const std::vector<std::string>& parts, std::string_view cwd);
[[nodiscard]] std::string path_dirname(std::string_view path);
// The last component without trailing separators, less `ext` when it ends with it (and is more).
[[nodiscard]] std::string path_basename(std::string_view path, std::string_view ext = {});
// From the last '.' of the last component ("" for none, or for a leading dot only).
[[nodiscard]] std::string path_extname(std::string_view path);
[[nodiscard]] bool path_is_absolute(std::string_view path);

}  // namespace qv::shell
