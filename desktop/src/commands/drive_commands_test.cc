/*
 * Sends the drive commands through the dispatcher, as a page would, and compares both the answers
 * and what is left on disk. The Drive fixture holds a temporary case folder, a fake application
 * and an opener that records instead of opening a file manager; its call method blocks until the
 * reply arrives, so a test may look at the disk straight after it. Errors are compared in their
 * serialized form, the one a page receives. Tests that need files from elsewhere make a second
 * temporary folder.
 */
#include "drive/commands.h"
#include "lib/written_record.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "commands/dispatcher.h"
#include "context/asset_scope.h"
#include "drive/sha256_file.h"
#include "drive/test_folder.h"
#include "lib/opener.h"
#include "lib/testing/fake_app.h"

using namespace std::string_literals;

namespace qv {
namespace {

using testing::read_file;
using testing::TestFolder;

// Stands in for the desktop's file manager. A path is recorded before the failure is looked at, so
// a failing reveal still shows up in `revealed`.
class RecordingOpener : public Opener {
 public:
  std::expected<void, std::string> open_uri(std::string_view) override { return {}; }
  std::expected<void, std::string> reveal(const std::filesystem::path& path) override {
    revealed.push_back(path);
    if (failure) return std::unexpected(*failure);
    return {};
  }
  std::vector<std::filesystem::path> revealed;
  // While set, each reveal returns this text as its error.
  std::optional<std::string> failure;
};

// `services` takes the application, scope and opener declared above it, so it has to come after
// them.
struct Drive : ::testing::Test {
  qv::testing::FakeApp app;
  AssetScope scope{{}};
  RecordingOpener opener;
  Services services{app, scope, nullptr, &opener};
  TestFolder cases;

  // Through the dispatcher, as a page's call arrives; waits for the one answer.
  Answer call(std::string command, Json args) {
    // Shared because the dispatcher copies the reply for a task command, and a promise cannot be
    // copied. The thread is noted inside the reply, where the answer is given.
    auto answered = std::make_shared<std::promise<std::pair<Answer, std::thread::id>>>();
    auto future = answered->get_future();
    bool handled = dispatch_command(services, Invocation{std::move(command), std::move(args), "case-m1",
                                                         [answered](Answer a) {
                                                           answered->set_value({std::move(a), std::this_thread::get_id()});
                                                         }});
    // The command must be one in the table: an unknown name gets no reply, and the wait below
    // would not end.
    EXPECT_TRUE(handled);
    auto [answer, thread] = future.get();
    // True after a quick command and false after one that ran on a task; the next call overwrites
    // it.
    answered_here = thread == std::this_thread::get_id();
    return answer;
  }

  // A success becomes a text that matches no error record, so a comparison fails with a readable
  // message instead of reading an error that is not there.
  Json error_of(const Answer& answer) { return answer.has_value() ? Json("no error") : answer.error(); }

