/*
 * Drives stream_events against a local HTTP service and checks what reaches the app: an event
 * named "stream" for each finished block, followed by an end, an error or nothing, depending on
 * how the answer closes. The short cases use the fixture's FakeApp and compare its recorded events
 * once the call has returned. The flood cases swap in apps that deliver on threads of their own,
 * so that the sender can outrun the receiver, and measure how much piles up between them. A
 * session has to be stored with sign_in_as first, or the call fails without a request.
 */
#include "transfer/event_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <memory>
#include <chrono>
#include <thread>

#include "context/asset_scope.h"
#include "lib/testing/fake_app.h"
#include "lib/testing/peak_memory.h"
#include "server/testing/service_fixture.h"
#include "transfer/commands.h"
#include "transfer/event_stream_parser.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

struct EventStream : testing::ServiceFixture {
  testing::FakeApp app;

  // Answers with the pieces as separate chunks, then `after` decides how the answer ends.
  void answer_in_chunks(std::vector<std::string> pieces, std::function<bool()> after = [] { return true; }) {
    // The pieces and `after` are copied into the handler, which runs on the server's thread after
    // this function has returned.
    service.on("POST", "/api/v1/ask", [pieces, after](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("text/event-stream", [pieces, after](std::size_t, httplib::DataSink& sink) {
        for (const std::string& piece : pieces) sink.write(piece.data(), piece.size());
        // done() writes the closing chunk, so the client sees a complete answer even though the
        // provider then returns false. Without it, the false return closes the connection in
        // mid-body, which is the cut that the failure tests need.
        if (after()) sink.done();
        return false;
      });
    });
  }

  std::vector<Json> stream_events_seen() {
    std::vector<Json> out;
    for (const auto& [name, payload] : app.events) {
      // A wrong name fails the test but the payload is still returned, so the caller's comparison
      // shows it too.
      EXPECT_EQ(name, "stream");
      out.push_back(payload);
    }
    return out;
  }
};

// The id is fixed, so this fits only calls made with "ask-1-1".
Json event(std::string_view name, Json data) { return Json{{"id", "ask-1-1"}, {"event", name}, {"data", data}}; }

TEST_F(EventStream, RelaysEachBlockOfALiveChunkedAnswerThenEnd) {
  sign_in_as("at-0");
  // The cuts fall inside the two bytes of "é", between a line and the blank line that ends its
  // block, and inside a JSON value, so bytes may have to be carried over from one read to the
  // next. The last block has no blank line after it, so it is dropped and gives no event.
  answer_in_chunks({"data: caf\xC3", "\xA9\n", "\nevent: status\ndata: {\"step\"", ":2}\n\n", "data: tail\n"});
  ASSERT_TRUE(stream_events(access, app, "ask-1-1", "/api/v1/ask", Json{{"q", "why"}}).has_value());
  // Data that parses as JSON arrives as its value, here an object, and other text arrives as a
  // string. A block without an event line is named "message".
  EXPECT_EQ(stream_events_seen(), (std::vector<Json>{event("message", "caf\xC3\xA9"), event("status", {{"step", 2}}),
                                                     event("end", nullptr)}));
  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header("Accept"), "text/event-stream");
  EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer at-0");
  EXPECT_EQ(requests[0].body, R"({"q":"why"})");
}

TEST_F(EventStream, AFailureAnswerSendsOneErrorEventAndNoEnd) {
  sign_in_as("at-0");
  service.on_json("POST", "/api/v1/ask", 403, R"({"error":{"code":"forbidden","message":"Not for you."}})");
  auto result = stream_events(access, app, "ask-1-1", "/api/v1/ask", nullptr);
  EXPECT_EQ(result.error(), api_error(403, "forbidden", "Not for you."));
  // The caller gets the whole error, while the event carries just its message.
  EXPECT_EQ(stream_events_seen(), std::vector<Json>{event("error", {{"error", "Not for you."}})});
}

