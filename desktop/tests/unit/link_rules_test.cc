/*
 * Tests the link check on the real project, which must have no breach and must show some known
 * links, on a fixture whose planted breaches must give exactly the expected list, and on small
 * projects that BrokenProject writes into a temporary folder. The last kind shows that scan
 * returns an error, not an empty result, when a CMake file cannot be parsed or a needed part of
 * the project is absent. Each of those tests builds and removes its own folder.
 */
#include "tests/unit/link_rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>

namespace qv::link_rules {
namespace {

namespace fs = std::filesystem;

std::string listed(const std::vector<Breach>& breaches) {
  std::string text;
  for (const Breach& breach : breaches) text += folder_order::describe(breach) + "\n";
  return text;
}

TEST(LinkRules, EveryFolderOfTheSourceLinksOnlyTheFoldersBelowIt) {
  auto found = scan(QV_PROJECT_ROOT);
  ASSERT_TRUE(found.has_value()) << found.error();
  EXPECT_TRUE(found->breaches.empty()) << listed(found->breaches);
  // The scan read the project's own links, not an empty or a wrong folder: the program's, a
  // folder's library's, the platform's, an included file's and a test's.
  for (std::string_view file : {"CMakeLists.txt", "src/app/CMakeLists.txt", "src/shell/credentials.cmake"}) {
    EXPECT_TRUE(std::ranges::find(found->files, file) != found->files.end()) << file;
  }
  for (const Link& link : std::vector<Link>{{"(top)", "qv_app"},
                                            {"app", "qv_shell"},
                                            {"shell", "PkgConfig::GTK"},
                                            {"shell", "PkgConfig::LIBSECRET"},
                                            {"commands", "qv_commands"}}) {
    // Folder and library must both match, the library as written in the CMake file. scan records a
    // link before judging it, so this shows that the link was read, not that it is allowed.
    EXPECT_TRUE(std::ranges::find(found->links, link) != found->links.end()) << link.folder << " " << link.library;
  }
}

TEST(LinkRules, ThePlantedBreachesAreCaughtAndNothingElse) {
  auto found = scan(QV_FIXTURE_ROOT);
  ASSERT_TRUE(found.has_value()) << found.error();
  const std::vector<Breach> expected = {
      {"CMakeLists.txt", 17, "qv_shell", "(top) may link app"},
      {"CMakeLists.txt", 20, "PkgConfig::GTK", "links every target of the project with GTK or WebKit"},
      {"src/drive/CMakeLists.txt", 5, "qv_shell_core", "drive may link context, lib"},
      // A pkg-config prefix of its own still names WebKit.
      {"src/drive/CMakeLists.txt", 6, "PkgConfig::WEBVIEW", "only shell may link GTK or WebKit"},
      {"src/drive/CMakeLists.txt", 7, "qv_server", "drive may link context, lib"},
      {"src/drive/CMakeLists.txt", 8, "qv_commands", "drive may link context, lib"},
      // An item of a list, and a library through its alias.
      {"src/lib/CMakeLists.txt", 4, "qv_server", "lib may link context"},
      {"src/lib/CMakeLists.txt", 5, "qv::shell", "lib may link context"},
      {"src/server/CMakeLists.txt", 2, "${PROJECT_SOURCE_DIR}/src/shell",
       "an include folder inside a folder of the source: a header is named from the source folder"},
      {"src/server/CMakeLists.txt", 2, "../server",
       "an include folder inside a folder of the source: a header is named from the source folder"},
      {"src/server/CMakeLists.txt", 3, "${EXTRA_LIBRARIES}", "a library the check cannot read: name it"},
      {"src/server/CMakeLists.txt", 3, "gtk-3", "only shell may link GTK or WebKit"},
      {"src/server/CMakeLists.txt", 4, "qv_missing", "qv_missing is not a target of the source"},
      {"src/widgets/CMakeLists.txt", 2, "qv_lib", "widgets has no place in the folder order"},
  };
  EXPECT_EQ(found->breaches, expected) << listed(found->breaches);
  // What the shell links from its included file counts as the shell's.
  EXPECT_TRUE(std::ranges::find(found->links, Link{"shell", "qv_server"}) != found->links.end());
}

class BrokenProject : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device device;
    // The process id and a random number keep test processes that run at the same time apart, so
    // that one's TearDown does not delete another's files.
    root = fs::temp_directory_path() / ("qv-link-rules-" + std::to_string(::getpid()) + "-" + std::to_string(device()));
    fs::create_directories(root / "src/lib");
    // The unnamed stream closes at the end of the statement, so the text is written out before
    // scan opens the file.
    std::ofstream(root / "CMakeLists.txt") << "add_subdirectory(src/lib)\n";
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(BrokenProject, AFileTheCheckCannotReadIsAFailureNotACleanScan) {
  std::ofstream(root / "src/lib/CMakeLists.txt") << "add_library(qv_lib STATIC a.cc)\n"
                                                    "target_link_libraries(qv_lib PUBLIC\n"
                                                    "  qv_shell\n";
  auto found = scan(root);
  ASSERT_FALSE(found.has_value());
  // The line given is 2, where the command opens, not 3, where the text ends.
  EXPECT_EQ(found.error(), "src/lib/CMakeLists.txt: line 2: target_link_libraries( is never closed");
}

TEST_F(BrokenProject, AFolderWithoutTheProjectsFilesIsAFailure) {
  // SetUp puts a CMakeLists.txt into root but none into src, so src taken as a project fails
  // scan's first check.
  auto found = scan(root / "src");
  ASSERT_FALSE(found.has_value());
  EXPECT_NE(found.error().find("CMakeLists.txt"), std::string::npos) << found.error();
  // With src gone, root still passes the CMakeLists.txt check and fails the next one, for the src
  // folder.
  fs::remove_all(root / "src");
  found = scan(root);
  ASSERT_FALSE(found.has_value());
  EXPECT_NE(found.error().find("src"), std::string::npos) << found.error();
}

}  // namespace
}  // namespace qv::link_rules
