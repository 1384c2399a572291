// Every kind of request the program sends, answered with each redirect status towards the same
// origin and towards another one, as that other server sees it.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <thread>

#include "lib/opener.h"
#include "lib/temp_folder.h"
#include "lib/testing/fake_app.h"
#include "server/api_request.h"
#include "server/credentials.h"
#include "server/fetch_file.h"
#include "server/session_lifecycle.h"
#include "server/session_tokens.h"
#include "server/sign_in.h"
#include "server/testing/fake_clock.h"
#include "server/testing/memory_credential_store.h"
#include "server/testing/test_service.h"
#include "transfer/event_stream.h"
#include "transfer/multipart_post.h"
#include "transfer/transfer_test_folder.h"
#include "transfer/upload.h"

namespace qv {
namespace {

using testing::RecordedRequest;
using testing::TestService;

// What the redirect leads to answers every kind at once: a token answer that also acknowledges
// the upload's five bytes, JSON for the rest, and an event stream without blocks.
constexpr const char* kLandingAnswer = R"({"accessToken":"at-9","expiresIn":3600,"received":5,"refreshToken":"rt-9"})";

// The user's browser: it asks the service's sign-in page for the address it is given and
// follows the page's redirect to the loopback listener.
class Browser final : public Opener {
 public:
  // `origin` must be a prefix of every address later given to open_uri, which cuts that many
  // characters off the front.
  explicit Browser(std::string origin) : origin_(std::move(origin)) {}
  ~Browser() override { join(); }
  // Returns before the page has been fetched. The page's redirect ends at the loopback listener,
  // so a fetch made on the caller's own thread would hold up the sign-in that the redirect is
  // meant to complete.
  std::expected<void, std::string> open_uri(std::string_view uri) override {
    // The target is copied into a string of its own, because the view may be gone by the time the
    // thread runs. httplib takes the origin and the path with its query separately, hence the cut.
    thread_ = std::thread([this, target = std::string(uri.substr(origin_.size()))] {
      httplib::Client client(origin_);
      client.set_follow_location(true);
      // The address arrives already percent-encoded; encoding it again would change the query
      // values the page reads.
      client.set_url_encode(false);
      (void)client.Get(target.c_str());
    });
    return {};
  }
  std::expected<void, std::string> reveal(const std::filesystem::path&) override {
    return std::unexpected(std::string("not a file manager"));
  }
  // Can be called twice: after the first join the thread is no longer joinable. The destructor
  // relies on this, since destroying a joinable std::thread ends the program.
  void join() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::string origin_;
  std::thread thread_;
};

// The service, another server a redirect may point at, and a signed-in session with the first.
struct Scene {
  TestService home;
  TestService elsewhere;
  testing::MemoryCredentialStore store;
  testing::FakeClock clock;
  // Built from `store` and `clock`, so it has to stay declared below them: members are constructed
  // in the order of their declaration.
  ServiceAccess access{.credentials = store, .identifier = "com.quorvane.desktop", .clock = clock};
  testing::FakeApp app;
  testing::TransferTestFolder folder;

