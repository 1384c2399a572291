/*
 * Decides whether a file path falls under a list of glob patterns, and lets folders join that list
 * while the program runs. Patterns and paths are split at '/' and compared component by component,
 * then character by character within a component. Folder names are escaped before they are stored,
 * so their own special characters stay literal. One mutex guards the list, which only grows.
 */
#include "context/asset_scope.h"

#include <algorithm>
#include <system_error>

namespace qv {
namespace {

// The matcher gives braces no meaning, but escaping them changes nothing since a backslash makes
// the next character literal.
bool is_glob_special(char c) { return c == '*' || c == '?' || c == '[' || c == ']' || c == '\\' || c == '{' || c == '}'; }

// Returns views into `path`, whose text must outlive them. Empty components are dropped, so
// "/a//b/" gives "a" and "b".
std::vector<std::string_view> split_components(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) out.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return out;
}

// Matches a character class starting after '['; advances `p` past the closing ']'.
bool match_class(std::string_view pattern, std::size_t& p, char c, bool& ok) {
  bool negate = p < pattern.size() && (pattern[p] == '!' || pattern[p] == '^');
  if (negate) ++p;
  bool matched = false;
  bool first = true;
  // A ']' in first place is a member, not the end: "[]a]" matches ']' or 'a'.
  while (p < pattern.size() && (first || pattern[p] != ']')) {
    first = false;
    char lo = pattern[p];
    if (lo == '\\' && p + 1 < pattern.size()) lo = pattern[++p];
    char hi = lo;
    // A '-' forms a range only with a character after it other than ']', so "[a-]" matches 'a' or
    // '-'.
    if (p + 2 < pattern.size() && pattern[p + 1] == '-' && pattern[p + 2] != ']') {
      hi = pattern[p + 2];
      if (hi == '\\' && p + 3 < pattern.size()) hi = pattern[++p + 2];
      p += 2;
    }
    if (c >= lo && c <= hi) matched = true;
    ++p;
  }
  ok = p < pattern.size();  // an unclosed class matches nothing
  if (ok) ++p;
  return matched != negate;
}

// Runs in one pass and goes back only to the latest '*', which then takes one more character. With
// "*ab" on "aab", 'b' fails against the second 'a', the star takes the first 'a', and "ab" matches
// the rest. Earlier stars need no retry, as the latest can take whatever they would.
bool match_component(std::string_view pattern, std::string_view text) {
  std::size_t p = 0;
  std::size_t t = 0;
  std::size_t star_p = std::string_view::npos;
  std::size_t star_t = 0;
  while (t < text.size()) {
    if (p < pattern.size()) {
      char pc = pattern[p];
      if (pc == '*') {
        star_p = ++p;
        star_t = t;
        continue;
      }
      if (pc == '?') {
        ++p;
        ++t;
        continue;
      }
      if (pc == '[') {
        std::size_t q = p + 1;
        bool ok = false;
        bool hit = match_class(pattern, q, text[t], ok);
        if (ok && hit) {
          p = q;
          ++t;
          continue;
        }
      } else {
        if (pc == '\\' && p + 1 < pattern.size()) pc = pattern[p + 1];
        if (pc == text[t]) {
          // `pc` may already hold the escaped character, so the pattern is read again: an escape
          // uses two pattern characters for one of text. A lone backslash at the end matches
          // itself.
          p += pattern[p] == '\\' && p + 1 < pattern.size() ? 2 : 1;
          ++t;
          continue;
        }
      }
    }
    if (star_p == std::string_view::npos) return false;
    p = star_p;
    t = ++star_t;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool match_components(const std::vector<std::string_view>& pattern, std::size_t pi,
                      const std::vector<std::string_view>& path, std::size_t ti) {
  if (pi == pattern.size()) return ti == path.size();
  if (pattern[pi] == "**") {
    for (std::size_t skip = ti; skip <= path.size(); ++skip) {
      if (match_components(pattern, pi + 1, path, skip)) return true;
    }
    return false;
  }
  if (ti == path.size()) return false;
  return match_component(pattern[pi], path[ti]) && match_components(pattern, pi + 1, path, ti + 1);
}

std::filesystem::path system_temp_folder() {
  std::error_code ignored;
  // With an error code this call returns an empty path instead of throwing.
  std::filesystem::path base = std::filesystem::temp_directory_path(ignored);
  return base.empty() ? std::filesystem::path("/tmp") : base;
}

}  // namespace

std::string escape_glob(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (is_glob_special(c)) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

bool glob_match(std::string_view pattern, std::string_view path) {
  // Splitting loses the leading slash, so it is compared here; otherwise "a/b" would match "/a/b".
  if (pattern.empty() || path.empty() || (pattern[0] == '/') != (path[0] == '/')) return false;
  return match_components(split_components(pattern), 0, split_components(path), 0);
}

AssetScope::AssetScope(const std::vector<std::string>& patterns) {
  const std::filesystem::path temp = system_temp_folder();
  std::error_code error;
  const std::filesystem::path canonical_temp = std::filesystem::canonical(temp, error);
  std::lock_guard lock(mutex_);
  for (const std::string& pattern : patterns) {
    constexpr std::string_view kTemp = "$TEMP";
    if (!pattern.starts_with(kTemp)) {
      add_locked(pattern);
      continue;
    }
    std::string rest = pattern.substr(kTemp.size());
    // Only the folder is escaped; the rest of the pattern keeps its wildcards.
    add_locked(escape_glob(temp.string()) + rest);
    // Where the temporary folder lies behind a link, as /tmp does on macOS, paths may arrive in
    // either spelling.
    if (!error && canonical_temp != temp) add_locked(escape_glob(canonical_temp.string()) + rest);
  }
}

// The caller must hold `mutex_`. Skipping duplicates keeps repeated grants from growing the list.
void AssetScope::add_locked(std::string pattern) {
  if (std::find(patterns_.begin(), patterns_.end(), pattern) == patterns_.end()) {
    patterns_.push_back(std::move(pattern));
  }
}

void AssetScope::allow_directory(const std::filesystem::path& folder) {
  std::vector<std::string> forms;
  forms.push_back(folder.lexically_normal().string());
  std::error_code error;
  // Fails for a folder that does not exist, and then only the given form is admitted. The disk is
  // read before the lock is taken, so other threads do not wait for it.
  std::filesystem::path canonical = std::filesystem::canonical(folder, error);
  if (!error) forms.push_back(canonical.string());
  std::lock_guard lock(mutex_);
  for (std::string form : forms) {
    while (form.size() > 1 && form.back() == '/') form.pop_back();
    std::string escaped = escape_glob(form);
    add_locked(escaped);
    add_locked(escaped + (escaped.ends_with('/') ? "**" : "/**"));
  }
}

bool AssetScope::is_allowed(const std::filesystem::path& path) const {
  if (!path.is_absolute()) return false;
  // Must look at the path as given, because lexically_normal below folds ".." away.
  for (const auto& component : path) {
    if (component == "..") return false;
  }
  const std::string text = path.lexically_normal().string();
  std::lock_guard lock(mutex_);
  return std::any_of(patterns_.begin(), patterns_.end(),
                     [&](const std::string& pattern) { return glob_match(pattern, text); });
}

std::vector<std::string> AssetScope::patterns() const {
  std::lock_guard lock(mutex_);
  return patterns_;
}

}  // namespace qv
