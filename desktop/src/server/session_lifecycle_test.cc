#include "server/session_lifecycle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "context/asset_scope.h"
#include "lib/temp_folder.h"
#include "lib/testing/fake_app.h"
#include "server/api_request.h"
#include "server/commands.h"
#include "server/testing/service_fixture.h"

namespace qv {
namespace {

struct SessionLifecycle : testing::ServiceFixture {
  // An origin where nothing listens.
  static std::string unreachable_origin() {
    testing::TestService gone;
    return gone.origin();
  }
};

TEST_F(SessionLifecycle, RestoreWithNothingStoredChangesNothing) {
  EXPECT_EQ(restore_session(access, service.origin()), false);
  EXPECT_EQ(server(), "");
  EXPECT_TRUE(service.requests().empty());
  EXPECT_EQ(restore_session(access, "ftp://x").error(), errors::server_needs_https());
}

TEST_F(SessionLifecycle, RestoreRefreshesTheStoredTokenIntoASession) {
  answer_refreshes();
  store.put(testing::kIdentifier, service.origin(), "rt-0");
  EXPECT_EQ(restore_session(access, " " + service.origin() + "/cases "), true);
  EXPECT_EQ(server(), service.origin());
  EXPECT_EQ(session()->access_token, "at-1");
  EXPECT_EQ(stored_token(), "rt-1");
  auto refresh = service.requests().at(0);
  EXPECT_EQ(refresh.body, R"({"refreshToken":"rt-0"})");
  EXPECT_EQ(refresh.header("Content-Type"), "application/json");
  EXPECT_FALSE(refresh.has_header("Authorization"));
}

TEST_F(SessionLifecycle, ARefusedRestoreDeletesTheTokenAndTheNextNeedsNoRequest) {
  service.on_json("POST", "/api/v1/auth/refresh", 401, "{}");
  store.put(testing::kIdentifier, service.origin(), "rt-0");
  EXPECT_EQ(restore_session(access, service.origin()), false);
  EXPECT_FALSE(stored_token().has_value());
  EXPECT_EQ(server(), service.origin());
  EXPECT_EQ(restore_session(access, service.origin()), false);
  EXPECT_EQ(service.requests().size(), 1u);
}

TEST_F(SessionLifecycle, ARestoreThatCannotReachTheServiceKeepsTheToken) {
  std::string gone = unreachable_origin();
  store.put(testing::kIdentifier, gone, "rt-0");
  auto failed = restore_session(access, gone);
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().code, "network");
  EXPECT_EQ(store.secret(testing::kIdentifier, gone), "rt-0");
  EXPECT_EQ(server(), gone);
  EXPECT_FALSE(session().has_value());

