#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "server/credentials.h"
#include "server/http_client.h"
#include "server/service_access.h"
#include "server/testing/fake_clock.h"
#include "server/testing/memory_credential_store.h"
#include "server/testing/test_service.h"

namespace qv::testing {

inline constexpr std::string_view kIdentifier = "com.quorvane.desktop";

// A local service, an in-memory credential store and a clock that moves when told, with the
// session access built on them. Every request of the program's own that reaches the service
// (all but the sign-in page, which the browser asks for) must carry the user agent.
struct ServiceFixture : ::testing::Test {
  TestService service;
  MemoryCredentialStore store;
  FakeClock clock;
  ServiceAccess access{.credentials = store, .identifier = std::string(kIdentifier), .clock = clock};
  std::atomic<int> refreshes{0};

  void TearDown() override {
    for (const RecordedRequest& request : service.requests()) {
      if (request.path == "/desktop/authorize") continue;
      EXPECT_EQ(request.header("User-Agent"), user_agent()) << request.method << " " << request.target;
    }
  }

  // The state a sign-in to the local service leaves.
  void sign_in_as(const std::string& access_token, std::uint64_t expires_in = 3600,
                  const std::string& refresh_token = "rt-0") {
    AuthState::Guard state = access.auth.lock();
    ASSERT_TRUE(store_credentials(access, state, service.origin(), {access_token, expires_in, refresh_token}));
  }

  // The refresh endpoint rotates the tokens: the n-th refresh answers "at-n" and "rt-n" when it
  // is given "rt-(n-1)".
  void answer_refreshes(std::uint64_t expires_in = 3600) {
    service.on("POST", "/api/v1/auth/refresh", [this, expires_in](const httplib::Request& request,
                                                                  httplib::Response& response) {
      int n = ++refreshes;
      Json body = Json::parse(request.body, nullptr, false);
      if (!body.is_object() || body.value("refreshToken", "") != "rt-" + std::to_string(n - 1)) {
        response.status = 401;
        return;
      }
      Json answer = {{"tokenType", "Bearer"},
                     {"accessToken", "at-" + std::to_string(n)},
                     {"expiresIn", expires_in},
                     {"refreshToken", "rt-" + std::to_string(n)}};
      response.set_content(answer.dump(), "application/json");
    });
  }

  [[nodiscard]] std::optional<std::string> stored_token() { return store.secret(kIdentifier, service.origin()); }
  [[nodiscard]] std::optional<Session> session() { return access.auth.lock().session(); }
  [[nodiscard]] std::string server() { return access.auth.lock().server(); }
};

}  // namespace qv::testing
