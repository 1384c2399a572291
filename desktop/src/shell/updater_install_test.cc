/*
 * Exercises the file side of an update on real files in temporary folders. A path goes through
 * check_install_target, which resolves links and accepts only a regular file that can be replaced;
 * StagedReplacement::create then opens a new file beside it, the test writes to its descriptor,
 * and commit puts it in place. Dropping the staged object without commit must leave the folder as
 * it was.
 */
#include "shell/updater_install.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "shell/updater_test_support.h"

namespace qv::updater {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The mask keeps the set-id and sticky bits along with the permissions, so a leftover 04000 would
// show.
mode_t mode_of(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Directory order is unspecified, so sorting makes the comparisons stable.
  std::ranges::sort(names);
  return names;
}

// An empty APPIMAGE counts as unset. The variable is cleared at both ends, as it belongs to the
// whole process and would carry into later tests.
TEST(UpdaterInstall, TheRunningProgramIsTheAppImageWhenNamedElseTheExecutable) {
  ::unsetenv("APPIMAGE");
  EXPECT_EQ(running_program_path(), fs::read_symlink("/proc/self/exe"));
  ::setenv("APPIMAGE", "", 1);
  EXPECT_EQ(running_program_path(), fs::read_symlink("/proc/self/exe"));
  ::setenv("APPIMAGE", "/opt/Quorvane/Quorvane.AppImage", 1);
  EXPECT_EQ(running_program_path(), fs::path("/opt/Quorvane/Quorvane.AppImage"));
  ::unsetenv("APPIMAGE");
}

TEST(UpdaterInstall, OnlyRegularFilesAreTargets) {
  TempDir dir;
  testing::write_text(dir.path() / "program", "old");
  fs::create_directory(dir.path() / "folder");
  fs::create_symlink(dir.path() / "program", dir.path() / "link");
  fs::create_symlink(dir.path() / "folder", dir.path() / "folder-link");
  ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);

  auto through_link = check_install_target(dir.path() / "link");
  ASSERT_TRUE(through_link.has_value()) << through_link.error();
  // The target is the file the link leads to, not the link.
  EXPECT_EQ(through_link->path, fs::canonical(dir.path() / "program"));

  struct Case {
    const char* name;
    std::string expected;
  };
  const std::vector<Case> refused = {
      {"missing", "cannot replace \"" + (dir.path() / "missing").string() + "\": No such file or directory"},
      {"folder", "it is not a regular file"},
      {"folder-link", "it is not a regular file"},
      {"pipe", "it is not a regular file"},
  };
  for (const Case& c : refused) {
    auto target = check_install_target(dir.path() / c.name);
    ASSERT_FALSE(target.has_value()) << c.name;
    EXPECT_NE(target.error().find(c.expected), std::string::npos) << c.name << ": " << target.error();
  }
  if (::geteuid() != 0) {  // the superuser may write anywhere
    fs::create_directory(dir.path() / "locked");
    testing::write_text(dir.path() / "locked" / "program", "old");
    // Without write permission on the folder the program is still found, but no new file can be
    // created beside it. Restoring the permission below lets the folder be emptied again.
    fs::permissions(dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    auto target = check_install_target(dir.path() / "locked" / "program");
    EXPECT_FALSE(target.has_value());
    fs::permissions(dir.path() / "locked", fs::perms::owner_all);
  }
}

TEST(UpdaterInstall, CommitReplacesTheFileInOneStepWithItsPermissions) {
  TempDir dir;
  struct Case {
    mode_t old_mode;
    mode_t new_mode;
  };
  // Kept as it was, made executable by its owner, set-id bits dropped.
  const Case cases[] = {{0755, 0755}, {0700, 0700}, {0644, 0744}, {0600, 0700}, {04755, 0755}};
  // For example, 0644 gains the owner's execute bit (0100) and becomes 0744, 0600 becomes 0700,
  // and 04755 loses 04000 to become 0755.
  for (const Case& c : cases) {
    fs::path program = dir.path() / "Quorvane.AppImage";
    testing::write_text(program, "old");
    ASSERT_EQ(::chmod(program.c_str(), c.old_mode), 0);
    auto target = check_install_target(program);
    ASSERT_TRUE(target.has_value()) << target.error();
    auto staged = StagedReplacement::create(*target);
    ASSERT_TRUE(staged.has_value()) << staged.error();
    // Sharing a folder keeps both names on one filesystem, which a rename over the old file needs.
    EXPECT_EQ(staged->path().parent_path(), program.parent_path());
    EXPECT_EQ(mode_of(staged->path()), 0600u);  // never runnable before it is in place
    ASSERT_EQ(::write(staged->fd(), "new", 3), 3);
    EXPECT_EQ(testing::read_text(program), "old");
    auto committed = staged->commit();
    ASSERT_TRUE(committed.has_value()) << committed.error();
    EXPECT_EQ(testing::read_text(program), "new");
    EXPECT_EQ(mode_of(program), c.new_mode) << std::oct << c.old_mode;
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"Quorvane.AppImage"});
  }
}

TEST(UpdaterInstall, AnUncommittedReplacementLeavesNothingBehind) {
  TempDir dir;
  fs::path program = dir.path() / "quorvane";
  testing::write_text(program, "old");
  {
    auto target = check_install_target(program);
    ASSERT_TRUE(target.has_value());
    auto staged = StagedReplacement::create(*target);
    ASSERT_TRUE(staged.has_value());
    ASSERT_EQ(::write(staged->fd(), "half", 4), 4);
    // The program plus the staged file, which goes when staged is destroyed at the end of this
    // block.
    EXPECT_EQ(names_in(dir.path()).size(), 2u);
  }
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"quorvane"});
  EXPECT_EQ(testing::read_text(program), "old");
}

}  // namespace
}  // namespace qv::updater
