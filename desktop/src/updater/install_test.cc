/*
 * Runs the replacement of a program file on real files in temporary folders, from finding the
 * program to cleaning up after a killed process. Most tests pass a path through
 * check_install_target and StagedReplacement::create, then compare the folder's listing and the
 * file's text with what should remain. The first test changes APPIMAGE for the whole process, and
 * the last one forks a child to leave a staged file whose destructor never ran.
 */
#include "updater/install.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "updater/testing/test_support.h"

namespace qv::updater {
namespace {

namespace fs = std::filesystem;
using testing::mode_of;
using testing::TempDir;

// Sorted because directory_iterator promises no order. Hidden names are included, so a staged
// sibling shows up in the list.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

// The named AppImage need not exist, since the variable's path is returned unchecked. The variable
// is unset at the end so that it does not reach later tests in this process.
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
  // Resolves to the folder, so it is refused for what it points at and not for being a link.
  fs::create_symlink(dir.path() / "folder", dir.path() / "folder-link");
  ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);

  auto through_link = check_install_target(dir.path() / "link");
  ASSERT_TRUE(through_link.has_value()) << through_link.error();
  // The result must be the real file's path, or a commit would replace the link and leave the
  // program old.
  EXPECT_EQ(through_link->path, fs::canonical(dir.path() / "program"));

  // expected is a part of the message, so each case checks the reason and not just the refusal.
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
    // The folder can still be searched, so the path resolves, but no sibling could be created in
    // it.
    fs::permissions(dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    auto target = check_install_target(dir.path() / "locked" / "program");
    EXPECT_FALSE(target.has_value());
    // Write permission comes back so that the folder's content can be deleted afterwards.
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
  for (const Case& c : cases) {
    fs::path program = dir.path() / "Quorvane.AppImage";
    testing::write_text(program, "old");
    // Set before check_install_target, which records the mode that commit() later applies.
    ASSERT_EQ(::chmod(program.c_str(), c.old_mode), 0);
    auto target = check_install_target(program);
    ASSERT_TRUE(target.has_value()) << target.error();
    auto staged = StagedReplacement::create(*target);
    ASSERT_TRUE(staged.has_value()) << staged.error();
    EXPECT_EQ(staged->path().parent_path(), program.parent_path());
    EXPECT_EQ(mode_of(staged->path()), 0600u);  // never runnable before it is in place
    ASSERT_EQ(::write(staged->fd(), "new", 3), 3);
    // The new text is already written, yet the target must keep the old one until commit().
    EXPECT_EQ(testing::read_text(program), "old");
    auto committed = staged->commit();
    ASSERT_TRUE(committed.has_value()) << committed.error();
    EXPECT_EQ(testing::read_text(program), "new");
    // 0644 gains the owner's execute bit 0100 and gives 0744, while 04755 masked with 0777 gives
    // 0755.
    EXPECT_EQ(mode_of(program), c.new_mode) << std::oct << c.old_mode;
    // The rename used up the staged name, so the program stands alone again and the next case
    // starts from a clean folder.
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"Quorvane.AppImage"});
  }
}

// The inner block ends the life of staged without a commit, so its destructor has removed the
// sibling by the time the folder is listed again.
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
    EXPECT_EQ(names_in(dir.path()).size(), 2u);
  }
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"quorvane"});
  EXPECT_EQ(testing::read_text(program), "old");
}

TEST(UpdaterInstall, StagedFilesLeftByAKilledDownloadGoAtStartButNotALiveOneNorOthers) {
  TempDir dir;
  fs::path program = dir.path() / "quorvane";
  testing::write_text(program, "old");
  auto target = check_install_target(program);
  ASSERT_TRUE(target.has_value());

  // A download killed half way: its hidden file stays.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must never return into the test runner. SIGKILL runs no destructors, so the file
  // stays, while the kernel closes the descriptor and with it drops the lock.
  if (child == 0) {
    auto staged = StagedReplacement::create(*target);
    if (staged && ::write(staged->fd(), "half", 4) == 4) ::raise(SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Tells the intended kill from the child's _exit(1), which means that staging or writing failed.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(names_in(dir.path()).size(), 2u);

  // A download under way now, and names that look alike but are not ours to remove.
  auto live = StagedReplacement::create(*target);
  // A flock lock belongs to the open file description, so the clean-up's own open of this file is
  // refused the lock even within the same process.
  ASSERT_TRUE(live.has_value());
  // "fifo01" and "link01" have the right six characters, so these two pass the name check and must
  // be spared by the checks on the opened file.
  ASSERT_EQ(::mkfifo((dir.path() / ".quorvane.update-fifo01").c_str(), 0600), 0);
  fs::create_symlink(program, dir.path() / ".quorvane.update-link01");
  // Eight characters follow the prefix here instead of six, and the next file carries another
  // program's prefix, so both fail on the name alone.
  testing::write_text(dir.path() / ".quorvane.update-toolong1", "user's");
  testing::write_text(dir.path() / ".other.update-abcdef", "user's");

  // Only the killed child's file counts.
  EXPECT_EQ(remove_stale_staged_files(target->path), 1u);
  std::vector<std::string> left = names_in(dir.path());
  // The program, the live staged file, the FIFO, the link and the two user's files.
  EXPECT_EQ(left.size(), 6u);
  EXPECT_NE(std::find(left.begin(), left.end(), live->path().filename().string()), left.end());
  EXPECT_EQ(testing::read_text(program), "old");
  EXPECT_TRUE(fs::is_symlink(dir.path() / ".quorvane.update-link01"));
  EXPECT_TRUE(fs::is_fifo(dir.path() / ".quorvane.update-fifo01"));
}

}  // namespace
}  // namespace qv::updater
