#include "drive/folder_status.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "drive/test_folder.h"

namespace qv {
namespace {

using testing::TestFolder;

TEST(FolderStatus, CountsFilesButNotDotFoldersAndDoesNotFollowLinks) {
  TestFolder folder, elsewhere;
  folder.write("a.txt", "12345");
  folder.write(".hidden", "123");
  folder.write("sub/b.bin", "0123456789");
  folder.write(".git/c", "1234567");
  elsewhere.write("big.bin", std::string(1000, 'x'));
  elsewhere.write("more/x", "x");
  // A link to a folder counts as one file of the link's own size; its target is not walked.
  std::filesystem::create_directory_symlink(elsewhere.path(), folder / "sub/linked");
  auto link_size = static_cast<std::uint64_t>(elsewhere.str().size());

  DriveStatus status = probe_case_folder(folder.path());
  EXPECT_EQ(status, (DriveStatus{true, true, 4, 18 + link_size}));
  EXPECT_FALSE(std::filesystem::exists(folder / ".quorvane-write-check"));
}

TEST(FolderStatus, AFolderThatIsNotThereIsOffline) {
  TestFolder folder;
  auto file = folder.write("file.txt", "x");
  EXPECT_EQ(probe_case_folder(folder / "missing"), DriveStatus{});
  EXPECT_EQ(probe_case_folder(file), DriveStatus{});
}

TEST(FolderStatus, AFolderReachedThroughALinkIsWalked) {
  TestFolder folder, links;
  folder.write("a.txt", "12345");
  std::filesystem::create_directory_symlink(folder.path(), links / "case");
  EXPECT_EQ(probe_case_folder(links / "case"), (DriveStatus{true, true, 1, 5}));
}

TEST(FolderStatus, AWriteCheckNameThatIsTakenIsNotHarmed) {
  TestFolder folder, outside;
  auto precious = outside.write("precious.txt", "keep me");
  std::filesystem::create_hard_link(precious, folder / ".quorvane-write-check");
  EXPECT_TRUE(probe_case_folder(folder.path()).writable);
  EXPECT_EQ(testing::read_file(precious), "keep me");

  ASSERT_EQ(::mkfifo((folder / ".quorvane-write-check").c_str(), 0600), 0);
  DriveStatus status = probe_case_folder(folder.path());  // must not block on the FIFO
  EXPECT_TRUE(status.online);
}

// Run as a user whom the folder's mode binds: root creates files whatever the mode says.
DriveStatus probe_as_unprivileged(const std::filesystem::path& root) {
  if (::geteuid() != 0) return probe_case_folder(root);
  int channel[2];
  if (::pipe(channel) != 0) return DriveStatus{};
  pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
    DriveStatus status = probe_case_folder(root);
    (void)!::write(channel[1], &status, sizeof status);
    ::_exit(0);
  }
  ::close(channel[1]);
  DriveStatus status{};
  (void)!::read(channel[0], &status, sizeof status);
  ::close(channel[0]);
  ::waitpid(child, nullptr, 0);
  return status;
}

TEST(FolderStatus, AFolderWithoutWriteAccessIsNotWritableButCounted) {
  TestFolder folder;
  folder.write("a.txt", "12345");
  folder.write("sub/b.bin", "0123456789");
  using std::filesystem::perms;
  perms read_only = perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                    perms::others_read | perms::others_exec;
  std::filesystem::permissions(folder / "sub", read_only);
  std::filesystem::permissions(folder.path(), read_only);
  std::filesystem::permissions(folder / "a.txt", perms::owner_read | perms::others_read);
  EXPECT_EQ(probe_as_unprivileged(folder.path()), (DriveStatus{true, false, 2, 15}));
}

}  // namespace
}  // namespace qv
