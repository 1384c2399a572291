/*
 * Runs add_file_to_case_folder on real folders and checks its answer as well as what lies on the
 * disk afterwards. The first tests cover naming, files already in the folder, path comparison and
 * the order of failures; the later ones add in parallel, plant links, and break a copy off by a
 * file size limit, a full disk or a kill. The tests that limit or kill the process fork a child to
 * do the add, and the parent judges the folder once waitpid has returned.
 */
#include "drive/add_file.h"
#include "lib/written_record.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "drive/folder_status.h"
#include "drive/sha256_file.h"
#include "drive/small_file_system.h"
#include "drive/temporary_file.h"
#include "drive/test_folder.h"

namespace qv {
namespace {

using testing::names_in;
using testing::read_file;
using testing::TestFolder;

TEST(AddFile, CopiesAnOutsideFileUnderTheFirstFreeName) {
  TestFolder outside, cases;
  auto source = outside.write("report.pdf", "%PDF-1.4 new");
  // With report.pdf and report (2).pdf taken, and numbering that starts at 2, the first free name
  // is report (3).pdf.
  cases.write("Evidence/report.pdf", "old");
  cases.write("Evidence/report (2).pdf", "older");

  auto added = add_file_to_case_folder(cases.str(), "Evidence", source.string());
  ASSERT_TRUE(added.has_value()) << added.error().message;
  EXPECT_EQ(*added, (AddedFile{.relativePath = "Evidence/report (3).pdf",
                               .filename = "report (3).pdf",
                               .size = 12,
                               .sha256 = sha256_file_hex(source).value(),
                               .inPlace = false}));
  EXPECT_EQ(read_file(cases / "Evidence/report (3).pdf"), "%PDF-1.4 new");
  EXPECT_EQ(read_file(cases / "Evidence/report.pdf"), "old");

  // The page receives the members in their declared order.
  Json json = *added;
  EXPECT_EQ(page_text(json), R"({"relativePath":"Evidence/report (3).pdf","filename":"report (3).pdf","size":12,"sha256":")" +
                                 added->sha256 + R"(","inPlace":false})");
}

TEST(AddFile, TakesAFileInsideTheFolderWhereItLies) {
  TestFolder cases;
  auto source = cases.write("Pleadings/answer.pdf", "answer");
  // The trailing slash and the ./ vanish when both paths are made canonical, so the file still
  // counts as inside.
  auto added = add_file_to_case_folder(cases.str() + "/", "Evidence", (cases / "Pleadings/./answer.pdf").string());
  ASSERT_TRUE(added.has_value());
  EXPECT_TRUE(added->inPlace);
  EXPECT_EQ(added->relativePath, "Pleadings/answer.pdf");
  EXPECT_EQ(added->filename, "answer.pdf");
  EXPECT_EQ(added->size, 6u);
  // Nothing is copied, so the subfolder is not even created.
  EXPECT_FALSE(std::filesystem::exists(cases / "Evidence"));
}

TEST(AddFile, ComparesWholeNamesAndCanonicalForms) {
  TestFolder top, outside;
  std::filesystem::create_directories(top / "M-104");
  // As text, M-104 begins M-1042; comparing name by name keeps the two apart.
  auto sibling = top.write("M-1042/a.pdf", "a");
  // M-1042 is not inside M-104.
  auto added = add_file_to_case_folder((top / "M-104").string(), "Evidence", sibling.string());
  ASSERT_TRUE(added.has_value());
  EXPECT_FALSE(added->inPlace);
  EXPECT_EQ(added->relativePath, "Evidence/a.pdf");

  // A link inside the folder to a file outside it is copied, not taken in place.
  auto far = outside.write("far.pdf", "far");
  std::filesystem::create_symlink(far, top / "M-104/link.pdf");
  // The copy is named after the link's target, far.pdf, because the source path is made canonical
  // before its filename is taken; the stray ./ and // leave no trace in relativePath.
  added = add_file_to_case_folder((top / "M-104").string(), "./Evidence//", (top / "M-104/link.pdf").string());
  ASSERT_TRUE(added.has_value());
  EXPECT_FALSE(added->inPlace);
  EXPECT_EQ(added->relativePath, "Evidence/far.pdf");
}

