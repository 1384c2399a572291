/*
 * Drives the case-folder commands through dispatch_command, as a page would, and compares their
 * answers and the resulting files with fixed expectations. The Drive fixture builds the services
 * around a fake app, a recording opener and a test folder. Its call helper blocks until the answer
 * arrives and notes which thread delivered it. Refusals are compared as whole serialized error
 * records, so a changed code or wording fails the tests.
 */
#include "drive/commands.h"
#include "lib/written_record.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "context/asset_scope.h"
#include "drive/test_folder.h"
#include "lib/dispatcher.h"
#include "lib/opener.h"
#include "lib/testing/fake_app.h"

using namespace std::string_literals;

namespace qv {
namespace {

using testing::read_file;
using testing::TestFolder;

class RecordingOpener : public Opener {
 public:
  std::expected<void, std::string> open_uri(std::string_view) override { return {}; }
  std::expected<void, std::string> reveal(const std::filesystem::path& path) override {
    // Recorded before the failure is considered, so a reveal that is made to fail still counts as
    // an attempt.
    revealed.push_back(path);
    if (failure) return std::unexpected(*failure);
    return {};
  }
  std::vector<std::filesystem::path> revealed;
  std::optional<std::string> failure;
};

struct Drive : ::testing::Test {
  qv::testing::FakeApp app;
  AssetScope scope{{}};
  RecordingOpener opener;
  // Services is given the opener's address and is built from app and scope, so it must stay
  // declared after all three: members are constructed in declaration order.
  Services services{app, scope, nullptr, &opener};
  TestFolder cases;

  // Through the dispatcher, as a page's call arrives; waits for the one answer.
  Answer call(std::string command, Json args) {
    // The callback may run on another thread; shared ownership keeps the promise alive for as long
    // as the callback holds it.
    auto answered = std::make_shared<std::promise<std::pair<Answer, std::thread::id>>>();
    auto future = answered->get_future();
    bool handled = dispatch_command(services, Invocation{std::move(command), std::move(args), "case-m1",
                                                         [answered](Answer a) {
                                                           answered->set_value({std::move(a), std::this_thread::get_id()});
                                                         }});
    EXPECT_TRUE(handled);
    auto [answer, thread] = future.get();
    // Describes the latest call only, so a test must look at it before calling again.
    answered_here = thread == std::this_thread::get_id();
    return answer;
  }

  // A success turns into the text "no error", so a comparison with an expected record fails
  // readably instead of reading an error that is not there.
  Json error_of(const Answer& answer) { return answer.has_value() ? Json("no error") : answer.error(); }