TEST_F(EventStream, A401IsNotRetried) {
  // A refresh is on offer, so the zero count below shows that the stream did not ask for one.
  answer_refreshes();
  sign_in_as("at-0");
  service.on_json("POST", "/api/v1/ask", 401, "{}");
  EXPECT_EQ(stream_events(access, app, "ask-1-1", "/api/v1/ask", nullptr).error(),
            api_error(401, codes::http, "The server answered 401."));
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(service.count("POST", "/api/v1/ask"), 1u);
}

TEST_F(EventStream, AStreamCutShortKeepsTheBlocksSentAndGivesNoEnd) {
  sign_in_as("at-0");
  // The blank line after "data: 1" finishes that block, so it is relayed even though the answer
  // fails later. "data: 2" is never finished and is lost.
  answer_in_chunks({"data: 1\n\ndata: 2"}, [] { return false; });
  auto result = stream_events(access, app, "ask-1-1", "/api/v1/ask", nullptr);
  EXPECT_EQ(result.error().code, codes::network);
  EXPECT_TRUE(result.error().message.starts_with("Can't reach Quorvane: ")) << result.error().message;
  EXPECT_EQ(stream_events_seen(), std::vector<Json>{event("message", 1)});
}

TEST_F(EventStream, AStalledStreamEndsAtItsTimeLimit) {
  sign_in_as("at-0");
  // Shared with the server's thread, which may still be in the stall when the test ends.
  auto released = std::make_shared<std::atomic<bool>>(false);
  answer_in_chunks({"data: 1\n\ndata: 2"}, [released] {
    while (!*released) std::this_thread::sleep_for(10ms);
    return false;
  });
  // The stall keeps the connection open without sending, so the 2 seconds given here are what ends
  // the call. The flag is set only afterwards, to let the provider's thread go.
  auto result = stream_events(access, app, "ask-1-1", "/api/v1/ask", nullptr, 2s);
  *released = true;
  EXPECT_EQ(result.error().code, codes::network);
  EXPECT_EQ(stream_events_seen(), std::vector<Json>{event("message", 1)});
}

TEST_F(EventStream, ABlockWithoutEndIsCutOffInsteadOfFillingTheMemory) {
  sign_in_as("at-0");
  service.on("POST", "/api/v1/ask", [](const httplib::Request&, httplib::Response& response) {
    // `sent` lives in the provider, which is called again after each true return. The "data: "
    // prefix therefore goes out once, and what follows is a single line that never ends.
    response.set_chunked_content_provider("text/event-stream", [sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
      static const std::string piece(256 * 1024, 'x');
      if (sent == 0) sink.write("data: ", 6);
      sent += piece.size();
      // Far past the limit, so the program's refusal comes first.
      if (sent > 4 * kLargestStreamBlock) return false;
      // Once the client has hung up, the write fails and its false result stops the provider.
      return sink.write(piece.data(), piece.size());
    });
  });
  auto result = stream_events(access, app, "ask-1-1", "/api/v1/ask", nullptr);
  // The server's own cut would show as a network failure, so bad_response proves that the client
  // stopped first.
  EXPECT_EQ(result.error().code, codes::bad_response);
  EXPECT_TRUE(app.events.empty());
}

