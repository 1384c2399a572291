// Evidence files in the program: a firm-drive item shown from the case folder on this computer
// (and reported once when its file has changed), and a Quorvane item's file fetched from the
// service into the program's temporary folder.

#include <chrono>
#include <functional>
#include <thread>

#include "tests/e2e/service_session.h"

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A picture of one pixel; bytes after its trailer change the file but not what it shows.
constexpr unsigned char kPixelBytes[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00,
    0x00, 0x00, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c,
    0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00,
    0x3b,
};

// Builds the full detail record that put_evidence() lists. `on_drive` switches location and path
// together: a firm-drive item titled "Dock photo" gets the path "Evidence/Dock photo.gif",
// relative to the case folder, while a Quorvane item gets null. `sha256` is the fingerprint of the
// original contents, which a test may let differ from the file on disk. The byte size of 43 is the
// length of kPixelBytes.
Json evidence_item(const std::string& id, const std::string& code, const std::string& title, bool on_drive,
                   const std::string& sha256) {
  return {{"id", id},
          {"code", code},
          {"title", title},
          {"custodian", "Dana Harlow"},
          {"evidenceType", "PHOTOGRAPH"},
          {"privilege", "NON_PRIVILEGED"},
          {"confidentiality", "CONFIDENTIAL"},
          {"productionStatus", "REVIEWED"},
          {"significance", nullptr},
          {"mimeType", "image/gif"},
          {"byteSize", 43},
          {"pageCount", nullptr},
          {"dateCreated", "2024-07-20T00:00:00.000Z"},
          {"uploadedAt", "2024-10-28T15:00:00.000Z"},
          {"batesBegin", nullptr},
          {"batesEnd", nullptr},
          {"linkCounts", {{"facts", 0}, {"counts", 0}}},
          {"location", on_drive ? "FIRM_DRIVE" : "QUORVANE"},
          {"path", on_drive ? Json("Evidence/" + title + ".gif") : Json(nullptr)},
          {"version", "1"},
          {"description", nullptr},
          {"notes", nullptr},
          {"authenticationNote", nullptr},
          {"source", nullptr},
          {"dateReceived", nullptr},
          {"dateNote", nullptr},
          {"uploadedBy", "Avery Marsh"},
          {"originalFilename", title + ".gif"},
          {"sha256", sha256},
          {"integrityOk", true},
          {"ingestState", "DONE"},
          {"textAvailable", false},
          {"significanceNote", nullptr},
          {"flagged", nullptr},
          {"previewable", false},
          {"downloadable", true},
          {"links", {{"counts", Json::array()}, {"facts", Json::array()}, {"people", Json::array()}}},
          {"family", {{"parent", nullptr}, {"members", Json::array()}}},
          {"annotations", Json::array()}};
}

// Adds the two steps both tests share: opening an item through the list, and waiting for its
// picture.
class EvidenceFilesTest : public ServiceSessionTest {
 protected:
  // The length is given explicitly because the bytes contain zeros, at which a plain C string
  // would end.
  static inline const std::string kPixel{reinterpret_cast<const char*>(kPixelBytes), sizeof kPixelBytes};

  // Opens the item's tab from the Evidence list, as a double click on its row does.
  void open_item(const std::string& code) {
    // Goes to the Evidence tab first, so this works from whichever tab is in front, also after a
    // reload.
    program->click(program->find("//*[contains(@class,'tab-title')][normalize-space()='Evidence']"));
    // Matches a row by the exact text of an element inside it. dump() puts the code in double
    // quotes, which makes it an XPath string literal: "EX-201".
    std::string row = program->find("//*[@role='row'][.//*[normalize-space()=" + Json(code).dump() + "]]");
    ASSERT_FALSE(row.empty()) << "no row for " << code;
    program->double_click(row);
    // Waits until the opened item shows this very code. A failed ASSERT leaves only this function,
    // so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(program->eventually("return document.querySelector('.ev-item .ev-code')?.textContent === arguments[0];",
                                    Json::array({code})))
        << "the item " << code << " did not open: "
        << program->execute("return [...document.querySelectorAll('.tabstrip [role=tab], .view-state')]"
                            ".map((element) => element.textContent).join(' | ');");
  }

  // True once the shown item's picture has loaded from the program's own address.
  bool picture_shown(const std::string& selector) {
    // `complete` is also true for an image that failed to load, so the natural width of one pixel
    // is what proves it was decoded. The address must not begin with the service's origin, or the
    // page would have loaded the picture from there directly.
    return program->eventually(
        "const image = document.querySelector(arguments[0]);"
        "return !!image && image.complete && image.naturalWidth === 1 && !image.src.startsWith(arguments[1]);",
        Json::array({selector, service.origin()}), 15s);
  }
};

