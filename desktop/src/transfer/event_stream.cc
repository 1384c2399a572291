#include "transfer/event_stream.h"

#include <optional>

#include "lib/expected_try.h"
#include "server/api_request.h"
#include "server/http_client.h"
#include "server/service_errors.h"
#include "transfer/authorized_request.h"
#include "transfer/event_stream_parser.h"

namespace qv {
namespace {

Json stream_event(std::string_view id, std::string_view event, Json data) {
  return Json{{"id", id}, {"event", event}, {"data", std::move(data)}};
}

}  // namespace

Result<void> stream_events(ServiceAccess& service, AppHandle& app, std::string_view id, std::string_view path,
                           const Json& body, std::chrono::milliseconds time_limit) {
  QV_TRY_VOID(check_api_path(path));
  QV_TRY(built, authorized_request(service, "POST", path));
  HttpRequest& request = built.request;
  request.headers.push_back({"accept", "text/event-stream"});
  request.headers.push_back({"content-type", "application/json"});
  request.body = body.dump();
  request.time_limit = time_limit;

  EventStreamParser parser;
  std::optional<ApiError> stopped;
  auto relay = [&](std::string_view bytes) {
    auto blocks = parser.feed(bytes);
    if (!blocks) {
      stopped = std::move(blocks).error();
      return false;
    }
    for (StreamBlock& block : *blocks) app.emit(kStreamEvent, stream_event(id, block.event, std::move(block.data)));
    return true;
  };
  auto answer = HttpClient().send(request, relay);
  if (!answer) return std::unexpected(network_error(answer.error()));
  if (answer->status < 200 || answer->status > 299) {
    ApiError error = error_from_response(std::move(*answer));
    app.emit(kStreamEvent, stream_event(id, "error", Json{{"error", error.message}}));
    return std::unexpected(std::move(error));
  }
  if (stopped) return std::unexpected(std::move(*stopped));
  if (answer->body_failure) return std::unexpected(errors::unreachable(*answer->body_failure));
  // A tail without its closing blank line is not a block.
  app.emit(kStreamEvent, stream_event(id, "end", nullptr));
  return {};
}

}  // namespace qv