TEST_F(EventStream, PathAndSessionAreCheckedWithoutEvents) {
  // Nobody is signed in yet, so getting the path's error shows that the path is checked before the
  // session.
  EXPECT_EQ(stream_events(access, app, "a", "/api/v2/ask", nullptr).error(), errors::api_path_refused());
  EXPECT_EQ(stream_events(access, app, "a", "/api/v1/ask", nullptr).error(), errors::signed_out());
  sign_in_as("at-0");
  // The guard is a temporary, so the lock is freed at the end of this line and is not held during
  // the call below. The connection then fails, which is returned without an event, unlike an
  // answer with a failing status.
  access.auth.lock().server() = "http://127.0.0.1:1";
  EXPECT_EQ(stream_events(access, app, "a", "/api/v1/ask", nullptr).error().code, codes::network);
  EXPECT_TRUE(app.events.empty());
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(EventStream, TheCommandSendsANullBodyAsTheTextNull) {
  sign_in_as("at-0");
  answer_in_chunks({"data: ok\n\n"});
  AssetScope scope{{}};
  Services services{.app = app, .asset_scope = scope, .service = &access};
  Payload payload = Json{{"id", "read-1-2"}, {"path", "/api/v1/ask"}, {"body", nullptr}};
  Answer answer = api_stream(services, {Args("api_stream", payload), "main"});
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(*answer, Json(nullptr));
  EXPECT_EQ(service.requests().at(0).body, "null");
  // One message and the end.
  ASSERT_EQ(app.events.size(), 2u);
  EXPECT_EQ(app.events[0].second["id"], "read-1-2");
  // An absent body is refused where a null one is sent as text, and the request count stays at
  // one.
  Payload without_body = Json{{"id", "read-1-3"}, {"path", "/api/v1/ask"}};
  EXPECT_FALSE(api_stream(services, {Args("api_stream", without_body), "main"}).has_value());
  EXPECT_EQ(service.requests().size(), 1u);
}

// A main loop of its own on a thread: everything posted and emitted runs there in order, as
// in the shell, each event handed on as a page would get it; notes the longest queue seen.
class LoopApp : public testing::FakeApp {
 public:
  LoopApp() : loop_([this] { run(); }) {}
  ~LoopApp() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    loop_.join();
  }
  void post(std::function<void()> job) override { push(std::move(job)); }
  void emit(std::string_view event, Json payload) override {
    push([this, event = std::string(event), payload = std::move(payload)] {
      // Done before the lock is taken, since only the loop's thread touches delivered_text_ and
      // push() should not have to wait for it.
      delivered_text_ += payload.dump().size();  // the work of handing it to a page
      std::lock_guard lock(mutex_);
      // Just the newest payload is kept, so the recorder itself adds almost nothing to the memory
      // that the flood test measures.
      if (event == "stream") last_ = page_value(payload);
      ++delivered_;
    });
  }
  std::size_t most_queued() {
    std::lock_guard lock(mutex_);
    return most_queued_;
  }
  std::size_t delivered() {
    std::lock_guard lock(mutex_);
    return delivered_;
  }
  Json last() {
    std::lock_guard lock(mutex_);
    return last_;
  }

 private:
  void push(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // Taken under the same lock as the push, so no peak is missed. The job now running has already
    // left the queue and is not counted.
    most_queued_ = std::max(most_queued_, jobs_.size());
    changed_.notify_all();
  }
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // Tests the queue and not stopping_, so jobs still waiting at a stop are run first. The wait
      // lets an empty queue through only when stopping.
      if (jobs_.empty()) return;
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      // emit's job locks mutex_ itself, so running it with the lock held would deadlock. Senders
      // must also be able to push meanwhile.
      lock.unlock();
      job();
      job = nullptr;  // a closure is done with once it has run
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> jobs_;
  std::size_t most_queued_ = 0;
  std::size_t delivered_ = 0;
  std::size_t delivered_text_ = 0;
  Json last_;
  bool stopping_ = false;
  // Declared last, so that the mutex, the queue and the flags are built before the thread starts
  // to use them.
  std::thread loop_;
};

