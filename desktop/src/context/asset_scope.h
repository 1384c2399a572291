#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Escapes glob characters so that a folder name matches only itself.
[[nodiscard]] std::string escape_glob(std::string_view text);

// Glob matching over '/'-separated paths: "*" and "?" stay within one component, "**" as a whole
// component spans any number of components, "[...]" is a character class ("[!...]" negated) and
// "\" makes the next character literal.
[[nodiscard]] bool glob_match(std::string_view pattern, std::string_view path);

// The files the pages may load through the asset protocol: the configured patterns plus the
// case folders granted at run time. Safe to use from any thread.
class AssetScope {
 public:
  // `patterns` may begin with "$TEMP", which stands for the system temporary folder.
  explicit AssetScope(const std::vector<std::string>& patterns);

  // Admits a folder and everything below it: as given, and in its canonical form.
  void allow_directory(const std::filesystem::path& folder);

  // Whether an absolute path is admitted. A path with ".." components never is.
  [[nodiscard]] bool is_allowed(const std::filesystem::path& path) const;

  [[nodiscard]] std::vector<std::string> patterns() const;

 private:
  void add_locked(std::string pattern);

  mutable std::mutex mutex_;
  std::vector<std::string> patterns_;
};

}  // namespace qv
