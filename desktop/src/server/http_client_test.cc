#include "server/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "context/configuration.h"
#include "server/request_url.h"
#include "server/testing/raw_service.h"
#include "server/testing/test_service.h"

namespace qv {
namespace {

using testing::RawService;
using testing::TestService;

constexpr const char* kOkAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";

TEST(HttpClient, UserAgentNamesTheBuildAndThePlatform) {
  EXPECT_EQ(user_agent(), "Quorvane-Desktop/0.1.29 (linux)");
  AppConfig config = parse_configuration(embedded_configuration_text());
  EXPECT_EQ(user_agent(), "Quorvane-Desktop/" + config.version_text + " (" + std::string(kPlatformName) + ")");
}

TEST(HttpClient, RequestsGoOutAsTheyWereBuilt) {
  RawService service([](const std::string&) { return std::string(kOkAnswer); });
  HttpRequest get{.url = request_url(service.origin(), "/api/v1/cases/a b?q=1 2#part")};
  auto answer = http_client().send(get);
  ASSERT_TRUE(answer.has_value()) << answer.error().text;
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, "ok");
  EXPECT_EQ(answer->header("content-length"), "2");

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
  EXPECT_EQ(requests[2], "PURGE /api/v1/y HTTP/1.1\r\n" + host +
                             "User-Agent: Quorvane-Desktop/0.1.29 (linux)\r\nAccept: */*\r\n"
                             "content-type: application/json\r\nContent-Length: 7\r\n\r\n{\"a\":1}");
}

TEST(HttpClient, NoAnswerIsATransportFailureNamingTheAddress) {
  std::string origin;
  {
    RawService gone([](const std::string&) { return std::string(); });
    origin = gone.origin();
  }
  auto answer = http_client().send(HttpRequest{.url = origin + "/api/v1/meta"});
  ASSERT_FALSE(answer.has_value());
  EXPECT_NE(answer.error().text.find(origin + "/api/v1/meta"), std::string::npos) << answer.error().text;
}

TEST(HttpClient, AnAnswerCutShortKeepsItsStatusAndNamesTheBodyFailure) {
  RawService service([](const std::string&) { return std::string("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort"); });
  auto answer = http_client().send(HttpRequest{.url = service.origin() + "/api/v1/x"});
  ASSERT_TRUE(answer.has_value()) << answer.error().text;
  EXPECT_EQ(answer->status, 200);
  ASSERT_TRUE(answer->body_failure.has_value());
}

TEST(HttpClient, FollowsTenRedirectsButNotEleven) {
  TestService service;
  for (int hop = 1; hop <= 11; ++hop) {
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
  EXPECT_EQ(away[0].header("User-Agent"), user_agent());
  auto here = home.requests();
  ASSERT_EQ(here.size(), 3u);
  EXPECT_EQ(here[2].path, "/landing");
  EXPECT_EQ(here[2].header("Authorization"), "Bearer secret-token");
}

TEST(HttpClient, ARequestMayShortenItsTimeLimit) {
  std::atomic<bool> release{false};  // outlives the service and its handler thread
  TestService service;
  service.on("GET", "/slow", [&](const httplib::Request&, httplib::Response& response) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    response.set_content("late", "text/plain");
  });
  HttpRequest request{.url = service.origin() + "/slow", .time_limit = std::chrono::milliseconds(200)};
  auto answer = http_client().send(request);
  release = true;
  EXPECT_FALSE(answer.has_value());
}

}  // namespace
}  // namespace qv