TEST_F(EventStream, AFloodOfEventsWaitsForTheMainLoop) {
  sign_in_as("at-0");
  constexpr std::size_t kEvents = 400'000;
  service.on("POST", "/api/v1/ask", [](const httplib::Request&, httplib::Response& response) {
    auto sent = std::make_shared<std::size_t>(0);
    response.set_chunked_content_provider("text/event-stream", [sent](std::size_t, httplib::DataSink& sink) {
      std::string batch;
      // Each call sends up to 2,000 numbered blocks, so the 400,000 go out in 200 calls. The next
      // call finds none left, leaves the batch empty and closes the answer.
      for (int i = 0; i < 2000 && *sent < kEvents; ++i, ++*sent) batch += "data: " + std::to_string(*sent) + "\n\n";
      if (!batch.empty()) return sink.write(batch.data(), batch.size());
      sink.done();
      return true;
    });
  });
  LoopApp loop;
  testing::PeakMemory memory;
  ASSERT_TRUE(stream_events(access, loop, "ask-1-1", "/api/v1/ask", nullptr).has_value());
  // Deliveries run on the loop's thread, so the last ones may still be queued when the call has
  // returned. The one above kEvents is the end event, and the deadline turns a lost event into a
  // wrong count instead of a hang.
  auto deadline = std::chrono::steady_clock::now() + 60s;
  while (loop.delivered() < kEvents + 1 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_EQ(loop.delivered(), kEvents + 1);
  EXPECT_EQ(loop.last(), event("end", nullptr));
  // The bound does not grow with kEvents, so it holds only if the reader pauses until the loop
  // catches up.
  EXPECT_LE(loop.most_queued(), 4 * kStreamEventsPerMark);
  EXPECT_LT(memory.growth(), 64 * testing::kMiB);
}


// A thread that runs jobs in the order they were pushed; jobs left when it stops are freed unrun.
class Worker {
 public:
  Worker() : thread_([this] { run(); }) {}
  ~Worker() { stop(); }
  void push(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    changed_.notify_all();
  }
  // May be called again: after the first join the thread is no longer joinable, so the
  // destructor's call does nothing more.
  void stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // Leaves at once, even with jobs queued, where LoopApp's loop would run them first.
      if (stopping_) return;
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      // Frees the job's captures while the lock is open. Left to the end of the turn, they would
      // be destroyed with the lock held again.
      job = nullptr;
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

// The shell's path to a page: the main loop hands each event on to the page, which runs it later
// on its own thread (as a web view does in its own process), reading it `rereads` times so that
// it is far slower than the reader. Notes the most events, and bytes of their text, that were
// handed on and not yet run, and whether the messages came in order.
class PagedApp : public testing::FakeApp {
 public:
  explicit PagedApp(int rereads) : rereads_(rereads) {}
  ~PagedApp() override {
    // Jobs on each worker push to the other and use the counters, so both threads are joined
    // before any member goes away. A job that the page pushes to main_ after its stop stays in the
    // queue unrun.
    main_.stop();
    page_.stop();
  }
  void post(std::function<void()> job) override { main_.push(std::move(job)); }
  void emit(std::string_view, Json payload) override {
    main_.push([this, payload = std::move(payload)] {
      std::string text = page_value(payload).dump();
      {
        // Counted before the page is given the event. The other way round, take() could subtract
        // first and wrap the unsigned counts below zero.
        std::lock_guard lock(mutex_);
        ++pending_;
        pending_bytes_ += text.size();
        most_pending_ = std::max(most_pending_, pending_);
        most_pending_bytes_ = std::max(most_pending_bytes_, pending_bytes_);
      }
      page_.push([this, text = std::move(text)] { take(text); });
    });
  }
  void post_after_delivery(std::function<void()> job) override {
    // The job travels from the main loop to the page and back. Both workers keep their order, so
    // by the time it runs, the page has taken each event emitted before it. `mutable` lets each
    // step move the job on, which works because each step runs once.
    main_.push([this, job = std::move(job)]() mutable {
      page_.push([this, job = std::move(job)]() mutable { main_.push(std::move(job)); });
    });
  }
  // Waits until the page has taken "end", for at most `limit`.
  bool ended(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return ended_; });
  }
  std::size_t most_pending() {
    std::lock_guard lock(mutex_);
    return most_pending_;
  }
  std::size_t most_pending_bytes() {
    std::lock_guard lock(mutex_);
    return most_pending_bytes_;
  }
  // The messages taken, or the first one out of order.
  std::string messages() {
    std::lock_guard lock(mutex_);
    return out_of_order_.empty() ? std::to_string(messages_) + " in order" : out_of_order_;
  }

 private:
  void take(const std::string& text) {
    Json event;
    // Parsed outside the lock, so the main loop can go on handing events over while the page is
    // slow. `rereads_` has to be at least 1, as the checks below read the parsed event.
    for (int i = 0; i < rereads_; ++i) event = Json::parse(text);
    std::lock_guard lock(mutex_);
    --pending_;
    pending_bytes_ -= text.size();
    if (event["event"] == "end") {
      ended_ = true;
      changed_.notify_all();
      return;
    }
    // A number has to equal the count of messages taken so far: after 0 and 1 the next must be 2,
    // so a lost, doubled or swapped event shows. Text carries no number, so there only its kind
    // and the final total are checked.
    bool expected = event["data"].is_number() ? event["data"] == messages_ : event["data"].is_string();
    // Only the first mismatch is kept, since one lost event would put the numbers after it off as
    // well. A message after the end counts as a mismatch too.
    if ((!expected || ended_) && out_of_order_.empty()) out_of_order_ = std::to_string(messages_) + ": " + text.substr(0, 80);
    ++messages_;
  }

  const int rereads_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t pending_ = 0;
  std::size_t pending_bytes_ = 0;
  std::size_t most_pending_ = 0;
  std::size_t most_pending_bytes_ = 0;
  std::size_t messages_ = 0;
  bool ended_ = false;
  std::string out_of_order_;
  Worker page_;
  Worker main_;
};