TEST(AddFile, FailuresInTheOrderTheyAreMet) {
  TestFolder outside, cases;
  auto source = outside.write("a.pdf", "a");
  // Root and file are both missing here, and the root is reported because it is looked up first.
  EXPECT_EQ(add_file_to_case_folder((cases / "gone").string(), "Evidence", (outside / "missing.pdf").string()).error(),
            errors::folder_unreachable());
  EXPECT_EQ(add_file_to_case_folder(cases.str(), "Evidence", (outside / "missing.pdf").string()).error(),
            api_error(0, "file", "No such file or directory (os error 2)"));
  EXPECT_EQ(add_file_to_case_folder(cases.str(), "Evidence", outside.str()).error(), errors::not_a_file());
  EXPECT_EQ(add_file_to_case_folder(cases.str(), "../up", source.string()).error(), errors::case_path_refused());

  // With a regular file named Evidence, Evidence/sub can be neither entered nor created, and that
  // failure carries the drive code.
  cases.write("Evidence", "a file where the folder should be");
  auto blocked = add_file_to_case_folder(cases.str(), "Evidence/sub", source.string());
  ASSERT_FALSE(blocked.has_value());
  EXPECT_EQ(blocked.error().code, "drive");
}

TEST(AddFile, ParallelAddsOfOneNameEachGetAFileOfTheirOwn) {
  TestFolder outside, cases;
  std::vector<std::filesystem::path> sources;
  for (int i = 0; i < 8; ++i) {
    // Each source has a folder of its own, so all eight share the filename report.pdf but not the
    // content.
    sources.push_back(outside.write("from" + std::to_string(i) + "/report.pdf", "copy " + std::to_string(i)));
  }
  // Sized in advance, so that each thread assigns its own element and the vector does not move
  // under them.
  std::vector<Result<AddedFile>> results(8);
  std::vector<std::thread> adds;
  for (int i = 0; i < 8; ++i) {
    adds.emplace_back([&, i] { results[i] = add_file_to_case_folder(cases.str(), "Evidence", sources[i].string()); });
  }
  for (auto& add : adds) add.join();

  std::set<std::string> names, contents;
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(results[i].has_value()) << results[i].error().message;
    names.insert(results[i]->filename);
    EXPECT_EQ(read_file(cases / results[i]->relativePath), "copy " + std::to_string(i));
    contents.insert(read_file(cases / results[i]->relativePath));
  }
  // Eight different names with eight different contents show that no add replaced another's file.
  EXPECT_EQ(names.size(), 8u);
  EXPECT_EQ(contents.size(), 8u);
  EXPECT_TRUE(names.contains("report.pdf"));
  EXPECT_TRUE(names.contains("report (8).pdf"));
}

TEST(AddFile, APlantedLinkAtAFreeNameIsPassedOver) {
  TestFolder outside, cases;
  auto precious = outside.write("precious.pdf", "keep me");
  auto source = outside.write("in/report.pdf", "new");
  std::filesystem::create_directories(cases / "Evidence");
  // The name is taken although the link leads nowhere; creating a file through it would have made
  // nowhere.pdf outside the case folder.
  std::filesystem::create_symlink(outside / "nowhere.pdf", cases / "Evidence/report.pdf");  // dangling
  std::filesystem::create_symlink(precious, cases / "Evidence/report (2).pdf");

  auto added = add_file_to_case_folder(cases.str(), "Evidence", source.string());
  ASSERT_TRUE(added.has_value());
  EXPECT_EQ(added->filename, "report (3).pdf");
  EXPECT_EQ(read_file(precious), "keep me");
  EXPECT_FALSE(std::filesystem::exists(outside / "nowhere.pdf"));
}