  answer_refreshes();
  store.put(testing::kIdentifier, service.origin(), "rt-0");
  EXPECT_EQ(restore_session(access, service.origin()), true);
}

TEST_F(SessionLifecycle, RestoringAnotherOriginNeverCarriesTheEarlierToken) {
  sign_in_as("token-of-the-first-origin");
  testing::TestService second;
  second.on_json("POST", "/api/v1/auth/refresh", 500, "{}");
  second.on_json("GET", "/api/v1/x", 200, "{}");
  store.put(testing::kIdentifier, second.origin(), "rt-second");
  EXPECT_EQ(restore_session(access, second.origin()).error().status, 500);
  EXPECT_EQ(server(), second.origin());
  EXPECT_FALSE(session().has_value());
  EXPECT_EQ(api_call(access, "GET", "/api/v1/x", std::nullopt).error().status, 500);
  for (const auto& request : second.requests()) {
    EXPECT_NE(request.header("Authorization"), "Bearer token-of-the-first-origin") << request.path;
  }
  EXPECT_EQ(second.count("GET", "/api/v1/x"), 0u);
}

TEST_F(SessionLifecycle, SignOutRevokesDeletesAndForgets) {
  service.on_json("POST", "/api/v1/auth/revoke", 500, "not read");
  sign_in_as("at-0", 3600, "rt-9");
  std::filesystem::create_directories(temp_folder_path());
  std::ofstream(temp_folder_path() / "download.pdf") << "x";
  sign_out(access);
  EXPECT_EQ(server(), "");
  EXPECT_FALSE(session().has_value());
  EXPECT_FALSE(stored_token().has_value());
  EXPECT_FALSE(std::filesystem::exists(temp_folder_path()));
  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/api/v1/auth/revoke");
  EXPECT_EQ(requests[0].body, R"({"refreshToken":"rt-9"})");
  EXPECT_FALSE(requests[0].has_header("Authorization"));
  EXPECT_EQ(api_call(access, "GET", "/api/v1/x", std::nullopt).error(), errors::signed_out());
  EXPECT_EQ(service.requests().size(), 1u);
}

TEST_F(SessionLifecycle, SignOutBeforeAnySignInTouchesNoStore) {
  store.put(testing::kIdentifier, service.origin(), "rt-0");
  std::filesystem::create_directories(temp_folder_path());
  sign_out(access);
  EXPECT_FALSE(std::filesystem::exists(temp_folder_path()));
  EXPECT_EQ(store.reads(), 0);
  EXPECT_EQ(stored_token(), "rt-0");
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(SessionLifecycle, SignOutFromAnUnreachableServiceStillDeletesTheToken) {
  std::string gone = unreachable_origin();
  {
    AuthState::Guard state = access.auth.lock();
    ASSERT_TRUE(store_credentials(access, state, gone, {"at", 60, "rt"}));
  }
  sign_out(access);
  EXPECT_FALSE(store.secret(testing::kIdentifier, gone).has_value());
  EXPECT_EQ(server(), "");
}

TEST_F(SessionLifecycle, MetaNeedsNoSession) {
  service.on_json("GET", "/api/v1/meta", 200, R"({"apiVersion":1,"minDesktopVersion":"0.1.0"})");
  EXPECT_EQ(service_meta(service.origin()), Json({{"apiVersion", 1}, {"minDesktopVersion", "0.1.0"}}));
  sign_in_as("at-0");
  EXPECT_TRUE(service_meta(service.origin()).has_value());
  EXPECT_FALSE(service.requests().at(1).has_header("Authorization"));
  EXPECT_EQ(service_meta("http://example.com").error(), errors::server_needs_https());
}

TEST_F(SessionLifecycle, MetaFailures) {
  service.on("GET", "/api/v1/meta", [](const httplib::Request&, httplib::Response& response) {
    response.status = 503;
    response.set_content("Service Unavailable", "text/plain");
  });
  EXPECT_EQ(service_meta(service.origin()).error(), api_error(503, "http", "The server answered 503."));
  service.on_json("GET", "/api/v1/meta", 200, "<html></html>");
  EXPECT_EQ(service_meta(service.origin()).error().code, "bad_response");
  EXPECT_EQ(service_meta(unreachable_origin()).error().code, "network");
}

TEST_F(SessionLifecycle, TheCommandsReadTheirArguments) {
  testing::FakeApp app;
  AssetScope scope{{}};
  Services services{.app = app, .asset_scope = scope, .service = &access};
  auto call = [&](CommandHandler handler, std::string_view name, Json args) {
    Payload payload = std::move(args);
    return handler(services, CommandCall{Args(name, payload), "main"});
  };
  service.on_json("GET", "/api/v1/meta", 200, R"({"apiVersion":1})");
  EXPECT_EQ(call(&api_meta, "api_meta", {{"server", service.origin()}}), Json({{"apiVersion", 1}}));
  EXPECT_EQ(call(&auth_restore, "auth_restore", {{"server", service.origin()}}), Json(false));
  EXPECT_EQ(call(&auth_sign_out, "auth_sign_out", Json::object()), Json(nullptr));
  auto bad = call(&auth_restore, "auth_restore", {{"server", "example.com"}});
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().dump(), R"({"code":"bad_server","message":"That server address isn't valid.","status":0})");
  for (auto [handler, name] : {std::pair{&api_meta, "api_meta"}, {&auth_restore, "auth_restore"}, {&auth_sign_in, "auth_sign_in"}}) {
    auto missing = call(handler, name, Json::object());
    ASSERT_FALSE(missing.has_value()) << name;
    EXPECT_TRUE(missing.error().is_string()) << name;
  }
}

}  // namespace
}  // namespace qv
