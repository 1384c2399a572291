#include "transfer/local_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "transfer/transfer_test_folder.h"

namespace qv {
namespace {

TEST(LocalFile, NameIsTheLastComponent) {
  const std::pair<const char*, const char*> cases[] = {
      {"/cases/m1/Deposition.pdf", "Deposition.pdf"}, {"relative.txt", "relative.txt"}, {"/cases/m1/", "m1"},
      {"/cases/m1/.", "m1"}, {"/cases/..", "file"}, {"/", "file"}, {"", "file"}, {"/x/a\xFF.txt", "a\xEF\xBF\xBD.txt"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(file_name_of(path), name) << path;
}

TEST(LocalFile, AFileThatGrowsIsReadOnlyToItsCheckedSize) {
  testing::TransferTestFolder folder;
  auto path = folder.write("grows.txt", "12345");
  auto checked = check_local_file(path, errors::upload_too_large());
  ASSERT_TRUE(checked.has_value());
  std::ofstream(path, std::ios::app) << "67890";
  // A grown file still holds the checked range; the send's length stops at the checked size.
  EXPECT_TRUE(open_file_range(path, 0, checked->size).has_value());
  EXPECT_TRUE(open_file_range(path, 8, 2).has_value());
  auto short_read = open_file_range(path, 8, 4);  // past its end: the file is seen as shortened
  ASSERT_FALSE(short_read.has_value());
  EXPECT_EQ(short_read.error().message, "The file got shorter while it was being sent.");
}

}  // namespace
}  // namespace qv
