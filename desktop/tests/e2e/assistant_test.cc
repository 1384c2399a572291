// The Ask AI panel against the local service: the question goes out through the program's event
// stream, the page shows the streamed answer, and a stream that stops after its progress says so.
#include <memory>
#include <mutex>
#include <string>

#include "tests/e2e/service_session.h"

namespace qv::e2e {
namespace {

using namespace std::chrono_literals;

// One server-sent event block as the service writes it.
std::string block(const std::string& event, const Json& data) { return "event: " + event + "\ndata: " + data.dump() + "\n\n"; }

// Progress without any answer text. The test sends it ahead of a full answer first, and later on
// its own to play a stream that breaks off.
const Json kStatus = {{"type", "status"}, {"stage", "searching"}, {"sources", 0}};

// Builds a complete answer with `text` as its one segment, nothing cited and nothing missing. The
// outer Json::array keeps `segments` a list even with a single entry, and each bare Json::array()
// is written as [] rather than null.
Json answer_of(const std::string& text) {
  return {{"segments",
           Json::array({{{"role", "answer"},
                         {"text", text},
                         {"citations", Json::array()},
                         {"inference", false},
                         {"trust", {{"status", "VERIFIED"}, {"failures", Json::array()}, {"notes", Json::array()}, {"derived", Json::array()}}}}})},
          {"missing", nullptr},
          {"followUps", Json::array()},
          {"actions", Json::array()},
          {"sources", Json::array()},
          {"conversationId", "conv-1"}};
}

// Plays the service's side of a question. A test sets the reply with stream() and then calls
// ask(), in that order, because the route reads the reply text when the POST arrives.
class AssistantTest : public ServiceSessionTest {
 protected:
  // The base set-up runs first, then both routes go onto the service before the test signs in or
  // opens the case. They are built from kHarlow's id, so the test has to open that same case for
  // them to match.
  void SetUp() override {
    ServiceSessionTest::SetUp();
    const DesktopService::Case& harlow = DesktopService::kHarlow;
    // The case as the service's stand-in serves it, with the Ask AI panel granted.
    Json detail = {{"id", harlow.id},
                   {"name", harlow.name},
                   {"caption", harlow.name},
                   {"court", "Superior Court"},
                   {"caseNumber", "24-CV-0" + std::to_string(harlow.name.size())},
                   {"practiceArea", "LITIGATION"},
                   {"role", "LEAD_ATTORNEY"},
                   {"closedAt", nullptr},
                   {"firm", {{"id", "firm-1"}, {"name", "Marsh & Pike LLP"}}},
                   {"description", nullptr},
                   {"filedAt", nullptr},
                   {"judge", nullptr},
                   {"capabilities", {"matter.read", "workproduct.read", "evidence.download", "assistant.panel"}},
                   {"standing", {{"firm", "ok"}, {"readOnlyUntil", nullptr}, {"suspended", false}, {"closed", false}, {"moduleHeld", true}}},
                   {"badges", {{"evidence", 0}, {"unresolved", 0}, {"gaps", 0}, {"affidavits", 0}, {"review", 0}, {"tasks", 0}, {"deadlines", 0}}}};
    service.http().on_json("GET", "/api/v1/matters/" + harlow.id, 200, detail.dump());
    // The lambda holds its own shared_ptr, so the text and its mutex live as long as the route
    // does. The text goes out as one finished body: the response ends after the last block,
    // whether or not that block was an answer.
    service.http().on("POST", "/api/v1/matters/" + harlow.id + "/assistant",
                      [events = events_](const httplib::Request&, httplib::Response& response) {
                        std::lock_guard lock(events->mutex);
                        response.status = 200;
                        response.set_content(events->text, "text/event-stream");
                      });
  }

  // Replaces the reply rather than adding to it; later questions get this text until the next
  // call.
  void stream(std::string text) {
    std::lock_guard lock(events_->mutex);
    events_->text = std::move(text);
  }

  void ask(const std::string& question) {
    std::string input = program->find(".ai-composer textarea");
    ASSERT_FALSE(input.empty()) << "the panel has no question field";
    program->type(input, question + "\uE007");
  }

  // Shared by the test, which writes `text`, and the route's handler, which may run on a server
  // thread; both hold `mutex` while they touch it.
  struct Events {
    std::mutex mutex;
    std::string text;
  };
  std::shared_ptr<Events> events_ = std::make_shared<Events>();
};

TEST_F(AssistantTest, TheStreamedAnswerShowsAndAStreamCutOffAfterItsProgressSaysSo) {
  sign_in();
  ASSERT_TRUE(open_case(DesktopService::kHarlow).has_value());
  program->click(program->find("//button[normalize-space()='Ask AI']"));
  ASSERT_TRUE(program->eventually("return !!document.querySelector('aside.ai-panel');")) << "no Ask AI panel";
  // Recording starts before the question is asked, so the first answer's events count in the check
  // below.
  program->record_event_members("stream");

  // The draft is just the opening words of the answer. The page check compares a whole paragraph,
  // so a leftover "Brightline knew" cannot pass for the finished sentence.
  stream(block("status", kStatus) + block("draft", {{"type", "draft"}, {"texts", {"Brightline knew"}}}) +
         block("answer", answer_of("Brightline knew of the failure by 02:30.")));
  ASSERT_NO_FATAL_FAILURE(ask("When did Brightline know?"));
  EXPECT_TRUE(program->eventually(
      "return [...document.querySelectorAll('.ai-answer p')].some((p) => p.textContent === arguments[0]);",
      Json::array({"Brightline knew of the failure by 02:30."}), 20s))
      << program->execute("return document.querySelector('aside.ai-panel')?.innerText;");

  // Each event reaches the page with its members in their declared order.
  EXPECT_EQ(program->event_members("stream"), (std::vector<std::vector<std::string>>{{"id", "event", "data"}}));

  // The question went out through the stream with the case's path.
  bool posted = false;
  // Runs once the answer has been waited for, so the POST should already be in the list; requests
  // for other routes are skipped.
  for (const auto& request : service.http().requests()) {
    if (request.method != "POST" || request.path != "/api/v1/matters/" + DesktopService::kHarlow.id + "/assistant") continue;
    posted = true;
    Json body = Json::parse(request.body, nullptr, false);
    EXPECT_EQ(body["question"], "When did Brightline know?") << request.body;
    EXPECT_EQ(request.header("accept"), "text/event-stream");
  }
  // With no matching request the loop would check nothing and still pass; this catches that.
  EXPECT_TRUE(posted);

  // The next answer stops after its progress: the conversation says it was cut off.
  stream(block("status", kStatus));
  ASSERT_NO_FATAL_FAILURE(ask("And who told them?"));
  EXPECT_TRUE(program->eventually("return document.querySelector('.ai-error')?.textContent === arguments[0];",
                                  Json::array({"The answer was cut off."}), 20s))
      << program->execute("return document.querySelector('aside.ai-panel')?.innerText;");
  // The first answer stays and the cut-off one adds no second .ai-answer. Counting after the wait
  // for the error means the second stream has already ended.
  EXPECT_EQ(program->execute("return document.querySelectorAll('.ai-answer').length;"), 1);
}

}  // namespace
}  // namespace qv::e2e
