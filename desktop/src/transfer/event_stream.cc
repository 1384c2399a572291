#include "transfer/event_stream.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "lib/expected_try.h"
#include "lib/written_record.h"
#include "server/api_request.h"
#include "server/http_client.h"
#include "server/service_errors.h"
#include "transfer/authorized_request.h"
#include "transfer/event_stream_parser.h"

namespace qv {
namespace {

Json stream_event(std::string_view id, std::string_view event, Json data) {
  return written_record({{"id", id}, {"event", event}, {"data", std::move(data)}});
}

// Holds the reader back while the pages are behind: after every batch of events (or of stream
// text, for large events) a mark is posted behind them, and the reader waits while two marks
// are still out. A mark is given back when the pages have taken every event before it or when
// it is freed unrun (the loop ending), so at most about three batches are on their way however
// fast the service sends. Past the stream's time limit the reader no longer waits: the
// transfer is then ended by its own time-out.
class DeliveryWindow {
 public:
  DeliveryWindow(AppHandle& app, std::chrono::steady_clock::time_point give_up)
      : app_(app), give_up_(give_up), state_(std::make_shared<State>()) {}

  void received(std::size_t bytes) { text_since_mark_ += bytes; }

  void emitted() {
    if (++since_mark_ < kStreamEventsPerMark && text_since_mark_ < kStreamBytesPerMark) return;
    since_mark_ = 0;
    text_since_mark_ = 0;
    {
      std::unique_lock lock(state_->mutex);
      state_->changed.wait_until(lock, give_up_, [&] { return state_->outstanding < 2; });
      ++state_->outstanding;
    }
    app_.post_after_delivery([mark = std::make_shared<Mark>(state_)] {});
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    int outstanding = 0;
  };
  struct Mark {
    explicit Mark(std::shared_ptr<State> state) : state(std::move(state)) {}
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;
    ~Mark() {
      std::lock_guard lock(state->mutex);
      --state->outstanding;
      state->changed.notify_all();
    }
    std::shared_ptr<State> state;
  };

  AppHandle& app_;
  std::chrono::steady_clock::time_point give_up_;
  std::shared_ptr<State> state_;
  std::size_t since_mark_ = 0;
  std::size_t text_since_mark_ = 0;
};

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
  DeliveryWindow window(app, std::chrono::steady_clock::now() + time_limit);
  std::optional<ApiError> stopped;
  auto relay = [&](std::string_view bytes) {
    window.received(bytes.size());
    auto blocks = parser.feed(bytes);
    if (!blocks) {
      stopped = std::move(blocks).error();
      return false;
    }
    for (StreamBlock& block : *blocks) {
      app.emit(kStreamEvent, stream_event(id, block.event, std::move(block.data)));
      window.emitted();
    }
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
