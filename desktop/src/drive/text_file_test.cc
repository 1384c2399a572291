#include "drive/text_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "drive/test_folder.h"

namespace qv {
namespace {

using testing::read_file;
using testing::TestFolder;

TEST(TemporarySibling, ReplacesTheLastExtension) {
  struct Case {
    std::string_view target;
    std::string_view sibling;
  } cases[] = {
      {"/c/Composer/d1.json", "/c/Composer/d1.partial"},
      {"/c/notes.tar.gz", "/c/notes.tar.partial"},
      {"/c/README", "/c/README.partial"},
      {"/c/.env", "/c/.env.partial"},
      {"/c/x.", "/c/x.partial"},
  };
  for (const auto& c : cases) EXPECT_EQ(temporary_sibling(c.target).string(), c.sibling) << c.target;
}

TEST(WriteTextAtomically, CreatesMissingFoldersAndLeavesNoSibling) {
  TestFolder folder;
  auto target = folder / "Composer/d1.json";
  ASSERT_TRUE(write_text_atomically(target, "{\"v\":1}\r\n").has_value());
  EXPECT_EQ(read_file(target), "{\"v\":1}\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "Composer/d1.partial"));

  ASSERT_TRUE(write_text_atomically(target, "").has_value());
  EXPECT_EQ(read_file(target), "");
  std::string large(5 * 1024 * 1024 + 3, 'x');
  ASSERT_TRUE(write_text_atomically(target, large).has_value());
  EXPECT_EQ(read_file(target), large);
}

TEST(WriteTextAtomically, RecreatesACaseFolderThatWasRemoved) {
  TestFolder folder;
  auto target = folder / "gone/Composer/d1.json";
  ASSERT_TRUE(write_text_atomically(target, "x").has_value());
  EXPECT_EQ(read_file(target), "x");
}

TEST(WriteTextAtomically, APlantedLinkAtTheSiblingLeavesItsTargetUntouched) {
  TestFolder outside, cases;
  auto precious = outside.write("precious.txt", "keep me");
  std::filesystem::create_directories(cases / "Composer");
  std::filesystem::create_symlink(precious, cases / "Composer/d1.partial");
  std::filesystem::create_hard_link(precious, cases / "Composer/d2.partial");

  ASSERT_TRUE(write_text_atomically(cases / "Composer/d1.json", "new text").has_value());
  ASSERT_TRUE(write_text_atomically(cases / "Composer/d2.json", "other text").has_value());
  EXPECT_EQ(read_file(precious), "keep me");
  EXPECT_EQ(read_file(cases / "Composer/d1.json"), "new text");
  EXPECT_EQ(read_file(cases / "Composer/d2.json"), "other text");
}

TEST(WriteTextAtomically, AFailedRenameKeepsTheSiblingAndTheOldTarget) {
  TestFolder folder;
  // A folder at the target's name cannot be replaced by a file.
  std::filesystem::create_directories(folder / "Composer/d1.json/inside");
  auto written = write_text_atomically(folder / "Composer/d1.json", "new");
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error().code, "drive");
  EXPECT_NE(written.error().message.find("(os error "), std::string::npos);
  EXPECT_EQ(read_file(folder / "Composer/d1.partial"), "new");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Composer/d1.json/inside"));
}

TEST(WriteTextAtomically, ReadersNeverSeeAMixtureOfWritesThatShareASibling) {
  TestFolder folder;
  auto md = folder / "a.md";
  auto txt = folder / "a.txt";
  std::string first(256 * 1024, '1'), second(256 * 1024, '2');
  ASSERT_TRUE(write_text_atomically(md, first).has_value());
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
        EXPECT_TRUE(write_text_atomically(i % 2 ? md : txt, (round + i) % 2 ? first : second).has_value());
      }
    });
  }
  for (auto& writer : writers) writer.join();
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0);
  std::string md_text = read_file(md), txt_text = read_file(txt);
  EXPECT_TRUE(md_text == first || md_text == second);
  EXPECT_TRUE(txt_text == first || txt_text == second);
  EXPECT_FALSE(std::filesystem::exists(folder / "a.partial"));
}

TEST(ReadTextFile, AnswersTheTextOrNothingForAMissingFile) {
  TestFolder folder;
  auto file = folder.write("d.json", "\xEF\xBB\xBF{\"a\":\"caf\xC3\xA9\"}");
  EXPECT_EQ(read_text_file(file).value(), "\xEF\xBB\xBF{\"a\":\"caf\xC3\xA9\"}");
  EXPECT_EQ(read_text_file(folder / "missing.json").value(), std::nullopt);
  EXPECT_EQ(read_text_file(folder / "no/folder/d.json").value(), std::nullopt);
}

TEST(ReadTextFile, RefusesWhatIsNotUtf8OrNotAFile) {
  TestFolder folder;
  auto cp1252 = folder.write("old.txt", "caf\xE9 \x93quoted\x94");
  EXPECT_EQ(read_text_file(cp1252).error(), api_error(0, "file", "stream did not contain valid UTF-8"));

  ASSERT_EQ(::mkfifo((folder / "pipe.json").c_str(), 0600), 0);
  EXPECT_EQ(read_text_file(folder / "pipe.json").error(), errors::not_a_file());
  std::filesystem::create_directory(folder / "dir.json");
  EXPECT_EQ(read_text_file(folder / "dir.json").error(), errors::not_a_file());
}

}  // namespace
}  // namespace qv