  explicit Scene(std::uint64_t expires_in = 3600) {
    // All three methods are registered on both servers, so a request that lands with the wrong
    // method or on the wrong server is still answered and recorded, and the checks can name it.
    for (TestService* server : {&home, &elsewhere}) {
      for (const char* method : {"GET", "POST", "PUT"}) server->on_json(method, "/landing", 200, kLandingAnswer);
    }
    // The guard is a local of the constructor, so the lock is released before a request in the
    // table needs the session.
    AuthState::Guard state = access.auth.lock();
    EXPECT_TRUE(store_credentials(access, state, home.origin(), {"at-0", expires_in, "rt-0"}));
  }
  ~Scene() { remove_temp_folder(); }
};

// One row of the table that check() works through. `method` and `path` say which request gets the
// redirect, `run` makes the program send it within a fresh Scene, and the flags say what may
// arrive at the far end.
struct Kind {
  std::string name;
  std::string method;  // of the request that is redirected
  std::string path;
  bool has_body;
  bool authorized;  // carries the bearer token
  std::function<Result<void>(Scene&)> run;
  bool result_ignored = false;  // the caller reads no outcome
};

// Drops the value and keeps the error, so that calls with different result types fit the one
// signature of `run`.
template <typename T>
Result<void> outcome(const Result<T>& result) {
  if (!result) return std::unexpected(result.error());
  return {};
}

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> table = {
      {"api_request GET", "GET", "/api/v1/cases", false, true,
       [](Scene& s) { return outcome(api_call(s.access, "GET", "/api/v1/cases", std::nullopt)); }},
      {"api_request POST", "POST", "/api/v1/cases", true, true,
       [](Scene& s) { return outcome(api_call(s.access, "POST", "/api/v1/cases", Json{{"name", "Doe v. Roe"}})); }},
      {"token refresh", "POST", std::string(kRefreshPath), true, false,
       [](Scene& s) {
         // Two hours are 7200 seconds, past the 3600 the session was stored with, so
         // current_session has to refresh the token first.
         s.clock.advance(std::chrono::hours(2));
         return outcome(current_session(s.access));
       }},
      {"sign-in code exchange", "POST", std::string(kTokenPath), true, false,
       [](Scene& s) {
         // Stands in for the sign-in page: it sends the browser back to the address the program
         // asked for, with a code and the same `state` it was given. The exchange of that code is
         // the request check() redirects.
         s.home.on("GET", "/desktop/authorize", [](const httplib::Request& request, httplib::Response& response) {
           response.set_redirect(request.get_param_value("redirect_uri") + "?code=the-code&state=" +
                                 request.get_param_value("state"));
         });
         Browser browser(s.home.origin());
         auto result = sign_in(s.access, browser, s.home.origin());
         browser.join();
         return result;
       }},
      {"revoke", "POST", std::string(kRevokePath), true, false,
       [](Scene& s) -> Result<void> {
         // sign_out hands back nothing to judge, so this row always reports success and sets
         // `result_ignored`; only the recorded requests count.
         sign_out(s.access);
         return {};
       },
       true},
      {"stream", "POST", "/api/v1/ask", true, true,
       [](Scene& s) { return stream_events(s.access, s.app, "ask-1-1", "/api/v1/ask", Json{{"q", "why"}}); }},
      {"multipart post", "POST", "/api/v1/firms/f1/caption", true, true,
       [](Scene& s) {
         auto file = s.folder.write("c.pdf", "%PDF-1.7 caption");
         return outcome(post_file(s.access, "/api/v1/firms/f1/caption", file, "file"));
       }},
      {"upload chunk", "PUT", "/api/v1/matters/m1/uploads/u1", true, true,
       [](Scene& s) {
         // The start and finish of the upload are answered normally, so the chunk is the one
         // request redirected. No `received` is given here, so sending begins at 0, and the five
         // bytes of "hello" fit the landing answer's `received` of 5, which ends the upload after
         // one chunk.
         s.home.on_json("POST", "/api/v1/matters/m1/uploads", 200, R"({"uploadId":"u1"})");
         s.home.on_json("POST", "/api/v1/matters/m1/uploads/u1/complete", 200, "{}");
         UploadRequest upload{"up-1-1", "m1", s.folder.write("a.txt", "hello"), Json::object()};
         // The wait does nothing, so an unexpected retry would show up as a second request and not
         // as a slow test.
         return outcome(upload_file(s.access, s.app, upload, [](std::chrono::seconds) {}));
       }},
      {"fetch file", "GET", "/api/v1/evidence/e1/file", false, true,
       [](Scene& s) { return outcome(fetch_file(s.access, "/api/v1/evidence/e1/file")); }},
  };
  return table;
}

// The method each redirect status leaves a request with.
const std::map<std::pair<std::string, int>, std::string> kMethodAfter = {
    {{"GET", 301}, "GET"},  {{"GET", 302}, "GET"},  {{"GET", 303}, "GET"},  {{"GET", 307}, "GET"},  {{"GET", 308}, "GET"},
    {{"POST", 301}, "GET"}, {{"POST", 302}, "GET"}, {{"POST", 303}, "GET"}, {{"POST", 307}, "POST"}, {{"POST", 308}, "POST"},
    {{"PUT", 301}, "PUT"},  {{"PUT", 302}, "PUT"},  {{"PUT", 303}, "GET"},  {{"PUT", 307}, "PUT"},  {{"PUT", 308}, "PUT"},
};

// Keeps the server's order and leaves out other traffic, such as an upload's start and finish, so
// that the counts in check() concern one path alone.
std::vector<RecordedRequest> to(const TestService& server, const std::string& path) {
  std::vector<RecordedRequest> out;
  for (RecordedRequest& request : server.requests()) {
    if (request.path == path) out.push_back(std::move(request));
  }
  return out;
}

// One kind of request answered with one redirect status; a failed check ends this case alone.
void check(const Kind& kind, int status, bool other_origin) {
  SCOPED_TRACE(kind.name + ", " + std::to_string(status) + (other_origin ? ", another origin" : ", same origin"));
  // New servers and a new session for each case, so no recorded request or refreshed token carries
  // over to the next.
  Scene scene;
  const std::string target = (other_origin ? scene.elsewhere.origin() : scene.home.origin()) + "/landing";
  scene.home.on(kind.method, kind.path, [status, target](const httplib::Request&, httplib::Response& response) {
    response.status = status;
    response.set_header("Location", target);
  });

  Result<void> result = kind.run(scene);

  auto sent = to(scene.home, kind.path);
  // Exactly one request also shows that a refused redirect is not tried again.
  ASSERT_EQ(sent.size(), 1u);
  auto away = scene.elsewhere.requests();
  // A request with a body is refused for each status, even where the redirect would have turned it
  // into a GET without one, as 303 does with a POST.
  if (other_origin && kind.has_body) {
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(away.empty()) << away.front().method << " " << away.front().body;
    if (kind.result_ignored) return;
    ASSERT_FALSE(result.has_value());
    // Status 0 marks a failure without an answer from the service; the redirect's own status is
    // not passed on.
    EXPECT_EQ(result.error().status, 0);
    EXPECT_EQ(result.error().code, codes::network);
    EXPECT_TRUE(result.error().message.starts_with("Can't reach Quorvane: ")) << result.error().message;
    EXPECT_NE(result.error().message.find("refused a redirect to " + scene.elsewhere.origin()), std::string::npos)
        << result.error().message;
    return;
  }
  if (!kind.result_ignored) {
    EXPECT_TRUE(result.has_value()) << result.error().message;
  }
  auto landed = other_origin ? away : to(scene.home, "/landing");
  ASSERT_EQ(landed.size(), 1u);
  // The landing page at home must stay untouched when the redirect points elsewhere.
  if (other_origin) {
    EXPECT_TRUE(to(scene.home, "/landing").empty());
  }
  // For a POST answered with 302 this gives GET, so the landed body must be empty and Content-Type
  // gone; with 307 it stays POST and the body must equal the one first sent.
  const std::string& method = kMethodAfter.at({kind.method, status});
  EXPECT_EQ(landed[0].method, method);
  EXPECT_EQ(landed[0].body, method == kind.method ? sent[0].body : std::string());
  if (method != kind.method) {
    EXPECT_FALSE(landed[0].has_header("Content-Type"));
  }
  // The token follows within the origin only. Kinds that never carried one, such as the token
  // refresh, must not gain one on the way.
  EXPECT_EQ(landed[0].has_header("Authorization"), kind.authorized && !other_origin);
  EXPECT_EQ(landed[0].header("User-Agent"), user_agent());
}

// Nine kinds, five statuses and two targets make 90 cases; the seven kinds with a body account for
// 35 refusals.
TEST(Redirect, NoBodyOrCredentialEverReachesAnotherOrigin) {
  for (const Kind& kind : kinds()) {
    for (int status : {301, 302, 303, 307, 308}) {
      for (bool other_origin : {false, true}) check(kind, status, other_origin);
    }
  }
}

}  // namespace
}  // namespace qv
