#include "drive/free_name.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include "drive/test_folder.h"
#include "lib/unique_fd.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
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

// Every way of placing takes the first free name, passes over files and links already there
// (a dangling link included) and replaces none of them.
TEST(PlaceUnderFreeName, EachWayReplacesNothing) {
  for (Placing placing : {Placing::rename_no_replace, Placing::link, Placing::claim}) {
    SCOPED_TRACE(static_cast<int>(placing));
    TestFolder outside, folder;
    auto precious = outside.write("precious.pdf", "keep me");
    folder.write("report.pdf", "old");
    fs::create_symlink(precious, folder / "report (2).pdf");
    fs::create_symlink(outside / "nowhere.pdf", folder / "report (3).pdf");
    folder.write(".qv-0000000000000000.partial", "the copy");
    UniqueFd dir(::open(folder.path().c_str(), O_PATH | O_DIRECTORY));

    auto placed = place_under_free_name(dir.get(), ".qv-0000000000000000.partial", "report.pdf", placing);
    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ(*placed, "report (4).pdf");
    EXPECT_EQ(read_file(folder / "report (4).pdf"), "the copy");
    EXPECT_FALSE(fs::exists(folder / ".qv-0000000000000000.partial"));
    EXPECT_EQ(read_file(folder / "report.pdf"), "old");
    EXPECT_EQ(read_file(precious), "keep me");
    EXPECT_FALSE(fs::exists(outside / "nowhere.pdf"));
  }
}

TEST(PlaceUnderFreeName, AFailureIsTheSystemsAndLeavesTheTemporary) {
  TestFolder folder;
  folder.write(".qv-0000000000000000.partial", "the copy");
  UniqueFd dir(::open(folder.path().c_str(), O_PATH | O_DIRECTORY));
  auto placed = place_under_free_name(dir.get(), ".qv-0000000000000000.partial", std::string(256, 'n'));
  ASSERT_FALSE(placed.has_value());
  EXPECT_EQ(placed.error().error_number, ENAMETOOLONG);
  EXPECT_EQ(read_file(folder / ".qv-0000000000000000.partial"), "the copy");
}

}  // namespace
}  // namespace qv
