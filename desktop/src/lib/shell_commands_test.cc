/*
 * Runs the command handlers as a page would call them, with JSON arguments, against a FakeApp, a
 * real AssetScope and a real temporary folder. The fixture wires these into Services and its call
 * helper builds the CommandCall. Window tests then look at the fake's windows, file tests read
 * back what is on disk, and the access test asks the scope directly.
 */
#include "lib/shell_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "context/asset_scope.h"
#include "lib/testing/fake_app.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// services refers to app and scope, so both must be declared before it.
struct Fixture : ::testing::Test {
  testing::FakeApp app;
  AssetScope scope{{}};
  Services services{app, scope, nullptr};
  // The process id keeps test processes running at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("qv-shell-test-" + std::to_string(::getpid()));

  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }

  Answer call(CommandHandler handler, std::string_view name, Json args) {
    // Kept as a named local so that it lives through the whole handler call, whether or not Args
    // refers back to it.
    Payload payload = std::move(args);
    return handler(services, CommandCall{Args(name, payload), "main"});
  }

  static std::string read(const fs::path& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(Fixture, OpenCaseOpensTheEncodedAddressAndHidesMainEvenWhenAlreadyOpen) {
  ASSERT_TRUE(app.create_window({.label = "main"}).has_value());
  auto answer = call(&open_case, "open_case", {{"matterId", "Müller & Co"}, {"title", "Müller"}});
  ASSERT_TRUE(answer.has_value());
  // The label drops the umlaut, the spaces and the ampersand, while the address keeps the whole id
  // in encoded form: the umlaut as its two UTF-8 bytes, a space as a plus.
  EXPECT_EQ(app.windows["case-MllerCo"].definition.url, "index.html?view=case&matter=M%C3%BCller+%26+Co");
  EXPECT_FALSE(app.windows["main"].visible);

  // Main is shown again so that the second hide can be observed.
  app.show_window("main");
  // This id reduces to the same label, so the existing window is focused and keeps its first
  // title.
  ASSERT_TRUE(call(&open_case, "open_case", {{"matterId", "Mller/Co"}, {"title", "Other"}}).has_value());
  EXPECT_EQ(app.windows["case-MllerCo"].definition.title, "Müller");
  EXPECT_FALSE(app.windows["main"].visible);
}

TEST_F(Fixture, OpenCaseFailureLeavesMainAlone) {
  ASSERT_TRUE(app.create_window({.label = "main"}).has_value());
  app.fail_next_create = true;
  auto answer = call(&open_case, "open_case", {{"matterId", "m"}, {"title", "t"}});
  ASSERT_FALSE(answer.has_value());
  // A window failure arrives as plain text, unlike the file errors, which are objects with a code.
  EXPECT_TRUE(answer.error().is_string());
  EXPECT_TRUE(app.windows["main"].visible);
}

TEST_F(Fixture, PrefsWindowIsReplacedWithTheNewAddress) {
  ASSERT_TRUE(call(&open_prefs, "open_prefs", {{"pane", "general"}}).has_value());
  ASSERT_TRUE(call(&open_prefs, "open_prefs", {{"pane", "ai"}, {"matterId", "m 1"}}).has_value());
  // One window after two requests shows that the first was replaced.
  EXPECT_EQ(app.windows.size(), 1u);
  EXPECT_EQ(app.windows["prefs"].definition.url, "index.html?view=prefs&pane=ai&matter=m+1");
  EXPECT_EQ(prefs_address(std::nullopt, std::nullopt), "index.html?view=prefs");
  // A present but empty pane is not the same as none.
  EXPECT_EQ(prefs_address(std::string(), std::nullopt), "index.html?view=prefs&pane=");
  ASSERT_TRUE(call(&open_prefs, "open_prefs", {{"pane", nullptr}, {"matterId", nullptr}}).has_value());
  EXPECT_EQ(app.windows["prefs"].definition.url, "index.html?view=prefs");
}

TEST_F(Fixture, SaveFilesWriteExactlyTheBytes) {
  fs::path text_file = folder / "note.txt";
  ASSERT_TRUE(call(&save_text_file, "save_text_file", {{"dest", text_file.string()}, {"text", "Zoë\n"}}).has_value());
  EXPECT_EQ(read(text_file), "Zo\xC3\xAB\n");
  // One byte over the earlier five shows that the old content is cut off.
  ASSERT_TRUE(call(&save_text_file, "save_text_file", {{"dest", text_file.string()}, {"text", "a"}}).has_value());
  EXPECT_EQ(read(text_file), "a");

  fs::path bytes_file = folder / "raw.bin";
  ASSERT_TRUE(call(&save_bytes_file, "save_bytes_file", {{"dest", bytes_file.string()}, {"bytes", {0, 255, 10}}})
                  .has_value());
  // The length is given because the data starts with a zero byte, which would otherwise end the
  // string at once.
  EXPECT_EQ(read(bytes_file), std::string("\x00\xff\n", 3));
}

TEST_F(Fixture, SaveIntoAMissingFolderFailsWithFileAndWritesNothing) {
  fs::path dest = folder / "missing" / "note.txt";
  auto answer = call(&save_text_file, "save_text_file", {{"dest", dest.string()}, {"text", "x"}});
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error()["code"], "file");
  EXPECT_EQ(answer.error()["status"], 0);
  // 2 is ENOENT, the number for a missing file or folder.
  EXPECT_NE(answer.error()["message"].get<std::string>().find("(os error 2)"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "missing"));

  // 256 does not fit in a byte, so reading the arguments fails before the destination is opened.
  auto bad = call(&save_bytes_file, "save_bytes_file", {{"dest", (folder / "b").string()}, {"bytes", {1, 256}}});
  ASSERT_FALSE(bad.has_value());
  EXPECT_TRUE(bad.error().is_string());
  EXPECT_FALSE(fs::exists(folder / "b"));
}

TEST_F(Fixture, DriveAllowAdmitsAFolderAndRefusesAFile) {
  fs::path file = folder / "plain.txt";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // command looks at it.
  std::ofstream(file) << "x";
  auto refused = call(&drive_allow, "drive_allow", {{"root", file.string()}});
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().dump(), R"({"code":"offline","message":"The case folder isn't reachable.","status":0})");

  fs::path inside = folder / "a" / "b.pdf";
  EXPECT_FALSE(scope.is_allowed(inside));
  ASSERT_TRUE(call(&drive_allow, "drive_allow", {{"root", folder.string()}}).has_value());
  // Nothing was created at this path, so the scope judges by location and not by existence.
  EXPECT_TRUE(scope.is_allowed(inside));
  EXPECT_TRUE(scope.is_allowed(folder));
  EXPECT_FALSE(scope.is_allowed(folder.parent_path() / "other" / "x"));
}

}  // namespace
}  // namespace qv
