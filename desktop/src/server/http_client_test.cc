/*
 * Sends real requests through `send` to local services and checks both ends: what the service
 * received and what the caller got back. `RawService` answers with literal text and is compared
 * with the exact request text, so header order and framing count; `TestService` routes by method
 * and path, which the redirect tests need. Each send gets a new client from `http_client()`, so no
 * connection or setting carries over from one to the next. The tests run on to file bodies,
 * failures, redirects and the time limit.
 */
#include "server/http_client.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "context/configuration.h"
#include "server/request_url.h"
#include "server/testing/raw_service.h"
#include "server/testing/test_service.h"

namespace qv {
namespace {

using testing::RawService;
using testing::TestService;

// The length must stay equal to the body's two bytes: a larger one would make every answer built
// from this text count as cut short.
constexpr const char* kOkAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";

// An unnamed file holding `bytes`, gone when it closes.
class ScratchFile {
 public:
  // The flush matters because the client reads through the descriptor, which does not see bytes
  // still waiting in the stream's buffer.
  explicit ScratchFile(const std::string& bytes) : file_(std::tmpfile()) {
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::fflush(file_);
  }
  // Closing the stream closes its descriptor too, and `FileBody` only borrows that, so a
  // ScratchFile has to outlive every send that uses it.
  ~ScratchFile() { std::fclose(file_); }
  // A copy would close the same stream a second time.
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  [[nodiscard]] int fd() const { return fileno(file_); }

 private:
  std::FILE* file_;
};

// The pattern repeats only every 251 bytes: index 35 gives 245, and index 36 gives 252 % 251 = 1.
// As 251 divides no power of two, a block of such a size that is lost, doubled or out of place
// shifts the pattern and shows in a comparison.
std::string numbered_bytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  return bytes;
}

TEST(HttpClient, UserAgentNamesTheBuildAndThePlatform) {
  // The version is written out here and in the expected requests below, so a new version in the
  // embedded configuration means changing these texts as well.
  EXPECT_EQ(user_agent(), "Quorvane-Desktop/0.1.29 (linux)");
  AppConfig config = parse_configuration(embedded_configuration_text());
  EXPECT_EQ(user_agent(), "Quorvane-Desktop/" + config.version_text + " (" + std::string(kPlatformName) + ")");
}

TEST(HttpClient, RequestsGoOutAsTheyWereBuilt) {
  RawService service([](const std::string&) { return std::string(kOkAnswer); });
  // The address holds a space in the path, another in the query, and a fragment. The request line
  // expected below has both spaces as %20 and nothing from '#' on.
  HttpRequest get{.url = request_url(service.origin(), "/api/v1/cases/a b?q=1 2#part")};
  auto answer = http_client().send(get);
  ASSERT_TRUE(answer.has_value()) << answer.error().text;
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, "ok");
  EXPECT_EQ(answer->header("content-length"), "2");

  // Neither kind of body is set, yet a POST must still announce `Content-Length: 0`, so that the
  // service knows not to wait for one.
  HttpRequest post{.method = "POST", .url = request_url(service.origin(), "/api/v1/x")};
  ASSERT_TRUE(http_client().send(post).has_value());

  HttpRequest custom{.method = "PURGE", .url = request_url(service.origin(), "/api/v1/y"), .body = R"({"a":1})"};
  custom.headers.push_back({"content-type", "application/json"});
  ASSERT_TRUE(http_client().send(custom).has_value());

  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 3u);
  const std::string host = "Host: " + service.origin().substr(7) + "\r\n";
  EXPECT_EQ(requests[0], "GET /api/v1/cases/a%20b?q=1%202 HTTP/1.1\r\n" + host +
                             "User-Agent: Quorvane-Desktop/0.1.29 (linux)\r\nAccept: */*\r\n\r\n");
  EXPECT_EQ(requests[1], "POST /api/v1/x HTTP/1.1\r\n" + host +
                             "User-Agent: Quorvane-Desktop/0.1.29 (linux)\r\nAccept: */*\r\nContent-Length: 0\r\n\r\n");
  // The request's own header keeps its lower-case spelling and follows the client's, and the
  // length 7 counts the bytes of {"a":1}.
  EXPECT_EQ(requests[2], "PURGE /api/v1/y HTTP/1.1\r\n" + host +
                             "User-Agent: Quorvane-Desktop/0.1.29 (linux)\r\nAccept: */*\r\n"
                             "content-type: application/json\r\nContent-Length: 7\r\n\r\n{\"a\":1}");
}

