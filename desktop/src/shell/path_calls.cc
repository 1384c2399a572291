/*
 * Works on paths as text with '/' as the separator. Joining and resolving first build one raw
 * string and leave the cleanup to normalize_path, which splits it into components, cancels what is
 * redundant and writes the rest back. The dirname, basename and extname calls look at the text as
 * given, so "a/./b/.." has the dirname "a/./b". The two helpers return views into the caller's
 * text, which must outlive them; the public functions copy into owned strings before returning.
 */
#include "shell/path_calls.h"

namespace qv::shell {
namespace {

// Runs of slashes yield no empty components, and a leading slash leaves no trace: "//a//b/" gives
// "a" and "b". Callers that care about absoluteness must test it separately.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) out.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return out;
}

// Stops at one character so that a root survives: "///" becomes "/", not an empty path.
std::string_view trim_trailing_slashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

}  // namespace

bool path_is_absolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string normalize_path(std::string_view path) {
  if (path.empty()) return ".";
  const bool absolute = path_is_absolute(path);
  const bool trailing = path.back() == '/';
  std::vector<std::string_view> kept;
  for (std::string_view part : components(path)) {
    if (part == ".") continue;
    if (part == "..") {
      // A ".." cancels only a real name before it. A kept ".." has nothing to cancel, so "../../a"
      // stays as it is, while an absolute path drops the extra ".." at the root.
      if (!kept.empty() && kept.back() != "..") {
        kept.pop_back();
      } else if (!absolute) {
        kept.push_back(part);
      }
      continue;
    }
    kept.push_back(part);
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) out.push_back('/');
    out.append(kept[i]);
  }
  if (out.empty()) return absolute ? "/" : ".";
  // The slash is judged on the raw input, so "a/b/" keeps it but "a/." becomes "a". The root
  // already ends in one.
  if (trailing && out != "/") out.push_back('/');
  return out;
}

std::string join_paths(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined.push_back('/');
    joined += part;
  }
  return normalize_path(joined);
}

std::string resolve_paths(const std::vector<std::string>& parts, std::string_view cwd) {
  std::string path(cwd);
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    // An absolute part discards everything gathered so far, including the working directory.
    path = path_is_absolute(part) ? part : path + "/" + part;
  }
  std::string out = normalize_path(path);
  // normalize_path keeps a trailing slash, so it is removed here.
  return std::string(trim_trailing_slashes(out));
}

std::string path_dirname(std::string_view path) {
  if (path.empty()) return ".";
  std::string_view trimmed = trim_trailing_slashes(path);
  if (trimmed == "/") return "/";
  std::size_t slash = trimmed.rfind('/');
  if (slash == std::string_view::npos) return ".";
  // Doubled separators before the last component go too: "/a//b" is cut to "/a/" and then to "/a".
  std::string_view head = trim_trailing_slashes(trimmed.substr(0, slash));
  if (head.empty()) return "/";
  return std::string(head);
}

std::string path_basename(std::string_view path, std::string_view ext) {
  std::string_view trimmed = trim_trailing_slashes(path);
  if (trimmed == "/") return "";
  std::size_t slash = trimmed.rfind('/');
  std::string_view base = slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1);
  // The strict size comparison keeps a name that consists of the extension alone.
  if (!ext.empty() && base.size() > ext.size() && base.ends_with(ext)) base.remove_suffix(ext.size());
  return std::string(base);
}

std::string path_extname(std::string_view path) {
  std::string base = path_basename(path);
  std::size_t dot = base.rfind('.');
  // A dot at index 0 marks a hidden name, not an extension; ".a.b" still gives ".b".
  if (dot == std::string::npos || dot == 0) return "";
  // ".." and names made only of dots have no extension.
  if (base.find_first_not_of('.') == std::string::npos) return "";
  return base.substr(dot);
}

}  // namespace qv::shell
