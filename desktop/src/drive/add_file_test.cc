#include "drive/add_file.h"
#include "lib/written_record.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "drive/sha256_file.h"
#include "drive/test_folder.h"

namespace qv {
namespace {

using testing::read_file;
using testing::TestFolder;

TEST(NumberedName, KeepsTheLastExtension) {
  struct Case {
    std::string_view name;
    std::string_view numbered;
  } cases[] = {
      {"report.pdf", "report (2).pdf"},
      {"archive.tar.gz", "archive.tar (2).gz"},
      {".env", ".env (2)"},
      {"notes.", "notes (2)."},
      {"README", "README (2)"},
  };
  for (const auto& c : cases) EXPECT_EQ(numbered_name(c.name, 2), c.numbered) << c.name;
  EXPECT_EQ(numbered_name("report.pdf", 13), "report (13).pdf");
}

TEST(AddFile, CopiesAnOutsideFileUnderTheFirstFreeName) {
  TestFolder outside, cases;
  auto source = outside.write("report.pdf", "%PDF-1.4 new");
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
  auto added = add_file_to_case_folder(cases.str() + "/", "Evidence", (cases / "Pleadings/./answer.pdf").string());
  ASSERT_TRUE(added.has_value());
  EXPECT_TRUE(added->inPlace);
  EXPECT_EQ(added->relativePath, "Pleadings/answer.pdf");
  EXPECT_EQ(added->filename, "answer.pdf");
  EXPECT_EQ(added->size, 6u);
  EXPECT_FALSE(std::filesystem::exists(cases / "Evidence"));
}

TEST(AddFile, ComparesWholeNamesAndCanonicalForms) {
  TestFolder top, outside;
  std::filesystem::create_directories(top / "M-104");
  auto sibling = top.write("M-1042/a.pdf", "a");
  // M-1042 is not inside M-104.
  auto added = add_file_to_case_folder((top / "M-104").string(), "Evidence", sibling.string());
  ASSERT_TRUE(added.has_value());
  EXPECT_FALSE(added->inPlace);
  EXPECT_EQ(added->relativePath, "Evidence/a.pdf");

  // A link inside the folder to a file outside it is copied, not taken in place.
  auto far = outside.write("far.pdf", "far");
  std::filesystem::create_symlink(far, top / "M-104/link.pdf");
  added = add_file_to_case_folder((top / "M-104").string(), "./Evidence//", (top / "M-104/link.pdf").string());
  ASSERT_TRUE(added.has_value());
  EXPECT_FALSE(added->inPlace);
  EXPECT_EQ(added->relativePath, "Evidence/far.pdf");
}

TEST(AddFile, FailuresInTheOrderTheyAreMet) {
  TestFolder outside, cases;
  auto source = outside.write("a.pdf", "a");
  EXPECT_EQ(add_file_to_case_folder((cases / "gone").string(), "Evidence", (outside / "missing.pdf").string()).error(),
            errors::folder_unreachable());
  EXPECT_EQ(add_file_to_case_folder(cases.str(), "Evidence", (outside / "missing.pdf").string()).error(),
            api_error(0, "file", "No such file or directory (os error 2)"));
  EXPECT_EQ(add_file_to_case_folder(cases.str(), "Evidence", outside.str()).error(), errors::not_a_file());
  EXPECT_EQ(add_file_to_case_folder(cases.str(), "../up", source.string()).error(), errors::case_path_refused());

  cases.write("Evidence", "a file where the folder should be");
  auto blocked = add_file_to_case_folder(cases.str(), "Evidence/sub", source.string());
  ASSERT_FALSE(blocked.has_value());
  EXPECT_EQ(blocked.error().code, "drive");
}

TEST(AddFile, ParallelAddsOfOneNameEachGetAFileOfTheirOwn) {
  TestFolder outside, cases;
  std::vector<std::filesystem::path> sources;
  for (int i = 0; i < 8; ++i) {
    sources.push_back(outside.write("from" + std::to_string(i) + "/report.pdf", "copy " + std::to_string(i)));
  }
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
    rlimit small{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &small);
    auto added = add_file_to_case_folder(cases.str(), "Evidence", source.string());
    bool as_expected = !added.has_value() && added.error().code == "drive" &&
                       added.error().message == "File too large (os error 27)";
    ::_exit(as_expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(std::filesystem::is_empty(cases / "Evidence"));
}

}  // namespace
}  // namespace qv
