/*
 * Runs the update self-test against an HTTP server on the loopback interface and checks the line
 * it writes, the exit status and the installed file. The first two tests cover the formatting of
 * the result and the reading of the variable, and need no server. The fixture serves a build and a
 * manifest, and names a file of its own as the install target, so that most of its tests can call
 * update_self_test directly and look at the results when it returns. The last test starts the
 * self-test through the environment as a task, and so waits for the exit through WatchedApp.
 */
#include "updater/self_test.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <future>

#include "lib/testing/fake_app.h"
#include "lib/unique_fd.h"
#include "updater/testing/test_support.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using updater::testing::MinisignKeyPair;
using updater::testing::TempDir;
using updater::testing::UpdateServer;

// Tells the test when the self-test asked to exit.
class WatchedApp : public testing::FakeApp {
 public:
  void exit(int status) override {
    // The base class records the status first, so it is in place when the waiting test wakes.
    FakeApp::exit(status);
    exited.set_value(status);
  }
  // Can be fulfilled once: a second exit() on the same object would throw from set_value.
  std::promise<int> exited;
};

TEST(UpdateResultLine, IsTheOutcomesDebugFormOnOneLine) {
  struct Case {
    UpdateOutcome outcome;
    std::string line;
  };
  const std::vector<Case> cases = {
      {std::string("no update"), "Ok(\"no update\")\n"},
      {std::string("installed 0.2.0"), "Ok(\"installed 0.2.0\")\n"},
      {std::unexpected(std::string("check: bad \"v1\"")), "Err(\"check: bad \\\"v1\\\"\")\n"},
      {std::unexpected(std::string("a\\b")), "Err(\"a\\\\b\")\n"},
      {std::unexpected(std::string("one\ntwo\r\tthree")), "Err(\"one\\ntwo\\r\\tthree\")\n"},
      {std::unexpected(std::string("\x01\x1b\x7f")), "Err(\"\\u{1}\\u{1b}\\u{7f}\")\n"},
      {std::unexpected(std::string("next\xc2\x85line")), "Err(\"next\\u{85}line\")\n"},
      {std::unexpected(std::string("caf\xc3\xa9 'ok' \xe2\x80\xa6")), "Err(\"caf\xc3\xa9 'ok' \xe2\x80\xa6\")\n"},
      {std::unexpected(std::string("bad \xff byte")), "Err(\"bad \xef\xbf\xbd byte\")\n"},
      {std::unexpected(std::string()), "Err(\"\")\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(update_result_line(c.outcome), c.line);
}

TEST(UpdateSelfTestVariable, AnyUtf8ValueStartsTheTestAndNamesTheFile) {
  EXPECT_EQ(self_test_result_path(nullptr), std::nullopt);
  EXPECT_EQ(self_test_result_path("result\xff.txt"), std::nullopt);
  EXPECT_EQ(self_test_result_path("\xc0\xaf"), std::nullopt);  // an overlong "/"
  // An empty value counts as set: the self-test runs and ends the program although no file can be
  // opened at that path.
  EXPECT_EQ(self_test_result_path(""), "");
  EXPECT_EQ(self_test_result_path("out/r\xc3\xa9sultat.txt"), "out/r\xc3\xa9sultat.txt");
}

class UpdateSelfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(keys.ok()) << "minisign could not make a key pair";
    fs::create_directories(served);
    testing_write(served / "Quorvane-0.2.0.AppImage", "new build");
    testing_write(installed, "old build");
    ::chmod(installed.c_str(), 0755);
    // The key goes in as the base64 of the key file, the form in which the configuration carries
    // it.
    settings = UpdaterSettings{{server.endpoint()}, keys.public_key_base64(), "passive"};
  }

  static void testing_write(const fs::path& path, const std::string& text) { updater::testing::write_text(path, text); }

  // Runs the self-test to its end and returns the result file's content.
  std::string run(const UpdaterSettings& with) {
    // Runs in one test share this path, so a shorter line must fully replace a longer one left by
    // an earlier run.
    fs::path result = dir.path() / "result.txt";
    testing::FakeApp app;
    // Naming the target keeps the test program itself from being replaced. The call returns only
    // after the line is written and exit was asked for.
    update_self_test(app, result.string(), with, "0.1.29", updater::InstallOptions{installed});
    EXPECT_EQ(app.exit_status, 0);
    return updater::testing::read_text(result);
  }

  // The order of these members matters: the paths are built from dir and the server from served.
  // Destruction runs in reverse, so the server's thread has ended before the folder is removed.
  TempDir dir;
  MinisignKeyPair keys;
  fs::path served = dir.path() / "served";
  fs::path installed = dir.path() / "Quorvane.AppImage";
  UpdateServer server{served};
  UpdaterSettings settings;
};

