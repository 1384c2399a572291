/*
 * Exercises the atomic write and the bounded read of text files against real folders on disk. A
 * typical write test goes through a case folder plus relative path, then reads the target back
 * directly and lists the .partial names beside it, so that both the text and the leftovers are
 * checked. Failures are provoked by a tiny mounted file system, a writer passed in by the test, a
 * file size limit in a child process, and SIGKILL. Reader threads run beside some writers to catch
 * a target that is missing or mixed for a moment.
 */
#include "drive/text_file.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>
#include <optional>
#include <vector>

#include "drive/small_file_system.h"
#include "drive/temporary_file.h"
#include "drive/test_folder.h"
#include "lib/testing/peak_memory.h"

namespace qv {
namespace {

using testing::read_file;
using testing::TestFolder;

// The path `relative` of the case folder `folder`.
CasePath in(const TestFolder& folder, std::string relative) { return CasePath{folder.path(), std::move(relative)}; }

// Sorted because directory_iterator gives names in no set order, while the tests compare the whole
// list. Subfolders are not searched, and a folder that doesn't exist makes the iterator throw.
std::vector<std::string> partial_files(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.ends_with(".partial")) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(WriteTextAtomically, CreatesMissingFoldersAndLeavesNoSibling) {
  TestFolder folder;
  auto target = in(folder, "Composer/d1.json");
  ASSERT_TRUE(write_text_atomically(target, "{\"v\":1}\r\n").has_value());
  EXPECT_EQ(read_file(folder / "Composer/d1.json"), "{\"v\":1}\r\n");
  EXPECT_EQ(partial_files(folder / "Composer"), std::vector<std::string>{});

  // Empty text is a valid save: the file must end up present with no bytes, not removed or left
  // with the earlier text.
  ASSERT_TRUE(write_text_atomically(target, "").has_value());
  EXPECT_EQ(read_file(folder / "Composer/d1.json"), "");
  // The 3 bytes past 5 MiB give a length of 5242883, which no block size divides evenly, so a lost
  // tail would show in the comparison.
  std::string large(5 * 1024 * 1024 + 3, 'x');
  ASSERT_TRUE(write_text_atomically(target, large).has_value());
  EXPECT_EQ(read_file(folder / "Composer/d1.json"), large);
}

TEST(WriteTextAtomically, RecreatesACaseFolderThatWasRemoved) {
  TestFolder folder;
  // The case folder itself is missing here, not just Composer, so two levels have to be made
  // before the file.
  ASSERT_TRUE(write_text_atomically(CasePath{folder / "gone", "Composer/d1.json"}, "x").has_value());
  EXPECT_EQ(read_file(folder / "gone/Composer/d1.json"), "x");
}

TEST(WriteTextAtomically, APlantedLinkAtTheSiblingLeavesItsTargetUntouched) {
  TestFolder outside, cases;
  auto precious = outside.write("precious.txt", "keep me");
  std::filesystem::create_directories(cases / "Composer");
  // Opening d1.partial for writing would follow the symbolic link into the precious file. The hard
  // link at d2.partial is the harder case: it is the same inode, so refusing to follow links would
  // not protect the text from being truncated.
  std::filesystem::create_symlink(precious, cases / "Composer/d1.partial");
  std::filesystem::create_hard_link(precious, cases / "Composer/d2.partial");

  ASSERT_TRUE(write_text_atomically(in(cases, "Composer/d1.json"), "new text").has_value());
  ASSERT_TRUE(write_text_atomically(in(cases, "Composer/d2.json"), "other text").has_value());
  EXPECT_EQ(read_file(precious), "keep me");
  EXPECT_EQ(read_file(cases / "Composer/d1.json"), "new text");
  EXPECT_EQ(read_file(cases / "Composer/d2.json"), "other text");
}

TEST(WriteTextAtomically, AFailedRenameRemovesTheTemporaryAndKeepsTheOldTarget) {
  TestFolder folder;
  // A folder at the target's name cannot be replaced by a file.
  std::filesystem::create_directories(folder / "Composer/d1.json/inside");
  // The new text can be written in full beside the target, and only the last step, the rename onto
  // a folder, has to fail. The checks below pin the code and the form of the message but not the
  // error number.
  auto written = write_text_atomically(in(folder, "Composer/d1.json"), "new");
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error().code, "drive");
  EXPECT_NE(written.error().message.find("(os error "), std::string::npos);
  EXPECT_EQ(partial_files(folder / "Composer"), std::vector<std::string>{});
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Composer/d1.json/inside"));
}

// A disk that fills up halfway through a big save: the half-written temporary must give its
// space back, or every later save fails too, each leaving one more.
TEST(WriteTextAtomically, AWriteThatFillsTheDiskGivesBackItsSpace) {
  TestFolder outer;
  std::filesystem::create_directory(outer / "disk");
  // The result is empty when the small file system could be used; otherwise it holds the reason,
  // which turns into a skip below. An ASSERT inside the lambda leaves only the lambda, not the
  // test.
  auto reason = testing::with_small_file_system(outer / "disk", 1024 * 1024, [&] {
    auto case_folder = outer / "disk";
    std::filesystem::create_directory(case_folder / "Composer");
    // 2 MiB of text can never fit in the 1 MiB file system, so each attempt runs out of space
    // partway.
    std::string big(2 * 1024 * 1024, 'x');
    for (int attempt = 0; attempt < 3; ++attempt) {
      auto written = write_text_atomically(CasePath{case_folder, "Composer/big.json"}, big);
      ASSERT_FALSE(written.has_value()) << attempt;
      EXPECT_EQ(written.error(), api_error(0, "drive", "No space left on device (os error 28)")) << attempt;
      EXPECT_EQ(partial_files(case_folder / "Composer"), std::vector<std::string>{}) << attempt;
    }
    // This small save is the real proof that the space came back: it needs room on the same disk
    // that three failed saves have just filled.
    auto small = write_text_atomically(CasePath{case_folder, "Composer/d1.json"}, "{\"v\":1}");
    ASSERT_TRUE(small.has_value()) << small.error().message;
    EXPECT_EQ(read_file(case_folder / "Composer/d1.json"), "{\"v\":1}");
    EXPECT_FALSE(std::filesystem::exists(case_folder / "Composer/big.json"));
  });
  if (reason) GTEST_SKIP() << "no small file system to fill: " << *reason;
}

// The same fault where no file system can be mounted: the bytes' writer fails as a full disk
// does, after part of the text has gone in.
TEST(WriteTextAtomically, AWriterThatFailsHalfwayLeavesNoTemporary) {
  TestFolder folder;
  folder.write("Composer/d1.json", "old");
  // Stands in for the function that puts the bytes into the open temporary. Of the 64 KiB passed
  // below it writes up to 32 KiB and then reports ENOSPC, so a partly filled file exists when the
  // failure is handled. Should the real write fail, its own errno is reported instead.
  auto disk_full = [](int fd, std::string_view bytes) -> FileResult<void> {
    if (::write(fd, bytes.data(), bytes.size() / 2) < 0) return std::unexpected(FileFailure{errno});
    return std::unexpected(FileFailure{ENOSPC});
  };
  // Three starting points for the clean-up: a target that already exists, a new file in an
  // existing folder, and a new file below two folders that the write must first make.
  for (std::string_view relative : {"Composer/d1.json", "Composer/new.json", "Composer/new/deeper/d.json"}) {
    auto written = write_text_atomically(in(folder, std::string(relative)), std::string(64 * 1024, 'x'), disk_full);
    ASSERT_FALSE(written.has_value()) << relative;
    EXPECT_EQ(written.error(), api_error(0, "drive", "No space left on device (os error 28)")) << relative;
  }
  EXPECT_EQ(partial_files(folder / "Composer"), std::vector<std::string>{});
  // Checking the upper folder is enough, since new/deeper can't exist without it.
  EXPECT_FALSE(std::filesystem::exists(folder / "Composer/new"));
  EXPECT_EQ(read_file(folder / "Composer/d1.json"), "old");
  // With the normal writer the same target can be saved again, so the failures left nothing behind
  // that blocks it.
  ASSERT_TRUE(write_text_atomically(in(folder, "Composer/d1.json"), "new").has_value());
  EXPECT_EQ(read_file(folder / "Composer/d1.json"), "new");
}

// The two targets differ only in their extension, so a temporary named after the stem alone would
// be shared by writers of both files and could mix their texts.
TEST(WriteTextAtomically, ReadersNeverSeeAMixtureOfConcurrentWrites) {
  TestFolder folder;
  auto md = folder / "a.md";
  auto txt = folder / "a.txt";
  // Both texts have the same length, so a mixture can't be told by size; the reader compares the
  // whole content.
  std::string first(256 * 1024, '1'), second(256 * 1024, '2');
  // The file must exist before the reader starts, or its first reads would have no complete text
  // to find.
  ASSERT_TRUE(write_text_atomically(in(folder, "a.md"), first).has_value());
  std::atomic<bool> done = false;
  std::atomic<int> torn = 0;
  std::thread reader([&] {
    while (!done) {
      std::string seen = read_file(md);
      if (seen != first && seen != second) ++torn;
    }
  });
  std::vector<std::thread> writers;
  for (int i = 0; i < 4; ++i) {
    writers.emplace_back([&, i] {
      for (int round = 0; round < 20; ++round) {
        // Writers 1 and 3 save a.md while 0 and 2 save a.txt, and each switches text every round.
        // Writer 1 starts with the second text in round 0... its sum is 1, which picks the first
        // text, and round 1 gives 2, which picks the second.
        EXPECT_TRUE(write_text_atomically(in(folder, i % 2 ? "a.md" : "a.txt"), (round + i) % 2 ? first : second).has_value());
      }
    });
  }
  // The writers are joined before the flag is set, so the reader keeps looking until the last
  // write is over. The counter is read only after the reader has been joined.
  for (auto& writer : writers) writer.join();
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0);
  std::string md_text = read_file(md), txt_text = read_file(txt);
  EXPECT_TRUE(md_text == first || md_text == second);
  EXPECT_TRUE(txt_text == first || txt_text == second);
  EXPECT_EQ(partial_files(folder.path()), std::vector<std::string>{});
}

