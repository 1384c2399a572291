/*
 * Checks the naming functions with tables of names and expected results, and place_under_free_name
 * on real folders. The tables turn on one sum: the stem gets what is left of 255 bytes after the
 * number and the extension. The placing tests put a finished temporary in a folder, ask for a name
 * that is taken or too long, then look at the answer and at what lies in the folder.
 */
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

// The extension starts at the last dot, so "archive.tar.gz" has the stem "archive.tar". A dot at
// the very start begins no extension (".env" is all stem), while one at the end is an extension by
// itself.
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

// std::string(n, c) repeats a single byte; the characters repeated here take several.
std::string times(int n, std::string_view piece) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

// With " (2)" and ".pdf" the stem may keep 255 - 4 - 4 = 247 bytes, with " (10)" 246. Where a
// character would straddle that limit it is dropped whole: "ab" and 81 euro signs are 245 bytes,
// and an 82nd would make 248. The four-byte characters fill 247 exactly for n = 2 (3 + 61 * 4),
// but for n = 10 one more has to go, leaving 243.
TEST(NumberedName, ShortensTheStemOfALongNameAtACharacterBoundary) {
  const std::string euro = "\xE2\x82\xAC";
  struct Case {
    std::string name;
    std::uint64_t n;
    std::string numbered;
  } cases[] = {
      {std::string(251, 'a') + ".pdf", 2, std::string(247, 'a') + " (2).pdf"},
      {std::string(251, 'a') + ".pdf", 10, std::string(246, 'a') + " (10).pdf"},
      {std::string(250, 'a') + ".pdf", 2, std::string(247, 'a') + " (2).pdf"},
      {std::string(247, 'a') + ".pdf", 2, std::string(247, 'a') + " (2).pdf"},  // fits as it is
      {std::string(255, 'a'), 123456, std::string(246, 'a') + " (123456)"},
      {"." + std::string(254, 'e'), 2, "." + std::string(250, 'e') + " (2)"},  // all stem
      {"ab" + times(83, euro) + ".pdf", 2, "ab" + times(81, euro) + " (2).pdf"},
      {"abc" + times(62, "\xF0\x9F\x98\x80") + ".pdf", 2, "abc" + times(61, "\xF0\x9F\x98\x80") + " (2).pdf"},
      {"abc" + times(62, "\xF0\x9F\x98\x80") + ".pdf", 10, "abc" + times(60, "\xF0\x9F\x98\x80") + " (10).pdf"},
      // The extension is kept whole, however long.
      {std::string(54, 'a') + "." + std::string(200, 'x'), 2, std::string(50, 'a') + " (2)." + std::string(200, 'x')},
  };
  for (const auto& c : cases) {
    std::string numbered = numbered_name(c.name, c.n);
    EXPECT_EQ(numbered, c.numbered) << c.name.size() << " bytes, n = " << c.n;
    // This holds because each extension here leaves room for the number; the longest, 201 bytes,
    // still leaves the stem 50.
    EXPECT_LE(numbered.size(), kLongestName);
  }
}

// Without a number, ".pdf" leaves 251 bytes for the stem: 83 characters of three bytes make 249,
// and an 84th would pass the limit.
TEST(FittedName, ShortensOnlyANameThatIsTooLong) {
  const std::string replacement = "\xEF\xBF\xBD";
  struct Case {
    std::string name;
    std::string fitted;
  } cases[] = {
      {"report.pdf", "report.pdf"},
      {std::string(251, 'a') + ".pdf", std::string(251, 'a') + ".pdf"},
      {std::string(252, 'a') + ".pdf", std::string(251, 'a') + ".pdf"},
      {times(120, replacement) + ".pdf", times(83, replacement) + ".pdf"},
      {std::string(300, 'a'), std::string(255, 'a')},
  };
  for (const auto& c : cases) EXPECT_EQ(fitted_name(c.name), c.fitted) << c.name.size() << " bytes";
}

// Every way of placing takes the first free name, passes over files and links already there
// (a dangling link included) and replaces none of them.
TEST(PlaceUnderFreeName, EachWayReplacesNothing) {
  // Each way is passed as the starting one, since the later ones are otherwise reached only when a
  // file system refuses those before. The folders are made anew each round, so every round meets
  // the same three taken names.
  for (Placing placing : {Placing::rename_no_replace, Placing::link, Placing::claim}) {
    SCOPED_TRACE(static_cast<int>(placing));
    TestFolder outside, folder;
    auto precious = outside.write("precious.pdf", "keep me");
    folder.write("report.pdf", "old");
    fs::create_symlink(precious, folder / "report (2).pdf");
    fs::create_symlink(outside / "nowhere.pdf", folder / "report (3).pdf");
    folder.write(".qv-0000000000000000.partial", "the copy");
    // An O_PATH descriptor is enough, as the folder serves only as the base for names.
    UniqueFd dir(::open(folder.path().c_str(), O_PATH | O_DIRECTORY));

    auto placed = place_under_free_name(dir.get(), ".qv-0000000000000000.partial", "report.pdf", placing);
    ASSERT_TRUE(placed.has_value());
    // The names for n = 1, 2 and 3 each answer EEXIST, the dangling link too, as a link occupies
    // its name whatever it points to.
    EXPECT_EQ(*placed, "report (4).pdf");
    EXPECT_EQ(read_file(folder / "report (4).pdf"), "the copy");
    EXPECT_FALSE(fs::exists(folder / ".qv-0000000000000000.partial"));
    EXPECT_EQ(read_file(folder / "report.pdf"), "old");
    EXPECT_EQ(read_file(precious), "keep me");
    // Creating through the dangling link would have made this file; O_EXCL keeps the claim from
    // following it.
    EXPECT_FALSE(fs::exists(outside / "nowhere.pdf"));
  }
}

TEST(PlaceUnderFreeName, AFailureIsTheSystemsAndLeavesTheTemporary) {
  TestFolder folder;
  folder.write(".qv-0000000000000000.partial", "the copy");
  UniqueFd dir(::open(folder.path().c_str(), O_PATH | O_DIRECTORY));
  // The first name is tried as given, without shortening, so 256 bytes reach the system.
  // ENAMETOOLONG is neither a taken name nor a refused way of placing, so the search ends before
  // the temporary is touched.
  auto placed = place_under_free_name(dir.get(), ".qv-0000000000000000.partial", std::string(256, 'n'));
  ASSERT_FALSE(placed.has_value());
  EXPECT_EQ(placed.error().error_number, ENAMETOOLONG);
  EXPECT_EQ(read_file(folder / ".qv-0000000000000000.partial"), "the copy");
}

// An extension so long that no number fits beside it ends the search with the system's
// refusal rather than trying number after number.
TEST(PlaceUnderFreeName, ANameWithNoRoomForANumberFailsOnce) {
  TestFolder folder;
  // The name is 255 bytes and its extension 254. After the first EEXIST the stem is cut to
  // nothing, yet " (2)" and the extension still make 258 bytes.
  std::string name = "a." + std::string(253, 'x');
  folder.write(name, "taken");
  folder.write(".qv-0000000000000000.partial", "the copy");
  UniqueFd dir(::open(folder.path().c_str(), O_PATH | O_DIRECTORY));
  auto placed = place_under_free_name(dir.get(), ".qv-0000000000000000.partial", name);
  ASSERT_FALSE(placed.has_value());
  EXPECT_EQ(placed.error().error_number, ENAMETOOLONG);
}

}  // namespace
}  // namespace qv