TEST_F(UpdateSelfTest, WritesEachOutcomeAndExitsWithStatusZero) {
  const std::string good = keys.sign(served / "Quorvane-0.2.0.AppImage");
  // The version equals the running one, so the missing platform entry is not reached and is no
  // error.
  server.set_manifest(R"({"version": "0.1.29", "platforms": {}})");
  EXPECT_EQ(run(settings), "Ok(\"no update\")\n");

  // The signature is a good one, so the checks before the download pass and the 404 is what ends
  // the attempt.
  server.set_manifest(updater::testing::manifest_json("0.2.0", server.file_url("missing"), good));
  EXPECT_EQ(run(settings), "Err(\"install: " + server.file_url("missing") + " answered with HTTP status 404\")\n");
  EXPECT_EQ(updater::testing::read_text(installed), "old build");

  // The key is read before any endpoint is asked, hence the "updater: " prefix rather than "check:
  // ".
  UpdaterSettings no_key = settings;
  no_key.pubkey = "";
  EXPECT_TRUE(run(no_key).starts_with("Err(\"updater: the update key is unreadable: ")) << run(no_key);

  server.set_manifest("{\"version\": \"0.3\\\"x\", \"platforms\": {}}");
  // The manifest error puts plain quotes around the version 0.3"x; the result line then escapes
  // all three.
  EXPECT_EQ(run(settings),
            "Err(\"check: the update manifest's version \\\"0.3\\\"x\\\" is not a semantic version\")\n");

  // Comes last because it replaces the installed file, which the failing download above must have
  // left as "old build".
  server.set_manifest(updater::testing::manifest_json("0.2.0", server.file_url("Quorvane-0.2.0.AppImage"), good));
  EXPECT_EQ(run(settings), "Ok(\"installed 0.2.0\")\n");
  EXPECT_EQ(updater::testing::read_text(installed), "new build");
}

TEST_F(UpdateSelfTest, AResultFileThatCannotBeWrittenStillEndsInExit) {
  server.set_manifest(R"({"version": "0.1.29", "platforms": {}})");
  // Opening fails for each path: an empty one, one in a folder that does not exist, and a folder
  // itself.
  for (std::string path :
       {std::string(), (dir.path() / "no-such-folder" / "result.txt").string(), dir.path().string()}) {
    testing::FakeApp app;
    update_self_test(app, path, settings, "0.1.29", updater::InstallOptions{installed});
    EXPECT_EQ(app.exit_status, 0) << path;
  }
  EXPECT_FALSE(fs::exists(dir.path() / "no-such-folder"));
}

TEST_F(UpdateSelfTest, AFifoAtTheResultPathNeitherHoldsTheExitBackNorGetsTheLine) {
  server.set_manifest(R"({"version": "0.1.29", "platforms": {}})");
  fs::path fifo = dir.path() / "result.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    // No reader: a blocking open would wait for one for ever.
    testing::FakeApp app;
    // A non-blocking open for writing fails at once on a FIFO without a reader.
    update_self_test(app, fifo.string(), settings, "0.1.29", updater::InstallOptions{installed});
    EXPECT_EQ(app.exit_status, 0);
  }
  // A reader there: the FIFO still is not a result file.
  UniqueFd reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  ASSERT_TRUE(reader.valid());
  testing::FakeApp app;
  // With a reader the open succeeds, so here it is the check for a regular file that stops the
  // write.
  update_self_test(app, fifo.string(), settings, "0.1.29", updater::InstallOptions{installed});
  EXPECT_EQ(app.exit_status, 0);
  char byte = 0;
  // Zero means no writer is left and -1 that nothing is there to read; only 1 would mean that the
  // line had arrived.
  EXPECT_LE(::read(reader.get(), &byte, 1), 0);
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(UpdateSelfTest, StartsAsATaskWhenTheVariableIsSetAndFollowsTheLoopbackEndpoint) {
  // Must not be newer than 0.1.29: a self-test started this way gets no install target, so an
  // update would go to the running test program.
  server.set_manifest(R"({"version": "0.1.0", "platforms": {}})");
  fs::path result = dir.path() / "started.txt";
  ::setenv(kUpdateSelfTestVariable, result.c_str(), 1);
  ::setenv(updater::kEndpointOverrideVariable, server.endpoint().c_str(), 1);
  // The configured endpoint is never asked: the variable points at the local server.
  UpdaterSettings configured{{"https://updates.test/desktop/latest.json"}, keys.public_key_base64(), "passive"};
  static WatchedApp app;  // the task may still be returning when the test ends
  // Taken before the task starts, so the exit cannot be missed.
  std::future<int> exited = app.exited.get_future();
  maybe_start_update_self_test(app, configured, "0.1.29");
  // The line is written before exit is called, so the file is complete once this returns.
  EXPECT_EQ(exited.get(), 0);
  EXPECT_EQ(updater::testing::read_text(result), "Ok(\"no update\")\n");
  ::unsetenv(kUpdateSelfTestVariable);
  ::unsetenv(updater::kEndpointOverrideVariable);
}

}  // namespace
}  // namespace qv