TEST_F(EventStream, AFloodWaitsForThePageNotOnlyForTheMainLoop) {
  sign_in_as("at-0");
  struct Flood {
    const char* name;
    std::size_t events;
    std::size_t text_size;  // each event's data: a string this long, or its number when 0
    int rereads;
  };
  // The first flood presses on the limit for events, with data of at most five digits each. The
  // second presses on the one for bytes: 1,200 strings of 32 KiB make 37.5 MiB.
  for (const Flood& flood : {Flood{"many small events", 60'000, 0, 20}, Flood{"large events", 1'200, 32 * 1024, 2}}) {
    SCOPED_TRACE(flood.name);
    service.on("POST", "/api/v1/ask", [flood](const httplib::Request&, httplib::Response& response) {
      auto sent = std::make_shared<std::size_t>(0);
      response.set_chunked_content_provider("text/event-stream", [flood, sent](std::size_t, httplib::DataSink& sink) {
        std::string batch;
        // At most 500 events go out per call, so the 1,200 large ones take calls of 500, 500 and
        // 200.
        for (int i = 0; i < 500 && *sent < flood.events; ++i, ++*sent) {
          std::string data = flood.text_size == 0 ? std::to_string(*sent) : Json(std::string(flood.text_size, 'x')).dump();
          batch += "data: " + data + "\n\n";
        }
        if (!batch.empty()) return sink.write(batch.data(), batch.size());
        sink.done();
        return true;
      });
    });
    PagedApp page(flood.rereads);
    ASSERT_TRUE(stream_events(access, page, "ask-1-1", "/api/v1/ask", nullptr).has_value());
    // The counts and peaks are final only when the page has taken the end, so they are read after
    // this.
    ASSERT_TRUE(page.ended(60s));
    EXPECT_EQ(page.messages(), std::to_string(flood.events) + " in order");
    EXPECT_LE(page.most_pending(), 4 * kStreamEventsPerMark);
    EXPECT_LE(page.most_pending_bytes(), 4 * kStreamBytesPerMark);
  }
}

}  // namespace
}  // namespace qv