TEST(HttpClient, AFileBodyGoesOutAsItsRangeOfTheFile) {
  RawService service([](const std::string&) { return std::string(kOkAnswer); });
  ScratchFile file("0123456789");
  // Offset 2 and length 5 pick "23456" out of the ten digits, leaving bytes unsent on both sides
  // of the range.
  HttpRequest put{.method = "PUT", .url = service.origin() + "/api/v1/x", .file_body = FileBody{file.fd(), 2, 5}};
  put.headers.push_back({"content-type", "application/octet-stream"});
  auto answer = http_client().send(put);
  ASSERT_TRUE(answer.has_value()) << answer.error().text;
  EXPECT_EQ(answer->status, 200);

  // The same descriptor again, now from offset 0: the body must start at its own offset, not where
  // the writing or the previous send left the file.
  HttpRequest untyped{.method = "POST", .url = service.origin() + "/api/v1/y", .file_body = FileBody{file.fd(), 0, 3}};
  ASSERT_TRUE(http_client().send(untyped).has_value());

  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 2u);
  const std::string host = "Host: " + service.origin().substr(7) + "\r\n";
  EXPECT_EQ(requests[0], "PUT /api/v1/x HTTP/1.1\r\n" + host +
                             "User-Agent: Quorvane-Desktop/0.1.29 (linux)\r\nAccept: */*\r\n"
                             "content-type: application/octet-stream\r\nContent-Length: 5\r\n\r\n23456");
  // No content-type line may appear: libcurl by itself labels a POST as form data, which would be
  // untrue of a file's bytes.
  EXPECT_EQ(requests[1], "POST /api/v1/y HTTP/1.1\r\n" + host +
                             "User-Agent: Quorvane-Desktop/0.1.29 (linux)\r\nAccept: */*\r\nContent-Length: 3\r\n\r\n012");
}

TEST(HttpClient, ALargeFileBodyArrivesWholeAndIsSentAgainAfterARedirect) {
  // Larger than the pieces the body is read in, from an offset that is not a multiple of them.
  const std::string bytes = numbered_bytes(3 * 1024 * 1024 + 11);
  const std::size_t offset = 7;
  ScratchFile file(bytes);
  TestService service;
  service.on("PUT", "/moved", [](const httplib::Request&, httplib::Response& response) {
    // A 307 keeps the method and the body, so the client has to go back to the start of the range
    // and read it a second time. The relative Location stays on the same origin, where a body may
    // be sent again.
    response.status = 307;
    response.set_header("Location", "/landing");
  });
  service.on_json("PUT", "/landing", 200, "{}");
  HttpRequest put{.method = "PUT", .url = service.origin() + "/moved",
                  .file_body = FileBody{file.fd(), offset, bytes.size() - offset}};
  auto answer = http_client().send(put);
  ASSERT_TRUE(answer.has_value()) << answer.error().text;
  EXPECT_EQ(answer->status, 200);
  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].path, "/landing");
  // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of 3,145,732 bytes each;
  // the path tells which of the two sends went wrong.
  for (const auto& request : requests) EXPECT_TRUE(request.body == bytes.substr(offset)) << request.path;
}

TEST(HttpClient, AFramedFileBodyGoesOutHeadRangeTailAndIsSentWholeAgainAfterARedirect) {
  const std::string bytes = numbered_bytes(3 * 1024 * 1024 + 11);
  ScratchFile file(bytes);
  // A head longer than one piece of the body, so that pieces also end inside it.
  const std::string head = "head:" + std::string(300 * 1024, 'h');
  const std::string tail = ":tail";
  TestService service;
  service.on("POST", "/moved", [](const httplib::Request&, httplib::Response& response) {
    response.status = 307;
    response.set_header("Location", "/landing");
  });
  service.on_json("POST", "/landing", 200, "{}");
  // The range starts at 5, so the redirect has to rewind all three parts: the head, the file from
  // byte 5 and the tail.
  HttpRequest post{.method = "POST", .url = service.origin() + "/moved",
                   .file_body = FileBody{file.fd(), 5, bytes.size() - 5, head, tail}};
  auto answer = http_client().send(post);
  ASSERT_TRUE(answer.has_value()) << answer.error().text;
  EXPECT_EQ(answer->status, 200);
  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& request : requests) {
    // The announced length covers the frame as well: 307,205 bytes of head, 3,145,734 of the file
    // and 5 of tail make 3,452,944.
    EXPECT_EQ(request.header("Content-Length"), std::to_string(head.size() + bytes.size() - 5 + tail.size()));
    EXPECT_TRUE(request.body == head + bytes.substr(5) + tail) << request.path;
  }
}

