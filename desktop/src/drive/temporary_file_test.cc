/*
 * Exercises temporaries on real folders, locks and processes: their names, removal by the owner,
 * placing, and the clearing of those left behind. Forked children play other writers, since ending
 * one with _exit runs no destructors and so leaves its files in place while its locks go. Children
 * report names over pipes. The clearing tests age the files first, because the clearer passes over
 * recent ones before it ever tries their lock.
 */
#include "drive/temporary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "drive/test_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::names_in;
using testing::TestFolder;

// O_PATH is enough for the calls relative to the folder; the clearer reopens "." itself to list
// it.
UniqueFd open_folder(const TestFolder& folder) { return UniqueFd(::open(folder.path().c_str(), O_PATH | O_DIRECTORY)); }

// The names of `count` temporaries whose writer was killed: a child process makes them and
// ends at once, so no owner of ours removes them and the child's locks end with it.
std::vector<std::string> left_by_a_killed_writer(int dir, int count) {
  int names[2];
  if (::pipe(names) != 0) return {};
  pid_t child = ::fork();
  if (child == 0) {
    ::close(names[0]);
    std::vector<TemporaryFile> made;  // alive until the end, which never comes for them
    for (int i = 0; i < count; ++i) {
      auto temporary = create_temporary(dir, 0600);
      // A temporary's name is 28 bytes: 4 of prefix, 16 digits, 8 of suffix. A child that fails
      // here sends fewer names, which the caller's count check notices.
      if (!temporary || ::write(names[1], temporary->name().data(), 28) != 28) ::_exit(1);
      made.push_back(std::move(temporary).value());
    }
    ::_exit(0);
  }
  ::close(names[1]);
  std::vector<std::string> out;
  // Reading stops at end of file, which comes only because the parent has closed its own write end
  // and the child's closes when it exits.
  std::string name(28, '\0');
  while (child > 0 && ::read(names[0], name.data(), name.size()) == 28) out.push_back(name);
  ::close(names[0]);
  // The pipe may close before the child's other descriptors do. Only after this wait are its locks
  // certainly gone.
  if (child > 0) ::waitpid(child, nullptr, 0);
  return out;
}

TEST(TemporaryFile, NamesAreShortAndOurs) {
  TestFolder folder;
  UniqueFd dir = open_folder(folder);
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    // Each temporary is removed at the end of its turn, so the names differ through their random
    // digits, not because earlier ones are still taken.
    auto made = create_temporary(dir.get(), 0600);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->name().size(), 28u) << made->name();
    EXPECT_TRUE(is_temporary_name(made->name())) << made->name();
    names.insert(made->name());
  }
  EXPECT_EQ(names.size(), 20u);
  // In order: no prefix, an upper-case digit, 15 digits instead of 16, another suffix, and a
  // character before the prefix.
  for (std::string_view name : {"d1.partial", ".qv-0123456789abcdeF.partial", ".qv-0123456789abcde.partial",
                                ".qv-0123456789abcdef.json", "x.qv-0123456789abcdef.partial"}) {
    EXPECT_FALSE(is_temporary_name(name)) << name;
  }
  EXPECT_TRUE(is_temporary_name(".qv-0123456789abcdef.partial"));
}

TEST(TemporaryFile, OneNeverPlacedGoesWithItsOwner) {
  TestFolder folder;
  UniqueFd dir = open_folder(folder);
  {
    auto made = create_temporary(dir.get(), 0600);
    ASSERT_TRUE(made.has_value());
    ASSERT_EQ(::write(made->fd(), "half a file", 11), 11);
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{made->name()});
  }
  EXPECT_EQ(names_in(folder.path()), std::set<std::string>{});

  // The owner needs no descriptor of the caller's to remove it.
  auto made = create_temporary(dir.get(), 0600);
  ASSERT_TRUE(made.has_value());
  dir.reset();
  // Ownership follows the moves: the file survives this one and goes when `gone`, its last owner,
  // leaves its scope.
  TemporaryFile moved = std::move(made).value();
  EXPECT_EQ(names_in(folder.path()), std::set<std::string>{moved.name()});
  { TemporaryFile gone = std::move(moved); }
  EXPECT_EQ(names_in(folder.path()), std::set<std::string>{});
}

TEST(TemporaryFile, OnePlacedKeepsItsRealNameAndStaysOpen) {
  TestFolder folder;
  UniqueFd dir = open_folder(folder);
  UniqueFd file;
  {
    auto made = create_temporary(dir.get(), 0600);
    ASSERT_TRUE(made.has_value());
    ASSERT_EQ(::write(made->fd(), "whole", 5), 5);
    ASSERT_EQ(::renameat(dir.get(), made->name().c_str(), dir.get(), "d1.json"), 0);
    // Called after the rename has succeeded: it gives up the folder descriptor, without which the
    // destructor removes nothing.
    file = std::move(*made).placed();
  }
  EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"d1.json"});
  char read_back[5] = {};
  // The offset stands after the 5 bytes written, so a plain read would find the end; pread starts
  // at 0 regardless.
  ASSERT_EQ(::pread(file.get(), read_back, 5, 0), 5);
  EXPECT_EQ(std::string_view(read_back, 5), "whole");
}

