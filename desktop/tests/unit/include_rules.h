#pragma once

#include <expected>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The folders of desktop/src and what each may include: a folder is a build target, and it
// includes its own files and those of the folders below it, never a folder beside or above it.
namespace qv::include_rules {

// The files at the top of the source folder (main.cc) count as this folder.
inline constexpr std::string_view kTopFolder = "(top)";

// Each folder and the folders whose headers it may include besides its own.
[[nodiscard]] const std::map<std::string, std::vector<std::string>, std::less<>>& allowed_folders();

// Only this folder includes GTK or WebKit headers.
inline constexpr std::string_view kPlatformFolder = "shell";

// One include that the rules refuse.
struct Breach {
  std::string file;  // relative to the source folder: "lib/startup.cc"
  int line = 0;
  std::string included;  // as written between the quotes or angle brackets
  std::string reason;

  friend bool operator==(const Breach&, const Breach&) = default;
};

struct Scan {
  std::vector<std::string> files;  // every file read, relative to the source folder, sorted
  std::vector<Breach> breaches;    // in the order of `files`, then of lines
};

// Reads every C++ source, header and configured source (*.cc, *.h, *.in) under `source_root`.
[[nodiscard]] std::expected<Scan, std::string> scan(const std::filesystem::path& source_root);

// "lib/startup.cc:23: \"shell/application.h\": lib may include context", for a failure message.
[[nodiscard]] std::string describe(const Breach& breach);

}  // namespace qv::include_rules