TEST(HttpClient, AFileBodyThatCannotBeReadWholeFailsWithTheFilesReason) {
  ScratchFile file("0123456789");
  // A directory can be opened for reading, but reading from it fails with EISDIR, which gives a
  // real system error without depending on file permissions.
  int folder = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  const std::pair<FileBody, int> cases[] = {
      {FileBody{file.fd(), 5, 10}, 0},          // the file ends before the body does
      {FileBody{file.fd(), 10, 1}, 0},          // nothing left at the offset
      {FileBody{file.fd(), 5, 10, "head", "tail"}, 0},  // framed: the tail is never reached
      {FileBody{folder, 0, 10}, EISDIR},        // not readable at all
  };
  for (const auto& [body, reason] : cases) {
    // Each case gets its own service, so a request broken off in the middle of its body cannot
    // affect the next one.
    RawService service([](const std::string&) { return std::string(kOkAnswer); });
    HttpRequest put{.method = "PUT", .url = service.origin() + "/api/v1/x", .file_body = body};
    auto answer = http_client().send(put);
    ASSERT_FALSE(answer.has_value()) << body.offset;
    // An optional that was never set does not equal 0, so this also tells a file that ended early
    // from a failure that has nothing to do with the file.
    EXPECT_EQ(answer.error().file_body_error, reason) << body.offset;
    EXPECT_NE(answer.error().text.find(service.origin() + "/api/v1/x"), std::string::npos) << answer.error().text;
  }
  ::close(folder);
}

TEST(HttpClient, NoAnswerIsATransportFailureNamingTheAddress) {
  std::string origin;
  {
    // The inner block ends the service before the send; only its origin is kept, and no service
    // answers there any more.
    RawService gone([](const std::string&) { return std::string(); });
    origin = gone.origin();
  }
  auto answer = http_client().send(HttpRequest{.url = origin + "/api/v1/meta"});
  ASSERT_FALSE(answer.has_value());
  EXPECT_NE(answer.error().text.find(origin + "/api/v1/meta"), std::string::npos) << answer.error().text;
}

TEST(HttpClient, AnAnswerCutShortKeepsItsStatusAndNamesTheBodyFailure) {
  // The head promises 100 bytes and only the 5 of "short" follow. Since the head did arrive, the
  // result is a response with its status and a `body_failure`, not a `TransportFailure`.
  RawService service([](const std::string&) { return std::string("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort"); });
  auto answer = http_client().send(HttpRequest{.url = service.origin() + "/api/v1/x"});
  ASSERT_TRUE(answer.has_value()) << answer.error().text;
  EXPECT_EQ(answer->status, 200);
  ASSERT_TRUE(answer->body_failure.has_value());
}

TEST(HttpClient, FollowsTenRedirectsButNotEleven) {
  TestService service;
  for (int hop = 1; hop <= 11; ++hop) {
    // `hop` is captured by value because the handler runs after the loop has moved on. Each
    // address leads to the one below it, so starting at /hop/10 takes exactly ten redirects to
    // reach /hop/0.
    service.on("GET", "/hop/" + std::to_string(hop), [hop](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/hop/" + std::to_string(hop - 1));
    });
  }
  service.on_json("GET", "/hop/0", 200, "{}");
  auto ten = http_client().send(HttpRequest{.url = service.origin() + "/hop/10"});
  ASSERT_TRUE(ten.has_value()) << ten.error().text;
  EXPECT_EQ(ten->status, 200);
  EXPECT_EQ(ten->body, "{}");
  auto eleven = http_client().send(HttpRequest{.url = service.origin() + "/hop/11"});
  // Past the limit the caller gets a failure, not the last redirect as if it were the answer.
  EXPECT_FALSE(eleven.has_value());
}

