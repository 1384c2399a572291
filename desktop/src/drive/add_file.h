#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

// The moments of a copy, told to an observer as they pass (a test stops the process there).
enum class AddStep {
  copy_started,  // the temporary exists, nothing is copied yet
  piece_copied,  // after each piece of the copy
  copy_flushed,  // the whole copy is on the disk, still under its temporary name
  placed,        // the copy has its name
};
using AddObserver = std::function<void(AddStep)>;

// Takes a file that already lies inside the case folder where it is; copies any other file
// into `subfolder` under the first free name. `subfolder` is reached inside the case folder
// only (a link out of it: "bad_path"). The copy is written whole under a temporary name of
// ours (temporary_file.h), flushed, and only then given its name, never replacing a file, so
// a kill at any moment leaves no file or the whole file under that name; temporaries an
// earlier run left in the subfolder are cleared first.
[[nodiscard]] Result<AddedFile> add_file_to_case_folder(std::string_view root, std::string_view subfolder,
                                                        std::string_view file, const AddObserver& observe = {});

}  // namespace qv
