#include "drive/beneath.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include <variant>

#include "drive/test_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::TestFolder;

constexpr int kOutside = FileFailure::kOutsideFolder;

// The file's text, or the failure's error number.
std::variant<std::string, int> read_inside(const fs::path& root, std::string relative) {
  auto fd = open_regular_in_case_folder(CasePath{root, std::move(relative)});
  if (!fd) return fd.error().error_number;
  auto text = read_to_end(fd->get());
  if (!text) return text.error().error_number;
  return *text;
}

struct Planted : ::testing::Test {
  TestFolder outside, cases;

  void SetUp() override {
    outside.write("secret.txt", "secret");
    cases.write("Real/a.txt", "inside");
    fs::create_directory_symlink(outside.path(), cases / "Out");
    fs::create_directory_symlink(fs::path("..") / outside.path().filename(), cases / "Up");
    fs::create_directory_symlink("Real", cases / "In");
    fs::create_directory_symlink(cases / "Real", cases / "Absolute");
    fs::create_directory_symlink("../..", cases / "Real/TwoUp");
    fs::create_directory_symlink("..", cases / "Real/Back");
    fs::create_symlink(outside / "secret.txt", cases / "secret.txt");
    fs::create_symlink("In/a.txt", cases / "a.txt");
    fs::create_symlink("loop2", cases / "loop1");
    fs::create_symlink("loop1", cases / "loop2");
    fs::create_symlink("nowhere", cases / "dangling");
  }
};

TEST_F(Planted, LinksThatStayInsideAreFollowedAndOnesThatLeaveAreRefused) {
  struct Case {
    std::string relative;
    std::variant<std::string, int> expected;
  } table[] = {
      {"Real/a.txt", "inside"},
      {"In/a.txt", "inside"},
      {"In\\a.txt", "inside"},
      {"Absolute/a.txt", "inside"},
      {"a.txt", "inside"},
      {"Real/Back/In/./a.txt", "inside"},
      {"In/Back/Absolute/Back/a.txt", "inside"},
      {"Real/missing.txt", ENOENT},
      {"Out/secret.txt", kOutside},
      {"Out/missing.txt", kOutside},
      {"Up/secret.txt", kOutside},
      {"Real/TwoUp/secret.txt", kOutside},
      {"secret.txt", kOutside},
      {"Real/a.txt/x", ENOTDIR},
      {"missing/a.txt", ENOENT},
      {"loop1", ELOOP},
      {"loop1/a.txt", ELOOP},
      {"dangling", ENOENT},
      {"Real", FileFailure::kNotRegular},
  };
  for (const auto& c : table) EXPECT_EQ(read_inside(cases.path(), c.relative), c.expected) << c.relative;
}

TEST_F(Planted, AnAbsoluteLinkCountsByTheFoldersCanonicalForm) {
  // The case folder reached through a link of its own: its links to its canonical form stay
  // inside, and so do relative ones.
  TestFolder elsewhere;
  fs::create_directory_symlink(cases.path(), elsewhere / "case");
  EXPECT_EQ(read_inside(elsewhere / "case", "Absolute/a.txt"), (std::variant<std::string, int>("inside")));
  EXPECT_EQ(read_inside(elsewhere / "case", "In/a.txt"), (std::variant<std::string, int>("inside")));
  EXPECT_EQ(read_inside(elsewhere / "case", "Out/secret.txt"), (std::variant<std::string, int>(kOutside)));
  // A link to a folder beside the case folder whose name merely begins the same.
  fs::create_directories(cases.path().string() + "-other");
  fs::create_directory_symlink(cases.path().string() + "-other", cases / "Sibling");
  EXPECT_EQ(read_inside(cases.path(), "Sibling/x"), (std::variant<std::string, int>(kOutside)));
  fs::remove_all(cases.path().string() + "-other");
}

TEST_F(Planted, OPathOpensWhatTheLinkLeadsTo) {
  auto folder = open_in_case_folder(CasePath{cases.path(), "In"}, O_PATH);
  ASSERT_TRUE(folder.has_value());
  struct stat info {};
  ASSERT_EQ(::fstat(folder->get(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(open_in_case_folder(CasePath{cases.path(), "Out"}, O_PATH).error().error_number, kOutside);
  for (std::string_view itself : {"", ".", "Real/.."}) {
    auto opened = open_in_case_folder(CasePath{cases.path(), std::string(itself)}, O_PATH);
    ASSERT_TRUE(opened.has_value()) << itself;
    ASSERT_EQ(::fstat(opened->get(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
  }
}

TEST_F(Planted, FoldersAreMadeInsideOnlyAndNoted) {
  std::vector<MadeFolder> made;
  auto entered = enter_case_folder(cases.path(), {"In", "new", "deeper"}, MissingFolders::create, &made);
  ASSERT_TRUE(entered.has_value());
  EXPECT_TRUE(fs::is_directory(cases / "Real/new/deeper"));
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].name, "new");
  EXPECT_EQ(made[1].name, "deeper");

  // TwoUp leads to the folder that holds the test's folders, shared with everything else on the
  // machine: the folder it must not make there has a name no one else would use.
  const std::string stray = cases.path().filename().string() + "-made-outside";
  for (std::vector<std::string> names : {std::vector<std::string>{"Out", "new"}, {"Up", "new"}, {"Real", "TwoUp", stray}}) {
    auto refused = enter_case_folder(cases.path(), names, MissingFolders::create);
    ASSERT_FALSE(refused.has_value()) << names[0];
    EXPECT_EQ(refused.error().error_number, kOutside) << names[0];
  }
  EXPECT_FALSE(fs::exists(outside / "new"));
  EXPECT_FALSE(fs::exists(outside.path().parent_path() / stray));

  // A dangling link inside leads to a folder made at its target.
  fs::create_directory_symlink("Drafts", cases / "Composer");
  ASSERT_TRUE(enter_case_folder(cases.path(), {"Composer"}, MissingFolders::create).has_value());
  EXPECT_TRUE(fs::is_directory(cases / "Drafts"));
  EXPECT_EQ(enter_case_folder(cases.path(), {"Real", "a.txt"}, MissingFolders::create).error().error_number, ENOTDIR);
  EXPECT_EQ(enter_case_folder(cases.path(), {"none"}, MissingFolders::fail).error().error_number, ENOENT);
  EXPECT_FALSE(fs::exists(cases / "none"));
}

}  // namespace
}  // namespace qv