  bool answered_here = false;
};

Json record(const ApiError& error) { return serialize_api_error(error); }

TEST_F(Drive, PathAnswersExistingFilesOnly) {
  auto file = cases.write("Evidence/a.pdf", "a");
  std::filesystem::create_symlink(file, cases / "link.pdf");
  // The backslash in the argument is taken as a separator: the answer equals the path written with
  // a slash.
  EXPECT_EQ(call("drive_path", {{"root", cases.str()}, {"relativePath", "Evidence\\a.pdf"}}).value(), file.string());
  EXPECT_TRUE(answered_here);
  // A link that stays inside is answered under its own name, not under the name of its target.
  EXPECT_EQ(call("drive_path", {{"root", cases.str()}, {"relativePath", "link.pdf"}}).value(),
            (cases / "link.pdf").string());
  // A folder, the case folder itself and an absent name all count as no file.
  for (std::string_view relative : {"Evidence", "", "missing.pdf"}) {
    EXPECT_EQ(error_of(call("drive_path", {{"root", cases.str()}, {"relativePath", relative}})),
              record(errors::file_missing()))
        << relative;
  }
  EXPECT_EQ(error_of(call("drive_path", {{"root", cases.str()}, {"relativePath", "../x.pdf"}})),
            record(errors::case_path_refused()));
}

TEST_F(Drive, RevealShowsTheFolderThatHoldsThePath) {
  cases.write("Evidence/a.pdf", "a");
  for (std::string_view relative : {"Evidence/a.pdf", "Evidence/gone.pdf", "Evidence", ""}) {
    EXPECT_TRUE(call("drive_reveal", {{"root", cases.str()}, {"relativePath", relative}}).has_value()) << relative;
  }
  // Must be an assertion that stops the test, since the next lines index four entries.
  ASSERT_EQ(opener.revealed.size(), 4u);
  EXPECT_EQ(opener.revealed[0], cases / "Evidence");
  EXPECT_EQ(opener.revealed[1], cases / "Evidence");
  EXPECT_EQ(opener.revealed[2], cases / "Evidence");
  // Joining an empty name leaves a trailing slash on the path, so the expected value is built the
  // same way before both are normalized.
  EXPECT_EQ(opener.revealed[3].lexically_normal(), (cases.path() / "").lexically_normal());

  opener.failure = "no file manager answered";
  EXPECT_EQ(error_of(call("drive_reveal", {{"root", cases.str()}, {"relativePath", "Evidence"}})),
            record(api_error(0, "drive", "no file manager answered")));
}

TEST_F(Drive, PathArgumentsWithANulByteOrARelativeRootAreRefused) {
  cases.write("a.txt", "a");
  // The s suffix matters: as a plain C string the literal would end at its NUL byte and the root
  // would be unchanged.
  std::string nul_root = cases.str() + "\0/elsewhere"s;
  struct Case {
    std::string command;
    Json args;
  } cases_[] = {
      {"drive_read", {{"root", cases.str()}, {"relativePath", "a.txt\0.json"s}}},
      {"drive_write", {{"root", cases.str()}, {"relativePath", "a.json\0../../x"s}, {"text", "t"}}},
      {"drive_fingerprint", {{"root", nul_root}, {"relativePath", "a.txt"}}},
      {"drive_text", {{"root", "relative/folder"}, {"relativePath", "a.txt"}}},
      {"drive_path", {{"root", ""}, {"relativePath", "a.txt"}}},
      {"drive_reveal", {{"root", "."}, {"relativePath", "a.txt"}}},
      {"drive_status", {{"root", nul_root}}},
      {"drive_status", {{"root", "cases"}}},
      {"drive_add", {{"root", cases.str()}, {"subfolder", "Evidence"}, {"file", (cases / "a.txt\0.pdf").string() + "\0"s}}},
      {"drive_add", {{"root", cases.str()}, {"subfolder", "Ev\0idence"s}, {"file", (cases / "a.txt").string()}}},
      {"drive_add", {{"root", "m1"}, {"subfolder", "Evidence"}, {"file", (cases / "a.txt").string()}}},
  };
  // Bad roots, relative paths, subfolders and source files must all give the same record,
  // whichever command receives them.
  for (auto& c : cases_) EXPECT_EQ(error_of(call(c.command, c.args)), record(errors::case_path_refused())) << c.command;
  EXPECT_TRUE(opener.revealed.empty());
}

TEST_F(Drive, WriteThenReadAndFingerprint) {
  // The Composer folder does not exist beforehand, so success shows that the write creates missing
  // parents.
  auto written = call("drive_write", {{"root", cases.str()}, {"relativePath", "Composer/d1.json"}, {"text", "{\"a\":1}"}});
  ASSERT_TRUE(written.has_value()) << written.error().dump();
  EXPECT_TRUE(written->is_null());
  // The write is answered from a different thread than the caller's, unlike drive_path.
  EXPECT_FALSE(answered_here);
  EXPECT_EQ(call("drive_read", {{"root", cases.str()}, {"relativePath", "Composer/d1.json"}}).value(), "{\"a\":1}");
  EXPECT_TRUE(call("drive_read", {{"root", cases.str()}, {"relativePath", "Composer/none.json"}}).value().is_null());
  // The digest covers exactly the seven bytes of {"a":1}, so a line feed or byte order mark added
  // by the write would show here.
  EXPECT_EQ(call("drive_fingerprint", {{"root", cases.str()}, {"relativePath", "Composer/d1.json"}}).value(),
            "015abd7f5cc57a2dd94b7590f04ad8084273905ee33ec5cebeae62276a97f862");
  EXPECT_EQ(error_of(call("drive_fingerprint", {{"root", cases.str()}, {"relativePath", "gone.pdf"}})),
            record(errors::file_missing()));
  // Fingerprinting a folder has its own error, whereas drive_path reports a folder as missing.
  EXPECT_EQ(error_of(call("drive_fingerprint", {{"root", cases.str()}, {"relativePath", "Composer"}})),
            record(errors::not_a_file()));
}

TEST_F(Drive, WriteRefusesAPathThatNamesTheFolderItself) {
  for (std::string_view relative : {"", ".", "./"}) {
    EXPECT_EQ(error_of(call("drive_write", {{"root", cases.str()}, {"relativePath", relative}, {"text", "x"}})),
              record(errors::case_path_refused()))
        << relative;
  }
  // A temporary for the folder itself would land in the parent, as the folder's name plus
  // ".partial" or as a bare ".partial"; neither may be left there.
  EXPECT_FALSE(std::filesystem::exists(cases.path().parent_path() / (cases.path().filename().string() + ".partial")));
  EXPECT_FALSE(std::filesystem::exists(cases.path().parent_path() / ".partial"));
}

TEST_F(Drive, TextOfPlainAndOtherKinds) {
  cases.write("Notes/a.txt", "caf\xE9");
  // The lone byte E9 is not valid UTF-8 and comes back as the replacement character, EF BF BD.
  EXPECT_EQ(call("drive_text", {{"root", cases.str()}, {"relativePath", "Notes/a.txt"}}).value(), "caf\xEF\xBF\xBD");
  // No scan.tiff was written, yet the answer is empty text and not an error.
  EXPECT_EQ(call("drive_text", {{"root", cases.str()}, {"relativePath", "scan.tiff"}}).value(), "");
  EXPECT_EQ(error_of(call("drive_text", {{"root", cases.str()}, {"relativePath", "/etc/passwd"}})),
            record(errors::case_path_refused()));
}

TEST_F(Drive, StatusAndAddAnswerTheirRecords) {
  cases.write("a.txt", "12345");
  // One file of five bytes, "12345", gives files 1 and bytes 5.
  EXPECT_EQ(page_value(call("drive_status", {{"root", cases.str()}}).value()),
            (Json{{"online", true}, {"writable", true}, {"files", 1}, {"bytes", 5}}));
  // A missing folder is a successful answer with everything false or zero.
  EXPECT_EQ(page_value(call("drive_status", {{"root", (cases / "gone").string()}}).value()),
            (Json{{"online", false}, {"writable", false}, {"files", 0}, {"bytes", 0}}));

  TestFolder outside;
  auto source = outside.write("report.pdf", "%PDF");
  auto answer = call("drive_add", {{"root", cases.str()}, {"subfolder", "Evidence"}, {"file", source.string()}});
  ASSERT_TRUE(answer.has_value()) << answer.error().dump();
  Json added = page_value(*answer);
  EXPECT_EQ(added["relativePath"], "Evidence/report.pdf");
  // The source lies in another folder, so it is copied in: inPlace is false and the size is the
  // four bytes of "%PDF".
  EXPECT_EQ(added["inPlace"], false);
  EXPECT_EQ(added["size"], 4);
  EXPECT_EQ(read_file(cases / "Evidence/report.pdf"), "%PDF");
}

}  // namespace
}  // namespace qv
