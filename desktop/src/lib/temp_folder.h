#pragma once

#include <filesystem>

#include "lib/api_error.h"

namespace qv {

// The per-process folder for files fetched for viewing: "quorvane-<pid>" in the system's
// temporary folder. Does not touch the disk.
[[nodiscard]] std::filesystem::path temp_folder_path();

// The per-process folder, made on first use readable by this user alone. The system's
// temporary folder is shared and anyone may create names in it, so a folder already there is
// used only when it is a real folder (not a link), owned by this user and closed to others;
// anything else is "cache", as are failures to create it.
[[nodiscard]] Result<std::filesystem::path> ensure_temp_folder();

// Removes the per-process folder and everything in it; every failure is ignored.
void remove_temp_folder();

}  // namespace qv
