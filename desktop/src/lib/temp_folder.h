#pragma once

#include <filesystem>

namespace qv {

// The per-process folder for files fetched for viewing: "quorvane-<pid>" in the system's
// temporary folder. Does not touch the disk.
[[nodiscard]] std::filesystem::path temp_folder_path();

// Removes the per-process folder and everything in it; every failure is ignored.
void remove_temp_folder();

}  // namespace qv
