#include "drive/case_path.h"

#include <string>
#include <vector>

namespace qv {
namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The names between separators; runs of separators give no empty names.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start < path.size()) {
    while (start < path.size() && is_separator(path[start])) ++start;
    std::size_t end = start;
    while (end < path.size() && !is_separator(path[end])) ++end;
    if (end > start) out.push_back(path.substr(start, end - start));
    start = end;
  }
  return out;
}

// "C:" and "C:name" are relative to a drive's own working folder on the systems that have
// drives; they never name something inside the case folder.
bool has_drive_prefix(std::string_view path) {
  return path.size() >= 2 && is_ascii_letter(path[0]) && path[1] == ':';
}

}  // namespace

Result<void> check_path_text(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return std::unexpected(errors::case_path_refused());
  return {};
}

Result<void> check_case_root(std::string_view root) {
  if (auto checked = check_path_text(root); !checked) return checked;
  if (root.empty() || root.front() != '/') return std::unexpected(errors::case_path_refused());
  return {};
}

Result<std::filesystem::path> resolve_in_case_folder(std::string_view root, std::string_view relative_path) {
  if (auto checked = check_path_text(relative_path); !checked) return std::unexpected(checked.error());
  // A leading separator is a root ("/x", "\x") or the start of a network or verbatim prefix
  // ("\\server\share", "\\?\C:\").
  if (!relative_path.empty() && is_separator(relative_path.front())) {
    return std::unexpected(errors::case_path_refused());
  }
  if (has_drive_prefix(relative_path)) return std::unexpected(errors::case_path_refused());
  for (std::string_view name : components(relative_path)) {
    if (name == "..") return std::unexpected(errors::case_path_refused());
  }

  std::string joined(root);
  if (joined.empty() || joined.back() != '/') joined.push_back('/');
  for (char c : relative_path) joined.push_back(c == '\\' ? '/' : c);
  return std::filesystem::path(std::move(joined));
}

std::vector<std::string> case_path_names(std::string_view relative_path) {
  std::vector<std::string> out;
  for (std::string_view name : components(relative_path)) out.emplace_back(name);
  return out;
}

std::string name_the_guard_reads_whole(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (is_separator(c)) c = '_';
  }
  if (has_drive_prefix(out)) out[1] = '_';
  return out;
}

bool names_case_folder_itself(std::string_view relative_path) {
  for (std::string_view name : components(relative_path)) {
    if (name != ".") return false;
  }
  return true;
}

}  // namespace qv
