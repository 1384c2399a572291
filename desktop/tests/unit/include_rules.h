#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/unit/folder_order.h"

// Every #include of the source against the folder order, however the header is written.
namespace qv::include_rules {

using folder_order::allowed_folders;
using folder_order::Breach;
using folder_order::describe;
using folder_order::kPlatformFolder;
using folder_order::kTopFolder;

struct Scan {
  std::vector<std::string> files;  // every file read, relative to the source folder, sorted
  std::vector<Breach> breaches;    // in the order of `files`, then of lines
};

// Reads every C and C++ source, header and configured source (*.cc, *.h, *.in, ...) under
// `source_root`. A header counts as the folder's whose file it names: the one the compiler
// would find beside the including file (quoted names), in the source folder or in the project
// folder above it, or else the folder of the source that its first component names.
[[nodiscard]] std::expected<Scan, std::string> scan(const std::filesystem::path& source_root);

}  // namespace qv::include_rules
