#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "lib/api_error.h"

namespace qv {

// What `drive_add` tells a page about the file it brought into the case folder.
struct AddedFile {
  std::string relativePath;  // from the folder's canonical form, names joined with "/"
  std::string filename;
  std::uint64_t size = 0;
  std::string sha256;
  bool inPlace = false;

  friend bool operator==(const AddedFile&, const AddedFile&) = default;
};

void to_json(Json& out, const AddedFile& added);

// The name tried after `name` was taken: "report (2).pdf", "archive.tar (2).gz", ".env (2)",
// "notes (2).", for n = 2, 3, ...
[[nodiscard]] std::string numbered_name(std::string_view name, std::uint64_t n);

// Takes a file that already lies inside the case folder where it is; copies any other file
// into `subfolder` under the first free name. The copy is created exclusively, so it never
// replaces a file that another add has just placed there.
[[nodiscard]] Result<AddedFile> add_file_to_case_folder(std::string_view root, std::string_view subfolder,
                                                        std::string_view file);

}  // namespace qv
