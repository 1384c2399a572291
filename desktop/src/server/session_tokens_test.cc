#include "server/session_tokens.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "server/api_request.h"
#include "server/testing/service_fixture.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

struct SessionTokens : testing::ServiceFixture {
  void SetUp() override {
    service.on("GET", "/api/v1/me", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(Json{{"token", request.get_header_value("Authorization")}}.dump(), "application/json");
    });
  }
  // The bearer token that a request for "/api/v1/me" carried.
  Result<std::string> bearer() {
    auto answer = api_call(access, "GET", "/api/v1/me", std::nullopt);
    if (!answer) return std::unexpected(answer.error());
    return (*answer)["token"].get<std::string>();
  }
};

TEST_F(SessionTokens, ATokenIsUsedUntilThirtySecondsBeforeItsEnd) {
  answer_refreshes();
  sign_in_as("at-0", 3600);
  clock.advance(3569s);
  EXPECT_EQ(bearer(), "Bearer at-0");
  EXPECT_EQ(refreshes, 0);
  clock.advance(1s);  // now exactly 30 seconds before the end
  EXPECT_EQ(bearer(), "Bearer at-1");
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(stored_token(), "rt-1");
}

TEST_F(SessionTokens, ALifetimeOfThirtySecondsOrLessIsNeverUsable) {
  answer_refreshes(30);
  sign_in_as("at-0", 30);
  EXPECT_EQ(bearer(), "Bearer at-1");
  EXPECT_EQ(bearer(), "Bearer at-2");
  EXPECT_EQ(refreshes, 2);
}

TEST_F(SessionTokens, TenCommandsOnAnExpiredSessionShareOneRefresh) {
  constexpr int kCommands = 10;
  std::latch started(kCommands + 1);
  service.on("POST", "/api/v1/auth/refresh", [&](const httplib::Request& request, httplib::Response& response) {
    ++refreshes;
    EXPECT_EQ(request.body, R"({"refreshToken":"rt-0"})");
    // Every command is under way before the refresh is answered.
    started.arrive_and_wait();
    response.set_content(R"({"accessToken":"at-1","expiresIn":3600,"refreshToken":"rt-1"})", "application/json");
  });
  sign_in_as("at-0", 10);
  std::vector<Result<std::string>> tokens(kCommands, std::unexpected(ApiError{}));
  std::vector<std::thread> commands;
  for (int i = 0; i < kCommands; ++i) {
    commands.emplace_back([&, i] {
      started.count_down();
      tokens[i] = bearer();
    });
  }
  for (auto& command : commands) command.join();
  EXPECT_EQ(service.count("POST", "/api/v1/auth/refresh"), 1u);
  for (const auto& token : tokens) EXPECT_EQ(token, "Bearer at-1");
  EXPECT_EQ(service.count("GET", "/api/v1/me"), static_cast<std::size_t>(kCommands));
}

TEST_F(SessionTokens, ARefusedRefreshSignsOutAndDeletesTheStoredToken) {
  for (int status : {401, 400}) {
    service.on_json("POST", "/api/v1/auth/refresh", status, R"({"error":{"code":"invalid_grant","message":"No."}})");
    sign_in_as("at-0", 0);
    EXPECT_EQ(bearer().error(), errors::signed_out()) << status;
    EXPECT_FALSE(stored_token().has_value());
    EXPECT_FALSE(session().has_value());
    EXPECT_EQ(server(), service.origin());
    std::size_t before = service.requests().size();
    EXPECT_EQ(bearer().error(), errors::signed_out());
    EXPECT_EQ(service.requests().size(), before);
  }
}

TEST_F(SessionTokens, AnotherRefreshFailureKeepsTheStoredTokenForTheNextTry) {
  for (int status : {500, 429}) {
    service.on_json("POST", "/api/v1/auth/refresh", status, R"({"error":{"code":"busy","message":"Later."}})");
    sign_in_as("at-0", 0);
    auto failed = bearer();
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error(), api_error(status, "busy", "Later."));
    EXPECT_EQ(stored_token(), "rt-0");
    std::size_t before = service.count("POST", "/api/v1/auth/refresh");
    EXPECT_FALSE(bearer().has_value());
    EXPECT_EQ(service.count("POST", "/api/v1/auth/refresh"), before + 1);
  }
}

TEST_F(SessionTokens, AnUnusableTokenAnswerChangesNothing) {
  service.on_json("POST", "/api/v1/auth/refresh", 200, R"({"accessToken":"at-1","expiresIn":3600})");
  sign_in_as("at-0", 0);
  auto failed = bearer();
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().code, "bad_response");
  EXPECT_EQ(stored_token(), "rt-0");
  EXPECT_EQ(session()->access_token, "at-0");
}

TEST_F(SessionTokens, AFailedWriteOfTheNewTokenKeepsTheOldSession) {
  answer_refreshes();
  sign_in_as("at-0", 0);
  store.fail_writes = true;
  auto failed = bearer();
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().code, "keychain");
  EXPECT_EQ(failed.error().message, "the store refused the write");
  EXPECT_EQ(session()->access_token, "at-0");
  EXPECT_EQ(stored_token(), "rt-0");
}

TEST_F(SessionTokens, WithoutAnOriginOrAStoredTokenTheAnswerIsSignedOut) {
  EXPECT_EQ(current_session(access).error(), errors::signed_out());
  EXPECT_EQ(store.reads(), 0);  // the store is not consulted without an origin
  access.auth.lock().server() = service.origin();
  EXPECT_EQ(current_session(access).error(), errors::signed_out());
  EXPECT_EQ(server(), service.origin());
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(SessionTokens, AHugeLifetimeIsHeldBackAndEndsNothing) {
  sign_in_as("at-0", std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(bearer(), "Bearer at-0");
}

}  // namespace
}  // namespace qv
