// Reading in a pleading from a case window against the local service: the reading streams in
// pieces with pauses and the board fills as they arrive, a double-clicked "Add to Case" sends one
// apply with what Review shows ticked, and a read the service refuses shows its message.
#include <chrono>

#include "tests/e2e/read_in_routes.h"
#include "tests/e2e/service_session.h"

namespace qv::e2e {
namespace {

using namespace std::chrono_literals;

// The identifier by which the stored item, the read route and the checks on the read and apply
// requests agree; a change here moves them together.
const std::string kEvidenceId = "ev-9";
const std::string kCode = "EX-209";
const std::string kIngestionId = "ing-harlow";

// The record the service holds for the pleading. The tests lean on the code, which finds the
// option in the sheet and returns in the closing notice, and on the id, which is part of the
// read's path.
Json pleading_item() {
  return {{"id", kEvidenceId},
          {"code", kCode},
          {"title", "Verified Complaint"},
          {"custodian", nullptr},
          {"evidenceType", "PLEADING"},
          {"privilege", "NON_PRIVILEGED"},
          {"confidentiality", "PUBLIC"},
          {"productionStatus", "INGESTED"},
          {"significance", nullptr},
          {"mimeType", "application/pdf"},
          {"byteSize", 48213},
          {"pageCount", 12},
          {"dateCreated", "2024-09-16T00:00:00.000Z"},
          {"uploadedAt", "2024-10-28T15:00:00.000Z"},
          {"batesBegin", nullptr},
          {"batesEnd", nullptr},
          {"linkCounts", {{"facts", 0}, {"counts", 0}}},
          {"location", "QUORVANE"},
          {"path", nullptr},
          {"version", "1"},
          {"description", nullptr},
          {"notes", nullptr},
          {"authenticationNote", nullptr},
          {"source", nullptr},
          {"dateReceived", nullptr},
          {"dateNote", nullptr},
          {"uploadedBy", "Avery Marsh"},
          {"originalFilename", "Verified Complaint.pdf"},
          {"sha256", std::string(64, 'a')}};
}

class ReadInTest : public ServiceSessionTest {
 protected:
  // Opens the sheet from the application menu's event, as the menu sends it to every page, and
  // picks the pleading.
  void read_in() {
    program->focus_window();
    program->execute("window.__QUORVANE_INTERNALS__.invoke('plugin:event|emit', {event: 'menu', payload: 'file.read_in'});");
    // Dumping the code as JSON puts it in double quotes, which XPath takes as a string literal.
    // The option matches when some element inside it has the code as its whole text, so the title
    // beside it does not matter.
    std::string option = program->find("//*[@role='option'][.//*[normalize-space()=" + Json(kCode).dump() + "]]");
    // A fatal assertion leaves only this helper, not the test that called it, which is why the
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_FALSE(option.empty()) << program->execute("return document.body.innerText;");
    program->click(option);
  }
};

TEST_F(ReadInTest, TheBoardFillsAsTheStreamArrivesAndOneApplyCarriesTheReviewsPicks) {
  service.put_evidence(pleading_item());
  // The pause comes before each piece, so the page has time to draw between them and the observer
  // below can record the states on the way.
  route_read(service, DesktopService::kHarlow.id, kEvidenceId, {.pieces = reading_pieces(kIngestionId), .pause = 300ms});
  // The answer is held back long enough for the second press of the double click to arrive while
  // the first apply is still running.
  route_apply(service, DesktopService::kHarlow.id, kIngestionId, 1500ms);
  sign_in();
  // This also switches to the case window, so the scripts that follow run in its page.
  ASSERT_TRUE(open_case(DesktopService::kHarlow).has_value());
  // Every state of the board the page shows, as parties and claims are counted.
  program->execute(
      "window.__board = [];"
      "new MutationObserver(() => {"
      "  const seen = document.querySelectorAll('.ri-cast').length + ':' + document.querySelectorAll('.ri-claim').length;"
      "  if (window.__board.at(-1) !== seen) window.__board.push(seen);"
      "}).observe(document.body, {subtree: true, childList: true});");
  // The observer has to be in place before the reading starts, or the first states of the board
  // would go unrecorded.
  ASSERT_NO_FATAL_FAILURE(read_in());

  ASSERT_TRUE(program->eventually("return !!document.querySelector('.ri-claim');", Json::array(), 30s));
  // The paragraph whose "§" came split across two chunks reads whole.
  EXPECT_TRUE(program->eventually(
      "return [...document.querySelectorAll('.ri-para-text')].some((p) => p.textContent.startsWith(arguments[0]));",
      Json::array({"Under § 4 of the agreement"})));
  std::string add = program->find("//button[normalize-space()='Add to Case']");
  ASSERT_FALSE(add.empty()) << program->execute("return document.body.innerText;");
  // The eight are the case details, the pleading, two parties, two counts, one fact and one date:
  // 1 + 1 + 2 + 2 + 1 + 1. The referenced documents are not ticked and there are no people, so
  // neither adds to the sum. The apply's body below must carry the same picks.
  ASSERT_TRUE(program->eventually("return document.querySelector('.ri-foot')?.textContent.includes('8 selected');"))
      << program->execute("return document.querySelector('.ri-foot')?.textContent;");
  Json board = program->execute("return window.__board;");
  // The parties came one at a time, and the claims after them: the board was drawn as the
  // stream went, not once at its end.
  auto first_with = [&](const std::string& state) {
    // The index of the first such state, or the board's size when it never came. With "1:0",
    // "2:0", "2:1", "2:2" recorded, "2:2" gives 3 and a missing state gives 4.
    return std::find(board.begin(), board.end(), state) - board.begin();
  };
  // The colon keeps the match to exactly one party, with however many claims; "10:0" would not
  // match.
  auto one_party = std::find_if(board.begin(), board.end(), [](const Json& s) { return s.get<std::string>().starts_with("1:"); });
  ASSERT_NE(one_party, board.end()) << board;
  // An index below the size means the full board was seen, which the comparison after it needs: a
  // missing state would otherwise count as a late one.
  ASSERT_LT(first_with("2:2"), static_cast<std::ptrdiff_t>(board.size())) << board;
  EXPECT_LT(one_party - board.begin(), first_with("2:2")) << board;

  // Both presses land on the same button, and the count further down shows that they made one
  // request.
  program->double_click(add);
  ASSERT_TRUE(program->eventually("return [...document.querySelectorAll('.notice')].some((n) => n.textContent.includes(arguments[0]));",
                                  Json::array({"Added 8 items from " + kCode}), 15s))
      << program->execute("return document.body.innerText;");
  EXPECT_TRUE(program->eventually("return !document.querySelector('.ri-sheet');"));
  const std::string apply = apply_path(DesktopService::kHarlow.id, kIngestionId);
  // Counted after the notice and the closed sheet, when the first apply has been answered. A count
  // of one also means the loop below has a body to compare.
  EXPECT_EQ(service.http().count("POST", apply), 1u);
  std::vector<std::string> targets;
  for (const auto& request : service.http().requests()) {
    if (request.path == apply) {
      // Objects compare without regard to key order, but the lists must match in order. The empty
      // list of people is spelled out with Json::array() because empty braces would not make an
      // empty array.
      EXPECT_EQ(Json::parse(request.body), Json({{"picks",
                                                  {{"caseDetails", true},
                                                   {"pleading", true},
                                                   {"referenced", false},
                                                   {"parties", {"Abara Ltd", "Lund GmbH"}},
                                                   {"counts", {1, 2}},
                                                   {"people", Json::array()},
                                                   {"facts", {0}},
                                                   {"dates", {0}}}}}));
    }
    // The path picks out the read, and the target is kept because it still has the query.
    if (request.path == read_path(DesktopService::kHarlow.id, kEvidenceId)) targets.push_back(request.target);
  }
  // Comparing the whole list fails on a missing read, on a second one and on a different query
  // alike.
  EXPECT_EQ(targets, std::vector<std::string>{read_path(DesktopService::kHarlow.id, kEvidenceId) + "?mode=review"});
}

TEST_F(ReadInTest, AReadTheServiceRefusesShowsItsMessage) {
  service.put_evidence(pleading_item());
  // A status other than 0 selects the refusal, so no pieces are given.
  route_read(service, DesktopService::kHarlow.id, kEvidenceId,
             {.refuse_status = 403, .refuse_message = "This pleading is not yours to read."});
  sign_in();
  ASSERT_TRUE(open_case(DesktopService::kHarlow).has_value());
  ASSERT_NO_FATAL_FAILURE(read_in());
  // The text must equal the service's message exactly, with nothing added by the page.
  EXPECT_TRUE(program->eventually("return document.querySelector('.ri-error')?.textContent === arguments[0];",
                                  Json::array({"This pleading is not yours to read."}), 30s))
      << program->execute("return document.body.innerText;");
  EXPECT_TRUE(program->eventually("return document.querySelector('.ri-status')?.textContent === 'The reading stopped';"));
  // A reading that stopped must leave nothing applied to the case.
  EXPECT_EQ(service.http().count("POST", apply_path(DesktopService::kHarlow.id, kIngestionId)), 0u);
}

}  // namespace
}  // namespace qv::e2e