TEST(AddFile, AFailedCopyRemovesItsOwnPartialDestination) {
  TestFolder outside, cases;
  auto source = outside.write("big.pdf", std::string(1 << 20, 'x'));
  std::filesystem::create_directories(cases / "Evidence");
  // In a child process whose files may not grow past 64 KiB, so the copy fails halfway.
  pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past 64 KiB fails with EFBIG, error 27, where the signal would
    // have ended the child.
    rlimit small{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &small);
    auto added = add_file_to_case_folder(cases.str(), "Evidence", source.string());
    // A failed expectation in the child would not reach the parent's test result, so the outcome
    // travels as the exit status.
    bool as_expected = !added.has_value() && added.error().code == "drive" &&
                       added.error().message == "File too large (os error 27)";
    ::_exit(as_expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // An empty folder rules out a leftover temporary as well as a torn big.pdf.
  EXPECT_TRUE(std::filesystem::is_empty(cases / "Evidence"));
}

// A copy that fills the disk gives back what it took, so the next, smaller one fits.
TEST(AddFile, ACopyThatFillsTheDiskGivesBackItsSpace) {
  TestFolder outside, outer;
  auto big = outside.write("big.pdf", std::string(2 * 1024 * 1024, 'x'));
  auto small = outside.write("small.pdf", std::string(64 * 1024, 's'));
  std::filesystem::create_directory(outer / "disk");
  auto reason = testing::with_small_file_system(outer / "disk", 1024 * 1024, [&] {
    std::string case_folder = (outer / "disk").string();
    // A failed copy that kept its bytes would leave the 1 MiB disk full, and the 64 KiB file added
    // afterwards would not fit.
    for (int attempt = 0; attempt < 3; ++attempt) {
      auto added = add_file_to_case_folder(case_folder, "Evidence", big.string());
      ASSERT_FALSE(added.has_value()) << attempt;
      EXPECT_EQ(added.error(), api_error(0, "drive", "No space left on device (os error 28)")) << attempt;
    }
    EXPECT_TRUE(std::filesystem::is_empty(outer / "disk/Evidence"));
    auto added = add_file_to_case_folder(case_folder, "Evidence", small.string());
    ASSERT_TRUE(added.has_value()) << added.error().message;
    EXPECT_EQ(added->relativePath, "Evidence/small.pdf");
  });
  if (reason) GTEST_SKIP() << "no small file system to fill: " << *reason;
}

// The program is killed at a moment of an add (the child stops there until the kill comes); the
// evidence's name then holds nothing or the whole file, never a torn one.
TEST(AddFile, AKillAtAnyMomentLeavesNoFileOrTheWholeFile) {
  TestFolder outside;
  // More than two pieces of 8 MiB, so at the second piece_copied at least 4 MiB are still to be
  // copied.
  std::string bytes(20 * 1024 * 1024 + 123, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) >> 8);
  auto source = outside.write("deposition.pdf", bytes);
  // occurrence counts from 1; placed says whether the evidence's name must exist after the kill.
  struct Moment {
    AddStep step;
    int occurrence;
    bool placed;
  } moments[] = {
      {AddStep::copy_started, 1, false}, {AddStep::piece_copied, 1, false}, {AddStep::piece_copied, 2, false},
      {AddStep::copy_flushed, 1, false}, {AddStep::placed, 1, true},
  };
  for (std::size_t round = 0; round < std::size(moments); ++round) {
    const Moment& moment = moments[round];
    SCOPED_TRACE(round);
    TestFolder cases;
    // The child writes one byte when it reaches its moment, and the parent's read waits for it.
    int stopped[2];
    ASSERT_EQ(::pipe(stopped), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(stopped[0]);
      int seen = 0;
      auto stop_here = [&](AddStep step) {
        // seen rises only on the wanted step: for the second piece_copied, the first call makes it
        // 1 and returns, the next makes it 2 and stops.
        if (step != moment.step || ++seen != moment.occurrence) return;
        char tick = 1;
        if (::write(stopped[1], &tick, 1) != 1) ::_exit(2);
        // pause returns after a handled signal, so it is repeated until SIGKILL comes.
        for (;;) ::pause();
      };
      (void)add_file_to_case_folder(cases.str(), "Evidence", source.string(), stop_here);
      ::_exit(1);  // the moment never came
    }
    ::close(stopped[1]);
    char tick = 0;
    // The parent has closed its own write end, so a child that exits early gives end of file and a
    // failed assertion, not an endless wait.
    ASSERT_EQ(::read(stopped[0], &tick, 1), 1) << "the add ended before the moment came";
    ::close(stopped[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    // Once waitpid returns the child is gone, so it can no longer change the folder.
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    std::set<std::string> evidence;
    // SIGKILL runs no destructors, so a half-made temporary may still lie here; it is left out of
    // the comparison.
    for (const std::string& name : names_in(cases / "Evidence")) {
      if (!is_temporary_name(name)) evidence.insert(name);
    }
    if (moment.placed) {
      ASSERT_EQ(evidence, std::set<std::string>{"deposition.pdf"});
      EXPECT_TRUE(read_file(cases / "Evidence/deposition.pdf") == bytes);
    } else {
      EXPECT_EQ(evidence, std::set<std::string>{});
    }

    // The status counts no temporary; once it is old, a later status (even rounds) or add
    // clears it, and the add takes the first name that is free.
    EXPECT_EQ(probe_case_folder(cases.path()).files, moment.placed ? 1u : 0u);
    testing::make_temporaries_old(cases / "Evidence");
    // In rounds 1 and 3 the old temporary is still there, so the add below has to clear it itself.
    if (round % 2 == 0) {
      (void)probe_case_folder(cases.path());
      EXPECT_EQ(names_in(cases / "Evidence"), evidence);
    }
    auto again = add_file_to_case_folder(cases.str(), "Evidence", source.string());
    ASSERT_TRUE(again.has_value()) << again.error().message;
    EXPECT_EQ(again->filename, moment.placed ? "deposition (2).pdf" : "deposition.pdf");
    EXPECT_TRUE(read_file(cases / again->relativePath) == bytes);
    std::set<std::string> expected{"deposition.pdf"};
    if (moment.placed) expected.insert("deposition (2).pdf");
    // The exact set also shows that no temporary outlived the second add.
    EXPECT_EQ(names_in(cases / "Evidence"), expected);
  }
}

}  // namespace
}  // namespace qv
