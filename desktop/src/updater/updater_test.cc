/*
 * Exercises the updater against a local server, from the manifest to the file on disk. The fixture
 * holds two key pairs, a folder of served files and an installed file, and its settings accept
 * only the first key. A test of an install sets the manifest, checks for an update and hands the
 * answer to download_and_install, then looks at the installed file, its mode and its folder. The
 * tests of the endpoint override and of the JSON forms use neither the server nor the keys.
 */
#include "updater/updater.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "updater/testing/test_support.h"

namespace qv::updater {
namespace {

namespace fs = std::filesystem;
using testing::MinisignKeyPair;
using testing::mode_of;
using testing::TempDir;
using testing::UpdateServer;
using Form = MinisignKeyPair::Form;

// Checks are made as this version, so a manifest with 0.2.0 offers an update. The versions in
// AnOlderOrEqualVersionIsNoUpdate are chosen around it.
constexpr std::string_view kRunning = "0.1.29";

// Changes one bit of the key id in a signature text and leaves the signature itself alone. The
// second line of a minisign signature decodes to two algorithm bytes, eight key id bytes and the
// signature, so index 3 is the second byte of the id. A text of fewer than two lines throws at
// lines.at(1).
std::string flip_key_id(const std::string& signature_text) {
  std::istringstream in(signature_text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string bytes = MinisignKeyPair::unbase64(lines.at(1));
  bytes[3] ^= 0x01;
  lines[1] = MinisignKeyPair::base64(bytes);
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

// Gives each test its own keys, folders and server. The installed file is a small script whose
// content and mode tell whether an install touched it.
class UpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a machine without a working
    // minisign reports this message and not a string of signature errors.
    ASSERT_TRUE(ours.ok() && theirs.ok()) << "minisign could not make a key pair";
    fs::create_directories(served);
    fs::create_directories(installed.parent_path());
    // expect_installed_untouched compares with this exact text and with mode 0755, so the two
    // places must change together.
    testing::write_text(installed, "#!/bin/sh\necho 0.1.29\n");
    ::chmod(installed.c_str(), 0755);
    // The installer is 300,005 bytes: a long run of one letter, then the version. The tampering
    // test overwrites a byte inside that run.
    testing::write_text(served / "Quorvane-0.2.0.AppImage", std::string(300'000, 'n') + "0.2.0");
    settings = UpdaterSettings{{server.endpoint()}, ours.public_key_base64(), "passive"};
  }

  // Checks against the server and installs what it offers into `installed`.
  std::expected<void, std::string> check_and_install(std::vector<DownloadProgress>* progress = nullptr) {
    // A failed check gets the prefix "check: ", so it cannot pass for a refusal by the install:
    // callers match the start of the message.
    auto checked = check_for_update(settings, kRunning);
    if (!checked) return std::unexpected("check: " + checked.error());
    if (!*checked) return std::unexpected(std::string("no update"));
    // The callback runs on this thread before the call returns, so capturing the local pointer by
    // reference is sound. With a null pointer the reports are dropped.
    return download_and_install(
        **checked,
        [&](const DownloadProgress& p) {
          if (progress) progress->push_back(p);
        },
        InstallOptions{installed});
  }

  // Looks at the folder as well as the file: the installer is downloaded next to its target, so a
  // partial download left behind would show up as a second entry.
  void expect_installed_untouched() {
    EXPECT_EQ(testing::read_text(installed), "#!/bin/sh\necho 0.1.29\n");
    EXPECT_EQ(mode_of(installed), 0755u);
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(installed.parent_path())) left.push_back(entry.path());
    EXPECT_EQ(left, std::vector<fs::path>{installed});
  }

  // Members are initialised in the order they are declared. The paths below are built from this
  // folder and the server takes the served path, so dir must stay first and server after served.
  // The server is gone before the folder object, as destruction runs in reverse.
  TempDir dir;
  MinisignKeyPair ours;
  MinisignKeyPair theirs;
  fs::path served = dir.path() / "served";
  fs::path installed = dir.path() / "opt" / "Quorvane.AppImage";
  UpdateServer server{served};
  UpdaterSettings settings;
};

// Installs the same file under three ways of writing its signature. Each pass must offer the
// update, replace the file, keep the mode and report its progress.
TEST_F(UpdaterTest, AGoodUpdateReplacesTheInstalledFile) {
  const fs::path file = served / "Quorvane-0.2.0.AppImage";
  struct Case {
    const char* name;
    std::string signature;
  };
  // Minisign signs a hash of the file in the prehashed form and the file's own bytes in the legacy
  // form. The third case wraps the whole signature text in base64 once more, which a manifest may
  // also carry.
  const std::vector<Case> cases = {
      {"prehashed", ours.sign(file)},
      {"legacy", ours.sign(file, Form::legacy)},
      {"prehashed, as base64", MinisignKeyPair::base64(ours.sign(file))},
  };
  for (const Case& c : cases) {
    // Starting each pass from "old" shows that this pass did the replacing, not an earlier one.
    // Mode 0750 differs from the 0755 of SetUp, so the later check proves that the new file takes
    // over the mode of the one it replaces.
    testing::write_text(installed, "old");
    ::chmod(installed.c_str(), 0750);
    server.set_manifest(testing::manifest_json("0.2.0", server.file_url("Quorvane-0.2.0.AppImage"), c.signature));
    auto checked = check_for_update(settings, kRunning);
    ASSERT_TRUE(checked.has_value()) << c.name << ": " << checked.error();
    ASSERT_TRUE(checked->has_value()) << c.name;
    // The test passes only version, address and signature; the notes and the date are those that
    // manifest_json fills in.
    EXPECT_EQ(check_answer_json(*checked), (Json{{"body", "Faster uploads."},
                                                 {"currentVersion", "0.1.29"},
                                                 {"date", "2025-06-01T09:30:00Z"},
                                                 {"version", "0.2.0"}}));

    std::vector<DownloadProgress> progress;
    auto installed_now = download_and_install(
        **checked, [&](const DownloadProgress& p) { progress.push_back(p); }, InstallOptions{installed});
    ASSERT_TRUE(installed_now.has_value()) << c.name << ": " << installed_now.error();
    EXPECT_EQ(testing::read_text(installed), testing::read_text(file)) << c.name;
    EXPECT_EQ(mode_of(installed), 0750u) << c.name;
    ASSERT_FALSE(progress.empty()) << c.name;
    EXPECT_EQ(progress.back().downloaded, fs::file_size(file)) << c.name;
    // An empty optional never equals a number, so this also requires that the total was known.
    EXPECT_EQ(progress.back().total, fs::file_size(file)) << c.name;
    // Strictly greater: a report that brings no new bytes would fail here.
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i].downloaded, progress[i - 1].downloaded);
  }
}

// Each case breaks one thing in an otherwise good update and expects its own message. The
// installed file is not reset between cases, because none of them may change it.
TEST_F(UpdaterTest, RefusedUpdatesLeaveTheInstalledFileUntouched) {
  const fs::path good = served / "Quorvane-0.2.0.AppImage";
  std::string content = testing::read_text(good);
  // The byte was an 'n' and the length stays the same, so the size gives nothing away and the
  // signature check has to catch the change.
  content[1000] = 'X';
  testing::write_text(served / "tampered.AppImage", content);
  const std::string signature = ours.sign(good);

  struct Case {
    const char* name;
    std::string url;
    std::string signature;
    std::string expected;
  };
  // The wording shows the stage. A tampered file carries the right key id and is refused only once
  // downloaded, hence "the downloaded update"; a foreign or altered key id is refused as "the
  // update", with no download needed. Only the start of each message is compared, so what follows
  // "made with key" may vary.
  const std::vector<Case> cases = {
      {"tampered file", server.file_url("tampered.AppImage"), signature,
       "the downloaded update was refused: the signature does not match the file"},
      {"signed by another key", server.file_url("Quorvane-0.2.0.AppImage"), theirs.sign(good),
       "the update was refused: the signature was made with key"},
      {"wrong key id", server.file_url("Quorvane-0.2.0.AppImage"), flip_key_id(signature),
       "the update was refused: the signature was made with key"},
      {"missing file", server.file_url("gone.AppImage"), signature,
       server.file_url("gone.AppImage") + " answered with HTTP status 404"},
      {"unreadable signature", server.file_url("Quorvane-0.2.0.AppImage"), "not a signature",
       "the update's signature is unreadable"},
      {"plain http to another host", "http://downloads.example/Quorvane.AppImage", signature,
       "the update's download address \"http://downloads.example/Quorvane.AppImage\" is not an https address"},
  };
  for (const Case& c : cases) {
    server.set_manifest(testing::manifest_json("0.2.0", c.url, c.signature));
    auto result = check_and_install();
    ASSERT_FALSE(result.has_value()) << c.name;
    EXPECT_TRUE(result.error().starts_with(c.expected)) << c.name << ": " << result.error();
    expect_installed_untouched();
  }
}

// The key id stands in the signature text from the manifest, so a foreign key can be recognised
// without the file. The order matters here, not just the refusal.
TEST_F(UpdaterTest, ASignatureByAnotherKeyIsRefusedBeforeDownloading) {
  const fs::path file = served / "Quorvane-0.2.0.AppImage";
  server.set_manifest(testing::manifest_json("0.2.0", server.file_url("Quorvane-0.2.0.AppImage"), theirs.sign(file)));
  auto checked = check_for_update(settings, kRunning);
  ASSERT_TRUE(checked.has_value() && checked->has_value());
  bool called = false;
  auto result = download_and_install(
      **checked, [&](const DownloadProgress&) { called = true; }, InstallOptions{installed});
  ASSERT_FALSE(result.has_value());
  EXPECT_TRUE(result.error().starts_with("the update was refused: the signature was made with key")) << result.error();
  // Not a byte came down.
  EXPECT_FALSE(called);
  // The callback alone would not prove this, as a download could begin and stop before its first
  // report. The server's own count settles it.
  EXPECT_EQ(server.downloads(), 0);
  expect_installed_untouched();
}

// The manifest is valid and signed with the accepted key, which leaves the target as the reason
// for each refusal.
TEST_F(UpdaterTest, TargetsThatCannotBeReplacedAreRefusedBeforeDownloading) {
  server.set_manifest(testing::manifest_json("0.2.0", server.file_url("Quorvane-0.2.0.AppImage"),
                                             ours.sign(served / "Quorvane-0.2.0.AppImage")));
  auto checked = check_for_update(settings, kRunning);
  ASSERT_TRUE(checked.has_value() && checked->has_value());
  struct Case {
    fs::path target;
    std::string expected;
  };
  // A folder, a path that does not exist, and a file whose folder takes no new entries: the
  // installer has to be written next to its target, so the last fails as well.
  const std::vector<Case> cases = {
      {dir.path(), "it is not a regular file"},
      {dir.path() / "missing", "No such file or directory"},
      {"/proc/version", "/proc/version\""},  // in a folder no one can add to
  };
  for (const Case& c : cases) {
    bool called = false;
    auto result = download_and_install(
        **checked, [&](const DownloadProgress&) { called = true; }, InstallOptions{c.target});
    ASSERT_FALSE(result.has_value()) << c.target;
    // The expected text is searched for anywhere in the message, not just at its start.
    EXPECT_NE(result.error().find(c.expected), std::string::npos) << c.target << ": " << result.error();
    EXPECT_FALSE(called) << c.target;
  }
}

TEST_F(UpdaterTest, AnOlderOrEqualVersionIsNoUpdate) {
  struct Case {
    const char* version;
    bool newer;
  };
  // Build metadata does not count, so 0.1.29+build.9 equals the running version, and 0.1.29-rc.1
  // comes before its release. 0.1.3 is older because 3 is less than 29 as a number, though it
  // sorts later as text. 0.1.30-alpha is newer because the patch number decides before the
  // pre-release is looked at.
  const Case cases[] = {{"0.1.29", false}, {"0.1.29+build.9", false}, {"0.1.29-rc.1", false}, {"0.1.3", false},
                        {"0.0.99", false}, {"0.1.30-alpha", true},    {"0.1.30", true},       {"1.0.0", true}};
  for (const Case& c : cases) {
    // The signature "sig" is unreadable, yet newer versions are still offered: the signature is
    // judged when installing, not when checking.
    server.set_manifest(testing::manifest_json(c.version, server.file_url("x"), "sig"));
    auto checked = check_for_update(settings, kRunning);
    ASSERT_TRUE(checked.has_value()) << c.version << ": " << checked.error();
    EXPECT_EQ(checked->has_value(), c.newer) << c.version;
    if (!c.newer) {
      EXPECT_EQ(check_answer_json(*checked), Json(nullptr));
    }
  }
  // An old release need not list this platform.
  server.set_manifest(R"({"version": "0.1.0", "platforms": {}})");
  // The same empty platform list is an error for a newer version, as FailedChecksSayWhy shows, so
  // the versions must be compared before an installer is looked up.
  auto old = check_for_update(settings, kRunning);
  ASSERT_TRUE(old.has_value()) << old.error();
  EXPECT_FALSE(old->has_value());
}

TEST_F(UpdaterTest, FailedChecksSayWhy) {
  struct Case {
    std::string manifest;
    int status;
    std::string expected;
  };
  // Messages are compared in full. The first case sends a valid JSON object with status 500, so
  // the status must be judged before the body.
  const std::vector<Case> cases = {
      {"{}", 500, server.endpoint() + " answered with HTTP status 500"},
      {"<html>", 200, "the update manifest is not a JSON object"},
      {R"({"version": "0.2.0", "platforms": {}})", 200,
       "the update manifest has no installer for " + std::string(kUpdatePlatform)},
  };
  for (const Case& c : cases) {
    server.set_manifest(c.manifest, c.status);
    auto checked = check_for_update(settings, kRunning);
    ASSERT_FALSE(checked.has_value()) << c.manifest;
    EXPECT_EQ(checked.error(), c.expected);
  }
  // A port that a server held a moment ago and has since given up, so that a connection to it is
  // refused.
  int closed_port = 0;
  {
    UpdateServer gone{served};
    // Searches from the end because the scheme has a colon too; the digits after the last one are
    // the port.
    closed_port = std::stoi(gone.base().substr(gone.base().rfind(':') + 1));
  }
  std::string unreachable = "http://127.0.0.1:" + std::to_string(closed_port) + "/desktop/latest.json";
  auto checked = check_for_update(UpdaterSettings{{unreachable}, ours.public_key_base64(), "passive"}, kRunning);
  ASSERT_FALSE(checked.has_value());
  // The reason that follows comes from the network layer, so only the start is fixed.
  EXPECT_TRUE(checked.error().starts_with("could not fetch " + unreachable + ": ")) << checked.error();

  // The next endpoint is asked when one fails.
  server.set_manifest(R"({"version": "0.1.29", "platforms": {}})");
  // The dead endpoint stands first, so an answer at all proves that the second was asked. "No
  // update" counts as that answer and does not carry the first failure along.
  auto second = check_for_update(UpdaterSettings{{unreachable, server.endpoint()}, ours.public_key_base64(), "passive"},
                                 kRunning);
  ASSERT_TRUE(second.has_value()) << second.error();
  EXPECT_FALSE(second->has_value());

  // Two numbers are not enough for a semantic version, and the running version is held to the same
  // rule as the manifest's.
  auto bad_running = check_for_update(settings, "0.1");
  ASSERT_FALSE(bad_running.has_value());
  EXPECT_EQ(bad_running.error(), "the running version \"0.1\" is not a semantic version");
}

TEST_F(UpdaterTest, SettingUpNeedsAnHttpsEndpointAndAMinisignKey) {
  EXPECT_TRUE(Updater::create(settings).has_value());
  struct Case {
    UpdaterSettings settings;
    std::string expected;
  };
  // An http address on another host and a text with no scheme get different messages. In the last
  // case the base64 wrapper is sound but the key line inside is far too short for a key.
  const std::vector<Case> cases = {
      {{{}, ours.public_key_base64(), "passive"}, "no update endpoint is configured"},
      {{{"http://updates.example/desktop/latest.json"}, ours.public_key_base64(), "passive"},
       "the update endpoint \"http://updates.example/desktop/latest.json\" is not an https address"},
      {{{"latest.json"}, ours.public_key_base64(), "passive"},
       "the update endpoint \"latest.json\" is not a web address"},
      {{{server.endpoint()}, "", "passive"}, "the update key is unreadable: "},
      {{{server.endpoint()}, MinisignKeyPair::base64("untrusted comment: x\nRWQ=\n"), "passive"},
       "the update key is unreadable: the key line is not a minisign key"},
  };
  for (const Case& c : cases) {
    auto updater = Updater::create(c.settings);
    ASSERT_FALSE(updater.has_value()) << c.expected;
    EXPECT_TRUE(updater.error().starts_with(c.expected)) << updater.error();
  }
}

TEST(UpdaterEndpointOverride, OnlyLoopbackAddressesAreHonoured) {
  // "key" is not a usable key; the override only carries it through, which the loop checks.
  const UpdaterSettings configured{{"https://updates.test/desktop/latest.json"}, "key", "passive"};
  struct Case {
    std::optional<std::string_view> value;
    std::string endpoint;
  };
  // 127.0.0.1.example.com starts like a loopback address but names another host, so the whole host
  // must be compared and not a prefix. The file and ftp cases show that the scheme must be http or
  // https even for a local address.
  const std::vector<Case> cases = {
      {std::nullopt, "https://updates.test/desktop/latest.json"},
      {"", "https://updates.test/desktop/latest.json"},
      {"http://127.0.0.1:8080/latest.json", "http://127.0.0.1:8080/latest.json"},
      {"https://localhost/latest.json", "https://localhost/latest.json"},
      {"http://[::1]:9/latest.json", "http://[::1]:9/latest.json"},
      {"http://127.0.0.1.example.com/latest.json", "https://updates.test/desktop/latest.json"},
      {"https://updates.example/latest.json", "https://updates.test/desktop/latest.json"},
      {"file:///tmp/latest.json", "https://updates.test/desktop/latest.json"},
      {"ftp://127.0.0.1/latest.json", "https://updates.test/desktop/latest.json"},
  };
  for (const Case& c : cases) {
    UpdaterSettings effective = with_endpoint_override(configured, c.value);
    // Compares the whole list: an accepted address replaces the configured endpoints and is not
    // added to them.
    EXPECT_EQ(effective.endpoints, std::vector<std::string>{c.endpoint}) << c.value.value_or("(unset)");
    EXPECT_EQ(effective.pubkey, "key");
  }
}

TEST(UpdaterJson, PageFormsOfAnUpdateAndOfProgress) {
  // The address, signature and key keep their defaults; the exact text below shows that they do
  // not reach the page.
  UpdateInfo update{.version = "0.2.0", .current_version = "0.1.29", .date = std::nullopt, .body = ""};
  // nlohmann::json keeps object keys sorted, so the dumped text has a fixed order and can be
  // compared as a string.
  EXPECT_EQ(update_json(update).dump(), R"({"body":"","currentVersion":"0.1.29","date":null,"version":"0.2.0"})");
  EXPECT_EQ(progress_json({100, std::nullopt}).dump(), R"({"downloaded":100,"total":null})");
  EXPECT_EQ(progress_json({100, 300}).dump(), R"({"downloaded":100,"total":300})");
}

}  // namespace
}  // namespace qv::updater