// The service is given no file for this item and would answer its download with 404, so the
// picture has to come from the folder.
TEST_F(EvidenceFilesTest, AFirmDriveItemOpensFromTheCaseFolderAndAChangedFileIsReportedOnce) {
  sign_in();
  const fs::path folder = program->home() / "Firm drive" / "Harlow";
  const fs::path file = folder / "Evidence" / "Dock photo.gif";
  // Written where the item's relative path leads from the case folder, with the contents its
  // fingerprint was taken from.
  write_file(file, kPixel);
  service.put_evidence(evidence_item("ev-1", "EX-201", "Dock photo", true, sha256_hex(kPixel)));
  // Records the case folder under the key "qv.drive.m-harlow" before the case is opened, so it is
  // already there when the case's pages load.
  program->execute("localStorage.setItem(arguments[0], arguments[1]);",
                   Json::array({"qv.drive." + DesktopService::kHarlow.id, folder.string()}));
  ASSERT_TRUE(open_case(DesktopService::kHarlow).has_value());

  ASSERT_NO_FATAL_FAILURE(open_item("EX-201"));
  EXPECT_TRUE(picture_shown(".drive-file img"));
  EXPECT_FALSE(program->execute("return document.querySelector('.drive-warning') !== null;").get<bool>());
  // The matching file must cause no report; otherwise the single report expected below could stem
  // from this first opening.
  EXPECT_TRUE(service.mismatches().empty());

  // Changed on disk and opened afresh: the warning shows and the service hears of it once.
  const std::string changed = kPixel + "edited";
  // The item's record keeps the fingerprint of the unedited bytes, so record and file now differ.
  write_file(file, changed);
  program->execute("location.reload();");
  // The tabs have to be back after the reload before open_item() can click one.
  ASSERT_TRUE(program->eventually("return document.querySelector('.tabstrip [role=tab]') !== null;", Json::array(), 15s));
  ASSERT_NO_FATAL_FAILURE(open_item("EX-201"));
  EXPECT_TRUE(program->eventually(
      "return document.querySelector('.drive-warning')?.textContent.startsWith(arguments[0]) === true;",
      Json::array({"Fingerprint doesn’t match the original added on"})));
  EXPECT_TRUE(picture_shown(".drive-file img"));
  // The report may reach the service later than the warning reaches the page, so its arrival is
  // waited for before the count is checked.
  ASSERT_TRUE(until([&] { return !service.mismatches().empty(); }));
  auto reports = service.mismatches();
  ASSERT_EQ(reports.size(), 1u);
  // The report names the item and carries the fingerprint of the file as found now, not the
  // recorded one.
  EXPECT_EQ(reports[0], Json({{"id", "ev-1"}, {"body", {{"found", sha256_hex(changed)}}}}));
}

// Nothing is written to a case folder here and the item's path is null, so the service's download
// route is the source of the bytes.
TEST_F(EvidenceFilesTest, AQuorvaneItemsFileComesThroughTheProgramsFetch) {
  sign_in();
  service.put_evidence(evidence_item("ev-2", "EX-202", "Bill of lading", false, sha256_hex(kPixel)), kPixel);
  ASSERT_TRUE(open_case(DesktopService::kHarlow).has_value());
  ASSERT_NO_FATAL_FAILURE(open_item("EX-202"));
  EXPECT_TRUE(picture_shown(".ev-image"));
  // The service counts a download only when it hands out the file, so this shows one authorized
  // inline fetch and no second one for the same view.
  EXPECT_EQ(service.downloads(), 1);
}

}  // namespace
}  // namespace qv::e2e