// The file's text, or nullopt when it is not there at all.
std::optional<std::string> text_if_present(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A failure to open counts as absent, whatever its cause. An empty file still opens and gives an
  // empty string, so the two cases stay apart.
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Swapping the extension for .partial would give this target its own name as the temporary.
// Writing there would expose half-written text, and clearing it first would make the file vanish
// for a moment; the reader counts these two faults separately.
TEST(WriteTextAtomically, ATargetNamedPartialIsNeverItsOwnTemporaryFile) {
  TestFolder folder;
  auto target = folder.write("notes.partial", "old");
  std::string first(512 * 1024, 'a'), second(512 * 1024, 'b');
  std::atomic<bool> done = false;
  std::atomic<int> missing = 0, torn = 0;
  std::thread reader([&] {
    while (!done) {
      auto seen = text_if_present(target);
      if (!seen) {
        ++missing;
      } else if (*seen != "old" && *seen != first && *seen != second) {
        ++torn;
      }
    }
  });
  for (int round = 0; round < 40; ++round) {
    // Even rounds write the second text and odd rounds the first. The last round is 39, so the
    // first text must remain at the end.
    ASSERT_TRUE(write_text_atomically(in(folder, "notes.partial"), round % 2 ? first : second).has_value());
  }
  done = true;
  reader.join();
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(read_file(target), first);
  EXPECT_EQ(partial_files(folder.path()), std::vector<std::string>{"notes.partial"});
}

TEST(WriteTextAtomically, AKillMidWriteLeavesTheOldTextOrTheNew) {
  TestFolder folder;
  auto target = folder / "notes.partial";
  std::string first(2 * 1024 * 1024, 'a'), second(2 * 1024 * 1024, 'b');
  ASSERT_TRUE(write_text_atomically(in(folder, "notes.partial"), first).has_value());
  for (int round = 0; round < 12; ++round) {
    // The child sends one byte through this pipe for each finished write, which lets the parent
    // time the kill by progress instead of by the clock.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      // The loop has no end of its own: the child runs until it is killed or a call fails. It
      // leaves with _exit so that the exit handlers copied from the test process don't run a
      // second time.
      for (int i = 0;; ++i) {
        if (!write_text_atomically(in(folder, "notes.partial"), i % 2 ? first : second)) ::_exit(1);
        char tick = 1;
        if (::write(ready[1], &tick, 1) != 1) ::_exit(1);
      }
    }
    ::close(ready[1]);
    // Kill at a different point of the writes each round: after 1 to 3 of them have finished.
    for (int finished = 0; finished < 1 + round % 3;) {
      char tick = 0;
      ssize_t n = ::read(ready[0], &tick, 1);
      // The parent has closed its own write end, so a child that ends early gives end of file, a
      // read of 0, instead of blocking the test for good.
      ASSERT_EQ(n, 1) << "the writer ended early";
      ++finished;
      auto seen = text_if_present(target);
      ASSERT_TRUE(seen.has_value());
      ASSERT_TRUE(*seen == first || *seen == second);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child first makes sure that it has stopped writing, so the text read below
    // is what the kill really left.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(ready[0]);
    auto seen = text_if_present(target);
    ASSERT_TRUE(seen.has_value()) << "round " << round;
    EXPECT_TRUE(*seen == first || *seen == second) << "round " << round << ": " << seen->size() << " bytes";
  }
  // What the killed writers left is ours alone, and a later write clears it once it is old.
  for (const std::string& name : partial_files(folder.path())) {
    // The target itself ends in .partial and is therefore in the list; any other name must be
    // recognisable as a temporary.
    if (name != "notes.partial") {
      EXPECT_TRUE(is_temporary_name(name)) << name;
    }
  }
  // Ageing the leftovers spares the test a real wait. The write that follows must then remove them
  // and keep the target, although its name ends in .partial too.
  testing::make_temporaries_old(folder.path());
  ASSERT_TRUE(write_text_atomically(in(folder, "notes.partial"), first).has_value());
  EXPECT_EQ(partial_files(folder.path()), std::vector<std::string>{"notes.partial"});
}

// A file that merely ends in .partial must be neither used as the temporary nor cleared away as a
// leftover.
TEST(WriteTextAtomically, AUsersFileAtTheSiblingsNameIsLeftAlone) {
  TestFolder folder;
  auto mine = folder.write("Composer/d1.partial", "the user's own notes");
  ASSERT_TRUE(write_text_atomically(in(folder, "Composer/d1.json"), "draft").has_value());
  EXPECT_EQ(read_file(folder / "Composer/d1.json"), "draft");
  EXPECT_EQ(read_file(mine), "the user's own notes");
  EXPECT_EQ(partial_files(folder / "Composer"), std::vector<std::string>{"d1.partial"});
}

TEST(WriteTextAtomically, APathThatEndsAtAFolderIsRefusedWithoutAFolderMade) {
  TestFolder folder;
  // These cover a last part of a single dot, a trailing slash, both together below two folders,
  // and a trailing backslash, which counts as a separator here as well.
  for (std::string_view relative : {"a/.", "dirx/", "b/c/./", "e\\"}) {
    auto written = write_text_atomically(in(folder, std::string(relative)), "x");
    ASSERT_FALSE(written.has_value()) << relative;
    EXPECT_EQ(written.error(), api_error(0, "drive", "Is a directory (os error 21)")) << relative;
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(WriteTextAtomically, AFailedWriteTakesAwayTheFoldersItMade) {
  TestFolder folder;
  folder.write("kept/old.txt", "old");
  // In a child process whose files may not grow past 64 KiB, so the write fails after the
  // folders were made.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Going past this limit normally raises SIGXFSZ, which would kill the child; with the signal
    // ignored, the write fails with EFBIG, error 27. The hard limit is lowered too, so the limit
    // is set in a child and the test process keeps its own.
    rlimit small{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &small);
    // Each text is 1 MiB, 16 times the limit. The first call has to make even the case folder,
    // while the second starts from a folder that already holds a file.
    auto written = write_text_atomically(CasePath{folder / "gone", "new/deeper/d.json"}, std::string(1 << 20, 'x'));
    auto kept = write_text_atomically(in(folder, "kept/new/d.json"), std::string(1 << 20, 'x'));
    // A failed expectation in the child would not reach the parent's test results, so the outcome
    // travels as the exit status.
    bool as_expected = !written && written.error() == api_error(0, "drive", "File too large (os error 27)") &&
                       !kept && kept.error().code == "drive";
    ::_exit(as_expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WIFEXITED comes first because the exit status has a meaning only when the child was not ended
  // by a signal.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Folders that were there before stay, with what they hold.
  EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
  EXPECT_FALSE(std::filesystem::exists(folder / "kept/new"));
  EXPECT_EQ(read_file(folder / "kept/old.txt"), "old");
}

TEST(ReadTextFile, AnswersTheTextOrNothingForAMissingFile) {
  TestFolder folder;
  // The file starts with a UTF-8 byte order mark, which must come back as part of the text.
  auto file = folder.write("d.json", "\xEF\xBB\xBF{\"a\":\"caf\xC3\xA9\"}");
  EXPECT_EQ(read_text_file(file).value(), "\xEF\xBB\xBF{\"a\":\"caf\xC3\xA9\"}");
  // A missing file is a success that holds nullopt, not an error, and a missing parent folder
  // counts the same.
  EXPECT_EQ(read_text_file(folder / "missing.json").value(), std::nullopt);
  EXPECT_EQ(read_text_file(folder / "no/folder/d.json").value(), std::nullopt);
}

TEST(ReadTextFile, AGibibyteFileIsRefusedWithoutBeingRead) {
  TestFolder folder;
  auto huge = folder / "huge.json";
  std::ofstream(huge).close();
  std::filesystem::resize_file(huge, 1024ull * 1024 * 1024);  // sparse: no disk used
  testing::PeakMemory memory;
  auto read = read_text_file(huge);
  ASSERT_FALSE(read.has_value());
  EXPECT_EQ(read.error(), api_error(0, "too_large", "Files over 64 MB can't be read."));
  // Reading the file before refusing it would raise the peak by up to a gibibyte, so growth below
  // 32 MiB shows that the size was checked first.
  EXPECT_LT(memory.growth(), 32 * testing::kMiB);

  auto largest = folder / "largest.json";
  std::ofstream(largest).close();
  // A file of exactly the limit must still be read; the limit is inclusive.
  std::filesystem::resize_file(largest, kLargestTextFile);
  auto whole = read_text_file(largest);  // NUL bytes are valid UTF-8
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ((*whole)->size(), kLargestTextFile);
}

TEST(ReadTextFile, RefusesWhatIsNotUtf8OrNotAFile) {
  TestFolder folder;
  // The byte E9 opens a three-byte sequence in UTF-8, but a space follows it, so decoding has to
  // fail there.
  auto cp1252 = folder.write("old.txt", "caf\xE9 \x93quoted\x94");
  EXPECT_EQ(read_text_file(cp1252).error(), api_error(0, "file", "stream did not contain valid UTF-8"));

  // Opening a pipe for reading normally blocks until a writer comes. None comes here, so a plain
  // open would hang the test instead of giving the error.
  ASSERT_EQ(::mkfifo((folder / "pipe.json").c_str(), 0600), 0);
  EXPECT_EQ(read_text_file(folder / "pipe.json").error(), errors::not_a_file());
  std::filesystem::create_directory(folder / "dir.json");
  EXPECT_EQ(read_text_file(folder / "dir.json").error(), errors::not_a_file());
}

}  // namespace
}  // namespace qv