TEST(HttpClient, TheAuthorizationHeaderStaysWithItsOrigin) {
  TestService home;
  TestService elsewhere;
  elsewhere.on_json("GET", "/landing", 200, "{}");
  home.on_json("GET", "/landing", 200, "{}");
  home.on("GET", "/away", [&](const httplib::Request&, httplib::Response& response) {
    response.set_redirect(elsewhere.origin() + "/landing");
  });
  home.on("GET", "/here", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/landing"); });

  // The order fixes the indexes below: `home` sees /away, then /here, then /landing, so the
  // request redirected within the origin is its third.
  for (const char* path : {"/away", "/here"}) {
    HttpRequest request{.url = home.origin() + path};
    request.headers.push_back({"authorization", "Bearer secret-token"});
    auto answer = http_client().send(request);
    ASSERT_TRUE(answer.has_value()) << answer.error().text;
    EXPECT_EQ(answer->status, 200);
  }
  auto away = elsewhere.requests();
  ASSERT_EQ(away.size(), 1u);
  EXPECT_FALSE(away[0].has_header("Authorization"));
  // Only the authorization is left behind; the user agent still goes to the other origin.
  EXPECT_EQ(away[0].header("User-Agent"), user_agent());
  auto here = home.requests();
  ASSERT_EQ(here.size(), 3u);
  EXPECT_EQ(here[2].path, "/landing");
  EXPECT_EQ(here[2].header("Authorization"), "Bearer secret-token");
}

TEST(HttpClient, AnAuthorizationThatLeftItsOriginDoesNotComeBackWithALaterRedirect) {
  TestService home;
  TestService elsewhere;
  home.on("GET", "/away", [&](const httplib::Request&, httplib::Response& response) {
    // The chain leaves `home` and returns to it. A rule that compared each address only with the
    // first origin would hand the header back on the last step, so the client has to remember that
    // it was dropped.
    response.set_redirect(elsewhere.origin() + "/back");
  });
  elsewhere.on("GET", "/back", [&](const httplib::Request&, httplib::Response& response) {
    response.set_redirect(home.origin() + "/landing");
  });
  home.on_json("GET", "/landing", 200, "{}");
  HttpRequest request{.url = home.origin() + "/away"};
  request.headers.push_back({"authorization", "Bearer secret-token"});
  auto answer = http_client().send(request);
  ASSERT_TRUE(answer.has_value()) << answer.error().text;
  EXPECT_EQ(answer->status, 200);
  auto here = home.requests();
  ASSERT_EQ(here.size(), 2u);
  EXPECT_EQ(here[0].header("Authorization"), "Bearer secret-token");
  EXPECT_EQ(here[1].path, "/landing");
  EXPECT_FALSE(here[1].has_header("Authorization"));
}

TEST(HttpClient, ARedirectOnlyLeadsToHttpOrHttps) {
  TestService service;
  service.on("GET", "/elsewhere", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("file:///etc/passwd");
  });
  auto answer = http_client().send(HttpRequest{.url = service.origin() + "/elsewhere"});
  ASSERT_FALSE(answer.has_value());
  // The failure names the address that was asked for, not the one the redirect pointed to.
  EXPECT_NE(answer.error().text.find(service.origin() + "/elsewhere"), std::string::npos) << answer.error().text;
}

TEST(HttpClient, ARequestMayShortenItsTimeLimit) {
  std::atomic<bool> release{false};  // outlives the service and its handler thread
  TestService service;
  service.on("GET", "/slow", [&](const httplib::Request&, httplib::Response& response) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    response.set_content("late", "text/plain");
  });
  // The 200 milliseconds take the place of the client's 120 seconds, so the test ends soon
  // although the handler does not answer by itself.
  HttpRequest request{.url = service.origin() + "/slow", .time_limit = std::chrono::milliseconds(200)};
  auto answer = http_client().send(request);
  // This has to come before any check that could leave the test early, as the handler loops until
  // it is set. No head was sent by then, so the timeout is a failure and not a response with a
  // `body_failure`.
  release = true;
  EXPECT_FALSE(answer.has_value());
}

}  // namespace
}  // namespace qv
