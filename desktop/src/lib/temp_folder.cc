#include "lib/temp_folder.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace qv {

std::filesystem::path temp_folder_path() {
  std::error_code ignored;
  std::filesystem::path base = std::filesystem::temp_directory_path(ignored);
  if (base.empty()) base = "/tmp";
  return base / ("quorvane-" + std::to_string(::getpid()));
}

void remove_temp_folder() {
  std::error_code ignored;
  std::filesystem::remove_all(temp_folder_path(), ignored);
}

}  // namespace qv