  bool answered_here = false;
};

Json record(const ApiError& error) { return serialize_api_error(error); }

TEST_F(Drive, PathAnswersExistingFilesOnly) {
  auto file = cases.write("Evidence/a.pdf", "a");
  std::filesystem::create_symlink(file, cases / "link.pdf");
  // The backslash counts as a separator, so this names Evidence/a.pdf and the answer has the
  // slash.
  EXPECT_EQ(call("drive_path", {{"root", cases.str()}, {"relativePath", "Evidence\\a.pdf"}}).value(), file.string());
  EXPECT_TRUE(answered_here);
  // The answer is the path of the link itself, not that of its target.
  EXPECT_EQ(call("drive_path", {{"root", cases.str()}, {"relativePath", "link.pdf"}}).value(),
            (cases / "link.pdf").string());
  // A folder, the case folder itself and a missing name all give the same error, because the
  // command answers for files alone.
  for (std::string_view relative : {"Evidence", "", "missing.pdf"}) {
    EXPECT_EQ(error_of(call("drive_path", {{"root", cases.str()}, {"relativePath", relative}})),
              record(errors::file_missing()))
        << relative;
  }
  // A path that climbs out of the folder gets the refusal, not the missing-file error.
  EXPECT_EQ(error_of(call("drive_path", {{"root", cases.str()}, {"relativePath", "../x.pdf"}})),
            record(errors::case_path_refused()));
}

TEST_F(Drive, RevealShowsTheFolderThatHoldsThePath) {
  cases.write("Evidence/a.pdf", "a");
  // A file gives its parent, even when the file is gone; a folder gives itself, and the empty path
  // gives the case folder.
  for (std::string_view relative : {"Evidence/a.pdf", "Evidence/gone.pdf", "Evidence", ""}) {
    EXPECT_TRUE(call("drive_reveal", {{"root", cases.str()}, {"relativePath", relative}}).has_value()) << relative;
  }
  ASSERT_EQ(opener.revealed.size(), 4u);
  EXPECT_EQ(opener.revealed[0], cases / "Evidence");
  EXPECT_EQ(opener.revealed[1], cases / "Evidence");
  EXPECT_EQ(opener.revealed[2], cases / "Evidence");
  // Joining an empty path leaves a trailing slash, and normalising keeps it. Path comparison tells
  // "x/" from "x", so the revealed path must end in a slash too.
  EXPECT_EQ(opener.revealed[3].lexically_normal(), (cases.path() / "").lexically_normal());

  // The opener's own text has to reach the page, under status 0 and the kind "drive".
  opener.failure = "no file manager answered";
  EXPECT_EQ(error_of(call("drive_reveal", {{"root", cases.str()}, {"relativePath", "Evidence"}})),
            record(api_error(0, "drive", "no file manager answered")));
}

TEST_F(Drive, PathArgumentsWithANulByteOrARelativeRootAreRefused) {
  cases.write("a.txt", "a");
  // The s suffix keeps the bytes after the NUL, where a plain literal would end. System calls stop
  // at a NUL, so without a check such a root would quietly act on the real case folder.
  std::string nul_root = cases.str() + "\0/elsewhere"s;
  // Each row has one bad argument among good ones, and a.txt exists, so a missing file cannot be
  // the cause of the error. In the first drive_add row the path join reads its literal as a C
  // string and stops at a.txt; the appended "\0"s supplies the NUL.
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
  for (auto& c : cases_) EXPECT_EQ(error_of(call(c.command, c.args)), record(errors::case_path_refused())) << c.command;
  // The drive_reveal row must have been refused before the opener was asked.
  EXPECT_TRUE(opener.revealed.empty());
}

TEST_F(Drive, WriteThenReadAndFingerprint) {
  // Composer does not exist yet, so the write has to create it.
  auto written = call("drive_write", {{"root", cases.str()}, {"relativePath", "Composer/d1.json"}, {"text", "{\"a\":1}"}});
  ASSERT_TRUE(written.has_value()) << written.error().dump();
  EXPECT_TRUE(written->is_null());
  EXPECT_FALSE(answered_here);
  EXPECT_EQ(call("drive_read", {{"root", cases.str()}, {"relativePath", "Composer/d1.json"}}).value(), "{\"a\":1}");
  // A missing file reads as null, a success, while the fingerprint below treats it as an error.
  EXPECT_TRUE(call("drive_read", {{"root", cases.str()}, {"relativePath", "Composer/none.json"}}).value().is_null());
  // The SHA-256 of the seven bytes written above, in lower-case hex.
  EXPECT_EQ(call("drive_fingerprint", {{"root", cases.str()}, {"relativePath", "Composer/d1.json"}}).value(),
            "015abd7f5cc57a2dd94b7590f04ad8084273905ee33ec5cebeae62276a97f862");
  EXPECT_EQ(error_of(call("drive_fingerprint", {{"root", cases.str()}, {"relativePath", "gone.pdf"}})),
            record(errors::file_missing()));
  EXPECT_EQ(error_of(call("drive_fingerprint", {{"root", cases.str()}, {"relativePath", "Composer"}})),
            record(errors::not_a_file()));
}

TEST_F(Drive, WriteRefusesAPathThatNamesTheFolderItself) {
  // Three spellings of the case folder itself, which leave no file name to write to.
  for (std::string_view relative : {"", ".", "./"}) {
    EXPECT_EQ(error_of(call("drive_write", {{"root", cases.str()}, {"relativePath", relative}, {"text", "x"}})),
              record(errors::case_path_refused()))
        << relative;
  }
  // Neither name may turn up beside the case folder: the refusal has to come before any temporary
  // file is made.
  EXPECT_FALSE(std::filesystem::exists(cases.path().parent_path() / (cases.path().filename().string() + ".partial")));
  EXPECT_FALSE(std::filesystem::exists(cases.path().parent_path() / ".partial"));
}

TEST_F(Drive, TextOfPlainAndOtherKinds) {
  // A lone E9 byte is not valid UTF-8, so the text comes back with U+FFFD, the bytes EF BF BD, in
  // its place.
  cases.write("Notes/a.txt", "caf\xE9");
  EXPECT_EQ(call("drive_text", {{"root", cases.str()}, {"relativePath", "Notes/a.txt"}}).value(), "caf\xEF\xBF\xBD");
  // No scan.tiff was written, yet the answer is an empty text and not a missing-file error.
  EXPECT_EQ(call("drive_text", {{"root", cases.str()}, {"relativePath", "scan.tiff"}}).value(), "");
  EXPECT_EQ(error_of(call("drive_text", {{"root", cases.str()}, {"relativePath", "/etc/passwd"}})),
            record(errors::case_path_refused()));
}

TEST_F(Drive, StatusAndAddAnswerTheirRecords) {
  cases.write("a.txt", "12345");
  EXPECT_EQ(page_value(call("drive_status", {{"root", cases.str()}}).value()),
            (Json{{"online", true}, {"writable", true}, {"files", 1}, {"bytes", 5}}));
  // A root that is absolute but absent is answered as offline with zero counts; a relative root,
  // by contrast, is an error.
  EXPECT_EQ(page_value(call("drive_status", {{"root", (cases / "gone").string()}}).value()),
            (Json{{"online", false}, {"writable", false}, {"files", 0}, {"bytes", 0}}));

  TestFolder outside;
  auto source = outside.write("report.pdf", "%PDF");
  auto answer = call("drive_add", {{"root", cases.str()}, {"subfolder", "Evidence"}, {"file", source.string()}});
  ASSERT_TRUE(answer.has_value()) << answer.error().dump();
  Json added = page_value(*answer);
  EXPECT_EQ(added["relativePath"], "Evidence/report.pdf");
  EXPECT_EQ(added["inPlace"], false);
  // The four bytes of "%PDF".
  EXPECT_EQ(added["size"], 4);
  EXPECT_EQ(read_file(cases / "Evidence/report.pdf"), "%PDF");
}

// A case folder may lie on a synced or shared drive where someone else can plant a link. Every
// command follows a link that stays inside the folder and refuses one that leaves it.
TEST_F(Drive, ALinkThatStaysInsideWorksAndOneThatLeavesIsRefused) {
  namespace fs = std::filesystem;
  TestFolder outside;
  outside.write("victim.json", "outside");
  auto secret = outside.write("secret.txt", "secret");
  auto source = outside.write("in/report.pdf", "%PDF");
  auto inside = cases.write("Real/a.txt", "inside");
  fs::create_directory_symlink(outside.path(), cases / "Composer");
  // A relative link that climbs out by "..", which works because both temporary folders have the
  // same parent. Composer above leaves by an absolute path, so both forms are covered.
  fs::create_directory_symlink(fs::path("..") / outside.path().filename(), cases / "Away");
  fs::create_directory_symlink("Real", cases / "Inside");
  fs::create_directory_symlink(cases / "Real", cases / "Absolute");
  // A link's relative target starts from the folder that holds the link, so Real/Up leads back to
  // Real. Absolute/Up/Up/a.txt is therefore Real/a.txt, and a walk that followed links here would
  // go round in a loop.
  fs::create_directory_symlink("../Real", cases / "Real/Up");
  fs::create_symlink(secret, cases / "secret.txt");
  fs::create_symlink("Real/a.txt", cases / "a.txt");

  Json refused = record(errors::case_path_refused());
  auto at = [&](std::string relative) { return Json{{"root", cases.str()}, {"relativePath", relative}}; };
  auto writing = [&](std::string relative) {
    return Json{{"root", cases.str()}, {"relativePath", relative}, {"text", "planted"}};
  };
  auto adding = [&](std::string subfolder) {
    return Json{{"root", cases.str()}, {"subfolder", subfolder}, {"file", source.string()}};
  };
  // `expected` holds either the error record or the value, and nullptr stands for a success that
  // answers null. Composer/missing.json is refused although nothing is there, so the answer does
  // not tell whether a file outside exists; Inside/missing.json reads as null like any missing
  // file. The rows run in order on the same folders, and the checks after the loop rely on what
  // they wrote.
  struct Case {
    std::string command;
    Json args;
    Json expected;
  } table[] = {
      {"drive_write", writing("Composer/victim.json"), refused},
      {"drive_write", writing("Away/victim.json"), refused},
      {"drive_write", writing("Composer/new/d.json"), refused},
      {"drive_read", at("Composer/victim.json"), refused},
      {"drive_read", at("Composer/missing.json"), refused},
      {"drive_read", at("secret.txt"), refused},
      {"drive_text", at("Away/victim.json"), refused},
      {"drive_text", at("secret.txt"), refused},
      {"drive_fingerprint", at("Composer/victim.json"), refused},
      {"drive_path", at("Composer/victim.json"), refused},
      {"drive_path", at("secret.txt"), refused},
      {"drive_reveal", at("Composer/victim.json"), refused},
      {"drive_reveal", at("Composer"), refused},
      {"drive_add", adding("Composer"), refused},
      {"drive_add", adding("Away/Evidence"), refused},

      {"drive_write", writing("Inside/d.json"), nullptr},
      {"drive_write", writing("Absolute/new/e.json"), nullptr},
      {"drive_read", at("Inside/a.txt"), "inside"},
      {"drive_read", at("Absolute/Up/Up/a.txt"), "inside"},
      {"drive_read", at("a.txt"), "inside"},
      {"drive_read", at("Inside/missing.json"), nullptr},
      {"drive_text", at("Inside/a.txt"), "inside"},
      {"drive_fingerprint", at("a.txt"), sha256_file_hex(inside).value()},
      {"drive_path", at("Inside/a.txt"), (cases / "Inside/a.txt").string()},
      {"drive_reveal", at("Inside/a.txt"), nullptr},
      {"drive_reveal", at("Inside"), nullptr},
  };
  for (const auto& c : table) {
    Answer answer = call(c.command, c.args);
    EXPECT_EQ(answer.has_value() ? page_value(*answer) : answer.error(), c.expected) << c.command << " " << c.args.dump();
  }
  // Kept out of the table because its answer is a record with several fields. The path keeps the
  // link's name, Inside, while the file itself lands in Real.
  auto added = call("drive_add", adding("Inside"));
  ASSERT_TRUE(added.has_value()) << added.error().dump();
  EXPECT_EQ(page_value(*added)["relativePath"], "Inside/report.pdf");

  EXPECT_EQ(read_file(outside / "victim.json"), "outside");
  // A refused write or add must not leave behind the folders it would have needed.
  EXPECT_FALSE(fs::exists(outside / "new"));
  EXPECT_FALSE(fs::exists(outside / "Evidence"));
  EXPECT_FALSE(fs::exists(outside / "report.pdf"));
  EXPECT_EQ(read_file(cases / "Real/d.json"), "planted");
  EXPECT_EQ(read_file(cases / "Real/new/e.json"), "planted");
  EXPECT_EQ(read_file(cases / "Real/report.pdf"), "%PDF");
  // Two entries, from the rows for Inside/a.txt and Inside; the refused reveals added none. The
  // paths keep the link's name.
  EXPECT_EQ(opener.revealed, (std::vector<fs::path>{cases / "Inside", cases / "Inside"}));

  // The status counts each link as one file of its own size and walks none of them.
  std::uint64_t files = 0, bytes = 0;
  // The iterator does not descend into linked folders by default. is_directory follows a link, so
  // the is_symlink test is needed to count a linked folder as one entry.
  for (const auto& entry : fs::recursive_directory_iterator(cases.path())) {
    if (entry.is_directory() && !entry.is_symlink()) continue;
    files += 1;
    // A link's size is the length of its target text: the link a.txt counts 10 bytes for
    // "Real/a.txt", not the 6 of "inside".
    bytes += entry.is_symlink() ? fs::read_symlink(entry.path()).string().size() : entry.file_size();
  }
  EXPECT_EQ(page_value(call("drive_status", {{"root", cases.str()}}).value()),
            (Json{{"online", true}, {"writable", true}, {"files", files}, {"bytes", bytes}}));
}

TEST_F(Drive, NamesAsLongAsTheSystemAllowsAreWrittenAndAdded) {
  // 250 characters and ".json" make 255 bytes, the usual limit for one name on Linux. Nothing can
  // be appended to such a name, so a temporary file beside it would need a shorter one.
  std::string draft = std::string(250, 'd') + ".json";
  ASSERT_EQ(draft.size(), 255u);
  auto written = call("drive_write", {{"root", cases.str()}, {"relativePath", "Composer/" + draft}, {"text", "{}"}});
  ASSERT_TRUE(written.has_value()) << written.error().dump();
  EXPECT_EQ(read_file(cases / "Composer" / draft), "{}");
  // The draft must be the sole entry, with no temporary file left next to it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cases / "Composer"), {}), 1);

  TestFolder outside;
  std::string evidence = std::string(251, 'e') + ".pdf";
  auto source = outside.write(evidence, "%PDF");
  auto added = call("drive_add", {{"root", cases.str()}, {"subfolder", "Evidence"}, {"file", source.string()}});
  ASSERT_TRUE(added.has_value()) << added.error().dump();
  EXPECT_EQ(page_value(*added)["filename"], evidence);
  EXPECT_EQ(read_file(cases / "Evidence" / evidence), "%PDF");
}

// A name that the path guard would split or refuse is changed in the copy, so every command
// reaches the file by the path the add answered.
TEST_F(Drive, AnAddedFilesPathReachesItThroughEveryCommand) {
  TestFolder outside;
  struct Case {
    std::string subfolder;
    std::string source;
    std::string relative_path;
  } table[] = {
      {"Evidence", "a\\b.pdf", "Evidence/a_b.pdf"},
      {"Evidence", "\\lead.pdf", "Evidence/_lead.pdf"},
      {"Evidence", "trail\\", "Evidence/trail_"},
      {"Evidence", "..\\up\\..\\x.pdf", "Evidence/.._up_.._x.pdf"},
      {"Evidence", "C:memo.pdf", "Evidence/C_memo.pdf"},
      {"", "C:memo.pdf", "C_memo.pdf"},
      {"", "\\\\server\\share.pdf", "__server_share.pdf"},
      {"", "a:b.pdf", "a_b.pdf"},
      {"", "1:2 notes.txt", "1:2 notes.txt"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.source);
    // On Linux a backslash or colon is an ordinary character in a file name, so these sources can
    // really exist.
    auto source = outside.write("from/" + c.source, "contents of " + c.source);
    auto answer = call("drive_add", {{"root", cases.str()}, {"subfolder", c.subfolder}, {"file", source.string()}});
    ASSERT_TRUE(answer.has_value()) << answer.error().dump();
    Json added = page_value(*answer);
    EXPECT_EQ(added["relativePath"], c.relative_path);
    // The path goes back exactly as the add answered it, and three commands must reach the copy by
    // it.
    std::string relative = added["relativePath"];
    auto at = Json{{"root", cases.str()}, {"relativePath", relative}};
    EXPECT_EQ(call("drive_fingerprint", at).value(), sha256_file_hex(source).value());
    EXPECT_EQ(call("drive_read", at).value(), "contents of " + c.source);
    EXPECT_EQ(call("drive_path", at).value(), (cases / relative).string());
  }
}

// Copies of a file whose name is as long as the system allows: the number takes the place of
// the stem's last characters, whole characters only, and the extension stays.
TEST_F(Drive, NamesAsLongAsTheSystemAllowsHaveNumberedCopies) {
  auto times = [](int n, std::string_view character) {
    std::string out;
    for (int i = 0; i < n; ++i) out += character;
    return out;
  };
  auto euros = [&](int n) { return times(n, "\xE2\x82\xAC"); };      // three bytes each
  auto smiles = [&](int n) { return times(n, "\xF0\x9F\x98\x80"); };  // four bytes each
  struct Case {
    std::string name;
    std::string second;
    std::string tenth;
  } table[] = {
      {std::string(251, 'e') + ".pdf", std::string(247, 'e') + " (2).pdf", std::string(246, 'e') + " (10).pdf"},
      {"ab" + euros(83) + ".pdf", "ab" + euros(81) + " (2).pdf", "ab" + euros(81) + " (10).pdf"},
      {"ab" + smiles(62) + ".docx", "ab" + smiles(61) + " (2).docx", "ab" + smiles(60) + " (10).docx"},
  };
  TestFolder outside;
  for (const auto& c : table) {
    ASSERT_EQ(c.name.size(), 255u);
    SCOPED_TRACE(c.name.size());
    auto source = outside.write(c.name, "%PDF " + c.name);
    std::vector<std::string> filenames;
    // The first copy keeps its name and the second is numbered 2, so ten copies reach the point
    // where the number grows to two digits and the stem has to give up another byte.
    for (int copy = 1; copy <= 10; ++copy) {
      auto answer = call("drive_add", {{"root", cases.str()}, {"subfolder", "Evidence"}, {"file", source.string()}});
      ASSERT_TRUE(answer.has_value()) << copy << ": " << answer.error().dump();
      Json added = page_value(*answer);
      std::string filename = added["filename"];
      EXPECT_LE(filename.size(), 255u);
      // Reading by the answered path shows that the shortened name is the one on disk.
      EXPECT_EQ(call("drive_read", {{"root", cases.str()}, {"relativePath", added["relativePath"]}}).value(),
                "%PDF " + c.name);
      filenames.push_back(filename);
    }
    EXPECT_EQ(filenames[0], c.name);
    EXPECT_EQ(filenames[1], c.second);
    EXPECT_EQ(filenames[9], c.tenth);
  }
}

// An invalid byte in the source's name becomes a three-byte replacement character in the copy's
// name, which can then outgrow what the folder takes.
TEST_F(Drive, ANameThatGrowsInDecodingIsShortenedToFit) {
  TestFolder outside;
  // The source's name has 124 bytes, well within the limit; decoded, it would have 120 * 3 + 4 =
  // 364.
  auto source = outside.write(std::string(120, '\xE9') + ".pdf", "%PDF");
  std::string replacement = "\xEF\xBF\xBD";
  std::string fitted;
  // ".pdf" leaves 251 bytes for the stem: 83 replacement characters take 249, and an 84th would
  // make 252.
  for (int i = 0; i < 83; ++i) fitted += replacement;
  fitted += ".pdf";
  auto answer = call("drive_add", {{"root", cases.str()}, {"subfolder", "Evidence"}, {"file", source.string()}});
  ASSERT_TRUE(answer.has_value()) << answer.error().dump();
  EXPECT_EQ(page_value(*answer)["filename"], fitted);
  EXPECT_EQ(read_file(cases / "Evidence" / fitted), "%PDF");
}

}  // namespace
}  // namespace qv
