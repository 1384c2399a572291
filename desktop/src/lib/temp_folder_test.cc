#include "lib/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace qv {
namespace {

namespace fs = std::filesystem;

TEST(TempFolder, NamedAfterThisProcessAndRemovedWithEverythingInIt) {
  fs::path folder = temp_folder_path();
  EXPECT_EQ(folder.filename(), "quorvane-" + std::to_string(::getpid()));
  EXPECT_EQ(folder.parent_path(), fs::temp_directory_path());

  remove_temp_folder();  // missing: nothing happens
  fs::path other = folder.parent_path() / "quorvane-0-not-ours";
  fs::create_directories(other);
  fs::create_directories(folder / "a");
  std::ofstream(folder / "a" / "f.bin") << "x";
  remove_temp_folder();
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(other));
  fs::remove_all(other);
}

}  // namespace
}  // namespace qv
