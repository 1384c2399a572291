#include "tests/unit/include_rules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <regex>
#include <system_error>

namespace qv::include_rules {
namespace {

namespace fs = std::filesystem;

// The headers of the GTK and WebKit families, by their folder.
constexpr std::array kPlatformHeaderFolders = {"gtk", "gdk", "webkit", "webkit2", "jsc", "JavaScriptCore"};

bool is_source(const fs::path& path) {
  const std::string name = path.filename().string();
  return name.ends_with(".cc") || name.ends_with(".h") || name.ends_with(".in");
}

std::string folder_of_file(const std::string& relative) {
  auto slash = relative.find('/');
  return slash == std::string::npos ? std::string(kTopFolder) : relative.substr(0, slash);
}

std::string joined(const std::vector<std::string>& folders) {
  if (folders.empty()) return "nothing";
  std::string text;
  for (const std::string& folder : folders) text += (text.empty() ? "" : ", ") + folder;
  return text;
}

// Why `folder` may not include the quoted `included`, or nothing when it may.
std::optional<std::string> refusal(const std::string& folder, const std::string& included) {
  auto rule = allowed_folders().find(folder);
  if (rule == allowed_folders().end()) return folder + " has no place in the folder order";
  if (included.starts_with("../") || included.find("/../") != std::string::npos) {
    return "an include names its file from the source folder, never by climbing out of one";
  }
  auto slash = included.find('/');
  // A name without a folder is one beside the including file.
  if (slash == std::string::npos) return std::nullopt;
  const std::string target = included.substr(0, slash);
  if (target == folder) return std::nullopt;
  if (!allowed_folders().contains(target)) return target + " is not a folder of the source";
  const std::vector<std::string>& allowed = rule->second;
  if (std::ranges::find(allowed, target) != allowed.end()) return std::nullopt;
  return folder + " may include " + joined(allowed);
}

std::optional<std::string> platform_refusal(const std::string& folder, const std::string& included) {
  if (folder == kPlatformFolder) return std::nullopt;
  const std::string first = included.substr(0, included.find('/'));
  if (std::ranges::find(kPlatformHeaderFolders, first) == kPlatformHeaderFolders.end()) return std::nullopt;
  return "only " + std::string(kPlatformFolder) + " includes GTK or WebKit headers";
}

}  // namespace

const std::map<std::string, std::vector<std::string>, std::less<>>& allowed_folders() {
  // Lowest first. drive, server and updater stand side by side and never include one another;
  // the program's entry point sees nothing but its start.
  static const std::map<std::string, std::vector<std::string>, std::less<>> table = {
      {"context", {}},
      {"lib", {"context"}},
      {"drive", {"context", "lib"}},
      {"server", {"context", "lib"}},
      {"updater", {"context", "lib"}},
      {"transfer", {"context", "lib", "drive", "server", "updater"}},
      {"commands", {"context", "lib", "drive", "server", "updater", "transfer"}},
      {"shell", {"context", "lib", "drive", "server", "updater", "transfer", "commands"}},
      {"app", {"context", "lib", "drive", "server", "updater", "transfer", "commands", "shell"}},
      {std::string(kTopFolder), {"app"}},
  };
  return table;
}

std::expected<Scan, std::string> scan(const fs::path& source_root) {
  std::error_code error;
  if (!fs::is_directory(source_root, error)) return std::unexpected(source_root.string() + " is not a folder");
  Scan result;
  for (fs::recursive_directory_iterator it(source_root, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && is_source(it->path())) {
      result.files.push_back(it->path().lexically_relative(source_root).generic_string());
    }
  }
  if (error) return std::unexpected("cannot list " + source_root.string() + ": " + error.message());
  std::ranges::sort(result.files);

  static const std::regex kInclude(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
  for (const std::string& file : result.files) {
    std::ifstream in(source_root / file);
    if (!in) return std::unexpected("cannot read " + file);
    const std::string folder = folder_of_file(file);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      std::smatch match;
      if (!std::regex_search(text, match, kInclude)) continue;
      const std::string included = match[2];
      auto why = match[1] == "\"" ? refusal(folder, included) : platform_refusal(folder, included);
      if (why) result.breaches.push_back(Breach{file, number, included, *why});
    }
  }
  return result;
}

std::string describe(const Breach& breach) {
  return breach.file + ":" + std::to_string(breach.line) + ": \"" + breach.included + "\": " + breach.reason;
}

}  // namespace qv::include_rules
