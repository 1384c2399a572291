// The records the program writes for a page reach it with their members in declared order.

#include <filesystem>
#include <fstream>

#include "tests/e2e/harness.h"

namespace qv::e2e {
namespace {

using WireOrderTest = ProgramTest;

// Each call names a command and its arguments; the reply is judged by its member names alone, so
// values may differ from run to run.
TEST_F(WireOrderTest, TheCaseFolderRecordsKeepTheirDeclaredOrder) {
  const std::filesystem::path folder = program->home() / "Firm drive" / "Harlow";
  const std::filesystem::path source = program->home() / "Downloads" / "note.txt";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(source.parent_path());
  // The stream is a temporary that closes at the end of this statement, so the note is on disk
  // before drive_add is given its path.
  std::ofstream(source) << "a note";
  // Object.keys gives string names in the order the members were added, so the comparison is
  // sensitive to order. A refused call yields an object with "failed" instead of a list, which
  // shows the error in the mismatch.
  const std::string members =
      "const done = arguments[arguments.length - 1];"
      "window.__QUORVANE_INTERNALS__.invoke(arguments[0], arguments[1])"
      "  .then((value) => done(Object.keys(value)), (error) => done({failed: error}));";
  EXPECT_EQ(program->execute_async(members, Json::array({"drive_status", {{"root", folder.string()}}})),
            Json({"online", "writable", "files", "bytes"}));
  EXPECT_EQ(program->execute_async(members, Json::array({"drive_add", {{"root", folder.string()},
                                                                        {"subfolder", "Evidence"},
                                                                        {"file", source.string()}}})),
            Json({"relativePath", "filename", "size", "sha256", "inPlace"}));
}

}  // namespace
}  // namespace qv::e2e
