#include "drive/case_path.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace qv {
namespace {

TEST(CasePathGuard, PassesNamesInsideTheFolder) {
  struct Case {
    std::string_view relative;
    std::string_view joined;
  } cases[] = {
      {"Evidence/a.pdf", "/cases/m1/Evidence/a.pdf"},
      {"Evidence\\a.pdf", "/cases/m1/Evidence/a.pdf"},
      {"./a.pdf", "/cases/m1/./a.pdf"},
      {"a/./b.pdf", "/cases/m1/a/./b.pdf"},
      {"a//b", "/cases/m1/a//b"},
      {"notes..txt", "/cases/m1/notes..txt"},
      {"a/C:b", "/cases/m1/a/C:b"},
      {"", "/cases/m1/"},
  };
  for (const auto& c : cases) {
    auto joined = resolve_in_case_folder("/cases/m1", c.relative);
    ASSERT_TRUE(joined.has_value()) << c.relative;
    EXPECT_EQ(joined->string(), c.joined) << c.relative;
  }
}

TEST(CasePathGuard, RefusesEverythingThatCouldLeaveTheFolder) {
  for (std::string_view relative :
       {"../a.pdf", "a/../b.pdf", "a\\..\\b.pdf", "..", "a/..", "/a.pdf", "\\a.pdf", "C:a.pdf", "C:\\a.pdf",
        "c:/a.pdf", "\\\\server\\share\\a.pdf", "//server/share/a.pdf", "\\\\?\\C:\\a.pdf"}) {
    auto joined = resolve_in_case_folder("/cases/m1", relative);
    ASSERT_FALSE(joined.has_value()) << relative;
    EXPECT_EQ(joined.error(), errors::case_path_refused()) << relative;
  }
}

TEST(CasePathGuard, AddsNoSeparatorAfterARootThatEndsInOne) {
  EXPECT_EQ(resolve_in_case_folder("/cases/m1/", "a.pdf")->string(), "/cases/m1/a.pdf");
  EXPECT_EQ(resolve_in_case_folder("/cases/m1/", "")->string(), "/cases/m1/");
}

TEST(CasePathGuard, RefusesANulByteThatWouldCutThePathShort) {
  EXPECT_FALSE(resolve_in_case_folder("/cases/m1", "a.pdf\0/../../etc/passwd"s).has_value());
  EXPECT_FALSE(check_case_root("/cases/m1\0/x"s).has_value());
}

TEST(CasePathGuard, RootMustBeAbsolute) {
  EXPECT_TRUE(check_case_root("/cases/m1").has_value());
  for (std::string_view root : {"", "cases/m1", ".", "./m1", "C:\\Cases"}) {
    auto checked = check_case_root(root);
    ASSERT_FALSE(checked.has_value()) << root;
    EXPECT_EQ(checked.error(), errors::case_path_refused());
  }
}

TEST(CasePathGuard, KnowsAPathThatNamesOnlyTheFolder) {
  for (std::string_view relative : {"", ".", "./", "./.", "/"}) EXPECT_TRUE(names_case_folder_itself(relative)) << relative;
  for (std::string_view relative : {"a", "./a", "a/."}) EXPECT_FALSE(names_case_folder_itself(relative)) << relative;
}

// Whatever the name, the guard reads it back as that one name, first in a path or below a folder.
TEST(NameTheGuardReadsWhole, ChangesOnlyWhatTheGuardWouldSplitOrRefuse) {
  struct Case {
    std::string_view name;
    std::string_view whole;
  } cases[] = {
      {"report.pdf", "report.pdf"},
      {"a\\b.pdf", "a_b.pdf"},
      {"\\\\server\\share", "__server_share"},
      {"..\\x", ".._x"},
      {"C:memo.pdf", "C_memo.pdf"},
      {"z:", "z_"},
      {"1:2.txt", "1:2.txt"},
      {"memo C:2.pdf", "memo C:2.pdf"},
      {"caf\xC3\xA9.pdf", "caf\xC3\xA9.pdf"},
  };
  for (const auto& c : cases) {
    std::string whole = name_the_guard_reads_whole(c.name);
    EXPECT_EQ(whole, c.whole) << c.name;
    for (std::string_view folder : {"", "Evidence/"}) {
      std::string relative = std::string(folder) + whole;
      auto joined = resolve_in_case_folder("/cases/m1", relative);
      ASSERT_TRUE(joined.has_value()) << relative;
      EXPECT_EQ(joined->filename().string(), whole) << relative;
      EXPECT_EQ(case_path_names(relative).back(), whole) << relative;
    }
  }
}

}  // namespace
}  // namespace qv
