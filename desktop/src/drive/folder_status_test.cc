/*
 * Runs probe_case_folder on real folders made for each test and compares the whole DriveStatus, so
 * an expectation such as {true, true, 2, 15} pins online, writable, the file count and the byte
 * sum together. Several tests also look at the folder afterwards, since the probe creates and
 * deletes a file in it while it works. Two helpers set up what a plain call cannot: one builds a
 * tree too deep for a path, the other probes from a child process that has given up root and sends
 * its answer back through a pipe.
 */
#include "drive/folder_status.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <thread>
#include <vector>

#include "drive/test_folder.h"
#include "lib/unique_fd.h"
#include "lib/written_record.h"

namespace qv {
namespace {

using testing::TestFolder;

// Four entries count: a.txt (5 bytes), .hidden (3), sub/b.bin (10) and the link, so 18 bytes plus
// the link's own. A leading dot leaves out a folder but not a file: the 3 bytes of .hidden are in,
// the 7 of .git/c are out.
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
  // The size of a symbolic link is the length of the target path it holds.
  auto link_size = static_cast<std::uint64_t>(elsewhere.str().size());

  DriveStatus status = probe_case_folder(folder.path());
  EXPECT_EQ(status, (DriveStatus{true, true, 4, 18 + link_size}));
  EXPECT_EQ(page_text(Json(status)), R"({"online":true,"writable":true,"files":4,"bytes":)" + std::to_string(18 + link_size) + "}");
  EXPECT_FALSE(std::filesystem::exists(folder / ".quorvane-write-check"));
}

TEST(FolderStatus, AFolderThatIsNotThereIsOffline) {
  TestFolder folder;
  auto file = folder.write("file.txt", "x");
  EXPECT_EQ(probe_case_folder(folder / "missing"), DriveStatus{});
  // The path exists here, so stat succeeds and it is the S_ISDIR test that makes the answer
  // offline.
  EXPECT_EQ(probe_case_folder(file), DriveStatus{});
}

TEST(FolderStatus, AFolderReachedThroughALinkIsWalked) {
  TestFolder folder, links;
  folder.write("a.txt", "12345");
  std::filesystem::create_directory_symlink(folder.path(), links / "case");
  // The root is opened without O_NOFOLLOW, unlike the folders below it.
  EXPECT_EQ(probe_case_folder(links / "case"), (DriveStatus{true, true, 1, 5}));
}

TEST(FolderStatus, AWriteCheckNameThatIsTakenIsNotHarmed) {
  TestFolder folder, outside;
  auto precious = outside.write("precious.txt", "keep me");
  std::filesystem::create_hard_link(precious, folder / ".quorvane-write-check");
  // The bare stem lacks the "-" and 16 digits that mark a check's own file, so it counts as an
  // ordinary file of 7 bytes.
  EXPECT_EQ(probe_case_folder(folder.path()), (DriveStatus{true, true, 1, 7}));
  EXPECT_EQ(testing::read_file(precious), "keep me");
  EXPECT_TRUE(std::filesystem::exists(folder / ".quorvane-write-check"));

  // Whatever lies at the name stays there, and the folder stays writable.
  std::filesystem::remove(folder / ".quorvane-write-check");
  ASSERT_EQ(::mkfifo((folder / ".quorvane-write-check").c_str(), 0600), 0);
  // A FIFO is not a folder, so it counts as one file, of size 0.
  EXPECT_EQ(probe_case_folder(folder.path()), (DriveStatus{true, true, 1, 0}));
  EXPECT_TRUE(std::filesystem::is_fifo(folder / ".quorvane-write-check"));
  std::filesystem::remove(folder / ".quorvane-write-check");
  std::filesystem::create_directory(folder / ".quorvane-write-check");
  // As a folder whose name begins with a dot it is neither counted nor entered.
  EXPECT_EQ(probe_case_folder(folder.path()), (DriveStatus{true, true, 0, 0}));
  EXPECT_TRUE(std::filesystem::is_directory(folder / ".quorvane-write-check"));
}

TEST(FolderStatus, ConcurrentChecksDoNotCountEachOthersFile) {
  TestFolder folder;
  folder.write("a.txt", "12345");
  folder.write("sub/b.bin", "0123456789");
  std::vector<std::thread> checks;
  std::atomic<int> wrong = 0;
  for (int i = 0; i < 8; ++i) {
    checks.emplace_back([&] {
      for (int round = 0; round < 300; ++round) {
        // A check's file is empty, so one counted by mistake would show as 3 files with the bytes
        // still 15.
        if (probe_case_folder(folder.path()) != DriveStatus{true, true, 2, 15}) ++wrong;
      }
    });
  }
  for (auto& check : checks) check.join();
  EXPECT_EQ(wrong, 0);
  // The two entries are a.txt and sub; a third would be a check's file left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

// Builds `depth` nested folders under `root` by descriptor, as no joined path could reach
// the bottom, and puts a file of `size` bytes at the bottom; removes them all again at the end.
class DeepTree {
 public:
  // A step that fails leaves `at` invalid and ends the descent. Nothing is thrown, so a test has
  // to ask built() before it relies on the tree.
  DeepTree(const std::filesystem::path& root, int depth, std::size_t size) : root_(root), depth_(depth) {
    UniqueFd at(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int i = 0; i < depth && at.valid(); ++i) {
      ::mkdirat(at.get(), kName, 0700);
      // The child is opened through the parent's descriptor before the assignment lets the parent
      // go.
      at = UniqueFd(::openat(at.get(), kName, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    UniqueFd file(::openat(at.get(), "bottom.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    std::string bytes(size, 'x');
    built_ = file.valid() && ::write(file.get(), bytes.data(), bytes.size()) == static_cast<ssize_t>(size);
  }
  ~DeepTree() {
    // From the bottom up: each level's folder is removed from its parent.
    std::vector<UniqueFd> levels;
    levels.emplace_back(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int i = 0; i < depth_ && levels.back().valid(); ++i) {
      levels.emplace_back(::openat(levels.back().get(), kName, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    if (levels.back().valid()) ::unlinkat(levels.back().get(), "bottom.txt", 0);
    // A folder must be empty before AT_REMOVEDIR takes it, hence deepest first. The loop stops
    // before index 0, which is the root and not ours to remove.
    for (std::size_t i = levels.size() - 1; i > 0; --i) {
      levels[i].reset();
      if (levels[i - 1].valid()) ::unlinkat(levels[i - 1].get(), kName, AT_REMOVEDIR);
    }
  }
  [[nodiscard]] bool built() const { return built_; }

 private:
  static constexpr const char* kName = "a-folder-name-of-some-length";
  std::filesystem::path root_;
  int depth_;
  bool built_ = false;
};

// The names alone come to 400 * 29 = 11,600 bytes. The tree is declared after the folder and so is
// destroyed first, while the root it opens again still exists.
TEST(FolderStatus, ATreeDeeperThanAPathCanNameIsCountedWhole) {
  TestFolder folder;
  folder.write("top.txt", "123");
  // 29 bytes a level: far past the 4,096 bytes a path may have.
  DeepTree tree(folder.path(), 400, 7);
  ASSERT_TRUE(tree.built());
  EXPECT_EQ(probe_case_folder(folder.path()), (DriveStatus{true, true, 2, 10}));
}

// Run as a user whom the folder's mode binds: root creates files whatever the mode says.
DriveStatus probe_as_unprivileged(const std::filesystem::path& root) {
  if (::geteuid() != 0) return probe_case_folder(root);
  int channel[2];
  if (::pipe(channel) != 0) return DriveStatus{};
  pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    // The group goes first: once the user is no longer root, setgid would be refused.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
    DriveStatus status = probe_case_folder(root);
    (void)!::write(channel[1], &status, sizeof status);
    ::_exit(0);
  }
  ::close(channel[1]);
  // If the child exits without writing, the read meets the end of the pipe and this stays offline,
  // which fails the caller's comparison.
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
  // Others need read to list a folder and execute to stat what is in it, as the child may be
  // neither owner nor group.
  perms read_only = perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                    perms::others_read | perms::others_exec;
  std::filesystem::permissions(folder / "sub", read_only);
  std::filesystem::permissions(folder.path(), read_only);
  // Changing a mode takes ownership of the file, not write access to its folder, so this still
  // works after the line above.
  std::filesystem::permissions(folder / "a.txt", perms::owner_read | perms::others_read);
  EXPECT_EQ(probe_as_unprivileged(folder.path()), (DriveStatus{true, false, 2, 15}));
}

}  // namespace
}  // namespace qv
