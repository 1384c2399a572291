/*
 * Tests the include check on two trees: the real source, which must come out without a breach, and
 * a fixture tree of planted breaches, which must give exactly the expected list. Two more tests
 * look at the folder order table itself: that it names each folder directly under the source, and
 * that it holds no cycle. scan returns either a Scan or an error text, so each test asserts which
 * one it got before looking inside.
 */
#include "tests/unit/include_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv::include_rules {
namespace {

// One breach per line, and an empty text for none. The expectations stream it, so it is built only
// when one fails.
std::string listed(const std::vector<Breach>& breaches) {
  std::string text;
  for (const Breach& breach : breaches) text += describe(breach) + "\n";
  return text;
}

TEST(IncludeRules, EveryFolderOfTheSourceKeepsToTheFolderOrder) {
  auto found = scan(QV_SOURCE_ROOT);
  ASSERT_TRUE(found.has_value()) << found.error();
  // The scan read the tree itself, not an empty or a wrong folder.
  for (std::string_view file : {"main.cc", "app/startup.cc", "lib/app_handle.h", "context/configuration_text.cc.in"}) {
    EXPECT_TRUE(std::ranges::find(found->files, file) != found->files.end()) << file;
  }
  EXPECT_TRUE(found->breaches.empty()) << listed(found->breaches);
}

TEST(IncludeRules, EveryFolderInTheTreeHasItsPlaceInTheOrder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(QV_SOURCE_ROOT, error)) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(allowed_folders().contains(entry.path().filename().string())) << entry.path();
  }
  // A folder that cannot be opened yields an end iterator, and the loop above runs zero times.
  // Without this line the test would then pass having looked at nothing.
  EXPECT_FALSE(error) << error.message();
}

TEST(IncludeRules, TheOrderRunsOneWay) {
  // No folder reaches itself again through the folders it may include.
  const auto& table = allowed_folders();
  for (const auto& [folder, below] : table) {
    // The walk starts from what the folder may include, not from the folder itself, so finding the
    // folder in `reached` afterwards proves a cycle. If a may include b and b may include a, the
    // walk from a reaches b, then a, and fails.
    std::vector<std::string> reached;
    std::vector<std::string> pending = below;
    while (!pending.empty()) {
      std::string next = pending.back();
      pending.pop_back();
      ASSERT_TRUE(table.contains(next)) << folder << " may include " << next << ", which is not in the order";
      // Two paths may lead to the same folder, and a cycle leads back to it without end: this skip
      // lets the loop finish.
      if (std::ranges::find(reached, next) != reached.end()) continue;
      reached.push_back(next);
      const auto& further = table.find(next)->second;
      pending.insert(pending.end(), further.begin(), further.end());
    }
    EXPECT_TRUE(std::ranges::find(reached, folder) == reached.end()) << folder << " reaches itself";
  }
}

TEST(IncludeRules, ThePlantedBreachesAreCaughtAndNothingElse) {
  auto found = scan(std::filesystem::path(QV_FIXTURE_ROOT) / "src");
  ASSERT_TRUE(found.has_value()) << found.error();
  const std::vector<Breach> expected = {
      {"context/window.cc", 1, "gtk/gtk.h", "only shell includes GTK or WebKit headers"},
      {"context/window.cc", 2, "lib/app_handle.h", "context may include nothing"},
      // Angle brackets reach the same headers: src/ is on the include path, and so is the
      // project folder above it.
      {"drive/angle.cc", 2, "shell/menu_bar.h", "drive may include context, lib"},
      {"drive/angle.cc", 3, "src/shell/menu_bar.h", "drive may include context, lib"},
      {"drive/angle.cc", 5, "gtk/gtk.h", "only shell includes GTK or WebKit headers"},
      {"drive/angle.cc", 7, "QV_PLATFORM_HEADER",
       "an include through a macro, which the check cannot follow: name the header"},
      {"drive/angle.cc", 9, "tests/helper.h", "a file of the project outside the source folder"},
      {"drive/scanner.hpp", 3, "server/http_client.h", "drive may include context, lib"},
      {"drive/sibling.cc", 4, "server/http_client.h", "drive may include context, lib"},
      {"lib/vendored.h", 4, "vendor/thing.h", "vendor is not a folder of the source"},
      {"lib/window_rules.cc", 6, "server/service_access.h", "lib may include context"},
      {"lib/window_rules.cc", 7, "shell/application.h", "lib may include context"},
      {"main.cc", 2, "shell/application.h", "(top) may include app"},
      {"server/climbs.cc", 1, "server/../shell/menu_bar.h",
       "an include names its file from the source folder, never by climbing out of one"},
      {"server/climbs.cc", 2, "../shell/menu_bar.h",
       "an include names its file from the source folder, never by climbing out of one"},
      {"widgets/button.cc", 1, "lib/utf8.h", "widgets has no place in the folder order"},
  };
  // Compares whole vectors, so a missed breach, an extra one or a changed order fails alike.
  EXPECT_EQ(found->breaches, expected) << listed(found->breaches);
  // A header beside the file, named from there, is the folder's own; a text file is not read.
  EXPECT_TRUE(std::ranges::find(found->files, "drive/testing/fake_folder.h") != found->files.end());
  EXPECT_TRUE(std::ranges::find(found->files, "server/notes.txt") == found->files.end());
}

TEST(IncludeRules, AMissingFolderIsAFailureNotACleanScan) {
  auto found = scan(std::filesystem::path(QV_FIXTURE_ROOT) / "src" / "no-such-folder");
  ASSERT_FALSE(found.has_value());
  EXPECT_NE(found.error().find("no-such-folder"), std::string::npos);
}

}  // namespace
}  // namespace qv::include_rules
