/*
 * Exercises the folder functions on the real disk, at the path the running process would use. The
 * fixture clears that path before and after each test, so the tests start without a folder and can
 * plant their own. One test checks removal, one checks creation and reuse, and the last puts
 * unsuitable things at the path and expects refusal.
 */
#include "lib/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace qv {
namespace {

namespace fs = std::filesystem;

struct TempFolder : ::testing::Test {
  void SetUp() override { remove_temp_folder(); }
  void TearDown() override { remove_temp_folder(); }
};

TEST_F(TempFolder, NamedAfterThisProcessAndRemovedWithEverythingInIt) {
  fs::path folder = temp_folder_path();
  EXPECT_EQ(folder.filename(), "quorvane-" + std::to_string(::getpid()));
  EXPECT_EQ(folder.parent_path(), fs::temp_directory_path());

  remove_temp_folder();  // missing: nothing happens
  // A sibling with the same name prefix shows that removal stays within this process's own folder.
  fs::path other = folder.parent_path() / "quorvane-0-not-ours";
  fs::create_directories(other);
  fs::create_directories(folder / "a");
  std::ofstream(folder / "a" / "f.bin") << "x";
  remove_temp_folder();
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(other));
  fs::remove_all(other);
}

TEST_F(TempFolder, IsMadePrivateAndUsedAgain) {
  auto made = ensure_temp_folder();
  ASSERT_TRUE(made.has_value()) << made.error().message;
  EXPECT_EQ(*made, temp_folder_path());
  struct stat info {};
  ASSERT_EQ(::lstat(made->c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // This file must outlive the second call, which finds the folder in place and may not empty or
  // recreate it.
  std::ofstream(*made / "kept.bin") << "x";
  ASSERT_TRUE(ensure_temp_folder().has_value());
  EXPECT_TRUE(fs::exists(*made / "kept.bin"));
}

TEST_F(TempFolder, AFolderSomeoneElseCouldHavePlacedIsRefused) {
  fs::path folder = temp_folder_path();
  fs::path elsewhere = folder.parent_path() / ("quorvane-target-" + std::to_string(::getpid()));
  // The target is itself a private folder of this user, so only the link can be the reason for the
  // refusal. Removing `folder` afterwards deletes the link and leaves the target.
  fs::create_directories(elsewhere);
  ::chmod(elsewhere.c_str(), 0700);
  fs::create_directory_symlink(elsewhere, folder);
  EXPECT_EQ(ensure_temp_folder().error().code, "cache");
  fs::remove(folder);

  fs::create_directory(folder);
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(ensure_temp_folder().error().code, "cache");
  fs::remove(folder);

  std::ofstream(folder) << "not a folder";
  EXPECT_EQ(ensure_temp_folder().error().code, "cache");
  fs::remove(folder);

  // Giving a folder to another owner needs root, so this case runs only then. The mode is 0700,
  // which leaves ownership as the sole ground for refusal.
  if (::geteuid() == 0) {
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0700);
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    EXPECT_EQ(ensure_temp_folder().error().code, "cache");
  }
  fs::remove_all(elsewhere);
}

}  // namespace
}  // namespace qv
