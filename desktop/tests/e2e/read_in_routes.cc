/*
 * Plays the service's side of reading a pleading, with fixed answers in place of a real reading.
 * One part builds a scripted event stream about a five-paragraph complaint; the other registers
 * handlers that send such a stream, refuse the reading, or confirm that it was applied. Paths are
 * built from the ids given at registration, so a client must ask with the same ids to reach a
 * handler. The handlers hold the service by reference and check authorization before anything
 * else, so the service must outlive them.
 */
#include "tests/e2e/read_in_routes.h"

#include <memory>
#include <thread>

namespace qv::e2e {

using Json = nlohmann::json;

// The blank line ends the event. An unindented dump escapes line breaks inside strings, so the
// data always fits on its single line.
std::string event_block(const std::string& event, const Json& data) {
  return "event: " + event + "\ndata: " + data.dump() + "\n\n";
}

// The ids go in unescaped, so they must already be fit for a path. Tests compare recorded requests
// with this same result.
std::string read_path(const std::string& matter_id, const std::string& evidence_id) {
  return "/api/v1/matters/" + matter_id + "/evidence/" + evidence_id + "/read";
}

std::string apply_path(const std::string& matter_id, const std::string& ingestion_id) {
  return "/api/v1/matters/" + matter_id + "/ingestions/" + ingestion_id + "/apply";
}

// The parts, the closing summary and its counts are written out separately, so a change to one
// must be carried into the others by hand. The wizard's test also expects these figures, such as 2
// claims and 3 elements.
std::vector<std::string> reading_pieces(const std::string& ingestion_id) {
  Json paragraphs = Json::array();
  const char* texts[] = {
      "Plaintiff Abara Ltd is a company organised under the laws of Calder.",
      "Defendant Lund GmbH sold Abara a press line under the agreement of 3 March 2023.",
      "Under \xC2\xA7 4 of the agreement Lund warranted the line free of defects for two years.",
      "The line failed on 9 June 2023 and Lund refused to repair it.",
      "Abara lost $412,000 in orders.",
  };
  // Paragraph numbers are strings counted from "1", and the parts and the summary below refer to
  // paragraphs by these strings.
  for (std::size_t i = 0; i < std::size(texts); ++i) paragraphs.push_back({{"n", std::to_string(i + 1)}, {"text", texts[i]}});
  Json parsed = {{"paragraphs", paragraphs},
                 {"headings", Json::array({{{"number", 1}, {"title", "Breach of Warranty"}, {"first", "3"}}})},
                 {"money", Json::array({{{"amount", "$412,000"}, {"paragraph", "5"}}})}};
  // A count comes before the parts that refer to it. They do so by its zero-based index, not its
  // printed number: the first count has index 0 and number 1, the second index 1 and no number at
  // all.
  std::vector<Json> parts = {
      {{"type", "party"}, {"name", "Abara Ltd"}, {"role", "PLAINTIFF"}},
      {{"type", "party"}, {"name", "Lund GmbH"}, {"role", "DEFENDANT"}},
      {{"type", "count"}, {"index", 0}, {"number", 1}, {"title", "Breach of Warranty"}},
      {{"type", "against"}, {"index", 0}, {"against", {"Lund GmbH"}}},
      {{"type", "element"}, {"count", 0}, {"title", "A warranty"}, {"paragraphs", {"3"}}},
      {{"type", "element"}, {"count", 0}, {"title", "Its breach"}, {"paragraphs", {"4"}}},
      {{"type", "count"}, {"index", 1}, {"number", nullptr}, {"title", "Unjust Enrichment"}},
      {{"type", "element"}, {"count", 1}, {"title", "A benefit"}, {"paragraphs", Json::array()}},
      {{"type", "fact"}, {"statement", "The line failed on 9 June 2023."}, {"paragraphs", {"4"}}},
      {{"type", "date"}, {"title", "The line failed"}, {"iso", "2023-06-09"}, {"display", "9 June 2023"}, {"paragraphs", {"4"}}},
  };
  // The figures follow from the parts: two counts hold three elements, and two of those cite a
  // paragraph, hence 3 elements and 2 pleaded. "A benefit" cites none, which gives the red finding
  // for Count 2.
  Json look = {{"claims", Json::array({{{"number", 1},
                                        {"title", "Breach of Warranty"},
                                        {"against", {"Lund GmbH"}},
                                        {"elements", Json::array({{{"title", "A warranty"}, {"paragraphs", {"3"}}},
                                                                  {{"title", "Its breach"}, {"paragraphs", {"4"}}}})}},
                                       {{"number", 2},
                                        {"title", "Unjust Enrichment"},
                                        {"against", Json::array()},
                                        {"elements", Json::array({{{"title", "A benefit"}, {"paragraphs", Json::array()}}})}}})},
               {"stats", {{"claims", 2}, {"elements", 3}, {"pleaded", 2}, {"people", 2}, {"dates", 1}, {"allegations", 1}, {"paragraphs", 5}}},
               {"sought", {{"amount", "$412,000"}, {"paragraph", "5"}}},
               {"money", Json::array({{{"amount", "$412,000"}, {"paragraph", "5"}}})},
               {"look", Json::array({{{"tone", "red"}, {"where", "Count 2"}, {"title", "Unpleaded element"}, {"detail", "No paragraph pleads a benefit."}}})}};
  // The closing event carries the ingestion id, the same kind of id that the apply path is built
  // from.
  Json done = {{"ingestionId", ingestion_id}, {"referenced", Json::array()}, {"look", look}};

  std::vector<std::string> pieces;
  // "parsed" arrives in two chunks, cut inside the two bytes of "§".
  std::string first = event_block("parsed", parsed);
  // The dump leaves UTF-8 as it is, so the sign's bytes can be found; adding 1 puts C2 at the end
  // of the first piece and A7 at the start of the second. If the texts lost the sign, npos + 1
  // would wrap to 0 and the first piece would be empty.
  std::size_t cut = first.find("\xC2\xA7") + 1;
  pieces.push_back(first.substr(0, cut));
  pieces.push_back(first.substr(cut));
  for (const Json& part : parts) pieces.push_back(event_block("part", part));
  pieces.push_back(event_block("stage", {{"stage", "saving"}}));
  pieces.push_back(event_block("done", done));
  return pieces;
}

void route_read(DesktopService& service, const std::string& matter_id, const std::string& evidence_id, ReadAnswer answer) {
  // The stream's callback runs after the handler has returned, and the handler may serve several
  // requests. Shared ownership keeps the pieces alive for all of them.
  auto shared = std::make_shared<ReadAnswer>(std::move(answer));
  service.http().on("POST", read_path(matter_id, evidence_id),
                    [&service, shared](const httplib::Request& request, httplib::Response& response) {
                      if (!service.authorized(request, response)) return;
                      // A status of zero means the reading is streamed. Any other is sent with the
                      // given message, for example 403, and the error code is "forbidden" whatever
                      // the status.
                      if (shared->refuse_status != 0) {
                        response.status = shared->refuse_status;
                        Json error = {{"error", {{"code", "forbidden"}, {"message", shared->refuse_message}}}};
                        response.set_content(error.dump(), "application/json");
                        return;
                      }
                      response.status = 200;
                      response.set_chunked_content_provider("text/event-stream", [shared](std::size_t, httplib::DataSink& sink) {
                        for (const std::string& piece : shared->pieces) {
                          // The pause comes before every piece, the first included. The 14 pieces
                          // of the scripted reading at 80 ms each take at least 1.12 seconds.
                          std::this_thread::sleep_for(shared->pause);
                          // A failed write, as when the client has gone, ends the stream at once
                          // instead of sleeping through the remaining pieces.
                          if (!sink.write(piece.data(), piece.size())) return false;
                        }
                        // One call sends the whole stream, which is why the offset is ignored;
                        // done marks its end so that the provider is not asked for more.
                        sink.done();
                        return true;
                      });
                    });
}

void route_apply(DesktopService& service, const std::string& matter_id, const std::string& ingestion_id,
                 std::chrono::milliseconds delay) {
  service.http().on("POST", apply_path(matter_id, ingestion_id),
                    [&service, delay](const httplib::Request& request, httplib::Response& response) {
                      if (!service.authorized(request, response)) return;
                      // The wait comes before the answer is filled in, so the client sees the
                      // request pending for the whole delay. An unauthorized request is turned
                      // away without it.
                      std::this_thread::sleep_for(delay);
                      response.status = 200;
                      response.set_content(R"({"ok":true})", "application/json");
                    });
}

}  // namespace qv::e2e
