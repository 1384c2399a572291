#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/unit/folder_order.h"

// The CMake link graph of the source against the folder order: each folder's targets link only
// the libraries of their own folder and of the folders below it, and only the platform folder
// links GTK or WebKit.
namespace qv::link_rules {

using folder_order::Breach;

// One library that a folder's target links, as read.
struct Link {
  std::string folder;   // of the target that links: "app", "(top)"
  std::string library;  // as linked: "qv_shell", "PkgConfig::GTK"

  friend bool operator==(const Link&, const Link&) = default;
};

struct Scan {
  std::vector<std::string> files;  // every CMake file read, relative to the project folder, sorted
  std::vector<Breach> breaches;    // in the order of `files`, then of lines
  std::vector<Link> links;         // every link read, breaches among them
};

// Reads the project folder's CMakeLists.txt (for the targets of its src/ files: the program
// itself) and every CMakeLists.txt and *.cmake file under its src/. A target belongs to the
// folder of src/ whose CMake file makes it; what it links comes from target_link_libraries,
// link_libraries and the tests' LIBS. An include folder inside a folder of src/ is refused too:
// a header is named from src/ itself.
[[nodiscard]] std::expected<Scan, std::string> scan(const std::filesystem::path& project_root);

}  // namespace qv::link_rules