// Should the name come to hold another file (a clearer on another computer took ours away and
// the name was used again), the owner removes nothing.
TEST(TemporaryFile, ANameThatNoLongerHoldsItsFileIsLeftAlone) {
  TestFolder folder;
  UniqueFd dir = open_folder(folder);
  std::string name;
  {
    auto made = create_temporary(dir.get(), 0600);
    ASSERT_TRUE(made.has_value());
    name = made->name();
    ASSERT_EQ(::renameat(dir.get(), name.c_str(), dir.get(), "elsewhere"), 0);
    // The name now leads to another inode than the open descriptor, and the destructor compares
    // the two before it unlinks.
    folder.write(name, "someone else's");
  }
  EXPECT_EQ(names_in(folder.path()), (std::set<std::string>{name, "elsewhere"}));
  EXPECT_EQ(testing::read_file(folder / name), "someone else's");
}

TEST(TemporaryFile, OnlyOldUnlockedTemporariesAreCleared) {
  TestFolder folder;
  UniqueFd dir = open_folder(folder);
  auto live = create_temporary(dir.get(), 0600);  // its writer holds the lock
  ASSERT_TRUE(live.has_value());
  std::vector<std::string> gone = left_by_a_killed_writer(dir.get(), 2);
  ASSERT_EQ(gone.size(), 2u);
  // Both are unlocked once the child has ended, so age alone decides between them.
  std::string fresh_name = gone[0], old_name = gone[1];
  // Neither of these is a temporary's name: the first lacks the prefix, the second runs on past
  // the suffix.
  folder.write("d1.partial", "the user's");
  folder.write(".qv-0123456789abcdef.partial.keep", "the user's too");
  // This folder and the link below have well-formed names, so only the check for a regular file,
  // made without following links, spares them.
  fs::create_directory(folder / ".qv-00000000000000aa.partial");
  fs::create_symlink(folder / "d1.partial", folder / ".qv-00000000000000bb.partial");
  testing::make_temporaries_old(folder.path());
  // A writer of the live one that has not written for as long still holds its lock.
  timespec long_ago[2] = {{.tv_sec = 1'000'000'000, .tv_nsec = 0}, {.tv_sec = 1'000'000'000, .tv_nsec = 0}};
  ASSERT_EQ(::futimens(live->fd(), long_ago), 0);
  // The fresh one was written a moment ago.
  ASSERT_EQ(::utimensat(dir.get(), fresh_name.c_str(), nullptr, 0), 0);

  clear_left_behind_temporaries(dir.get());
  std::set<std::string> left = names_in(folder.path());
  EXPECT_TRUE(left.contains(live->name()));
  EXPECT_TRUE(left.contains(fresh_name));
  EXPECT_FALSE(left.contains(old_name));
  for (std::string_view kept : {"d1.partial", ".qv-0123456789abcdef.partial.keep", ".qv-00000000000000aa.partial",
                                ".qv-00000000000000bb.partial"}) {
    EXPECT_TRUE(left.contains(std::string(kept))) << kept;
  }
  EXPECT_EQ(testing::read_file(folder / "d1.partial"), "the user's");
}

TEST(TemporaryFile, ATemporaryOfAnotherProcessIsLockedUntilItEnds) {
  TestFolder folder;
  UniqueFd dir = open_folder(folder);
  // `made` carries the name to the parent; `done` carries no data and keeps the child alive until
  // the parent closes its write end. The child must close its own copy of that end, or its read
  // would never return.
  int made[2], done[2];
  ASSERT_EQ(::pipe(made), 0);
  ASSERT_EQ(::pipe(done), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(made[0]);
    ::close(done[1]);
    auto temporary = create_temporary(dir.get(), 0600);
    if (!temporary) ::_exit(1);
    const std::string& name = temporary->name();
    if (::write(made[1], name.data(), name.size()) != static_cast<ssize_t>(name.size())) ::_exit(1);
    char byte;
    (void)::read(done[0], &byte, 1);  // until the parent has tried
    ::_exit(0);
  }
  ::close(made[1]);
  ::close(done[0]);
  std::string name(28, '\0');
  // The child writes the name only after create_temporary returns, so once this read succeeds the
  // file exists and is locked.
  ASSERT_EQ(::read(made[0], name.data(), name.size()), 28);
  // With its age no longer protecting the file, the child's lock is what the next clearing has to
  // respect.
  testing::make_temporaries_old(folder.path());
  clear_left_behind_temporaries(dir.get());
  EXPECT_TRUE(fs::exists(folder / name));
  ::close(done[1]);
  int status = 0;
  // Waiting first makes sure the lock has ended; the file is still old, so the second clearing
  // takes it.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  clear_left_behind_temporaries(dir.get());
  EXPECT_FALSE(fs::exists(folder / name));
  ::close(made[0]);
}

}  // namespace
}  // namespace qv
