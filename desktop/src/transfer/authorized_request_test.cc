/*
 * Runs authorized_request against the service fixture, first sending what it built and then
 * checking which token it carries after a refresh.
 */
#include "transfer/authorized_request.h"

#include <gtest/gtest.h>

#include "server/testing/service_fixture.h"

namespace qv {
namespace {

using AuthorizedRequestTest = testing::ServiceFixture;

TEST_F(AuthorizedRequestTest, CarriesTheBearerTokenAndSendsNothingItself) {
  service.on_json("PUT", "/api/v1/uploads/u 1", 200, R"({"ok":true})");
  // No session exists before sign_in_as, so the error of current_session comes straight through.
  EXPECT_EQ(authorized_request(access, "PUT", "/api/v1/x").error(), errors::signed_out());
  sign_in_as("at-0");
  auto built = authorized_request(access, "PUT", "/api/v1/uploads/u 1");
  ASSERT_TRUE(built.has_value());
  // Checked before the send below, which would itself add to the fixture's record.
  EXPECT_TRUE(service.requests().empty());
  EXPECT_EQ(built->request.url, service.origin() + "/api/v1/uploads/u%201");
  built->request.body = "chunk";
  auto answer = built->client.send(built->request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->status, 200);
  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer at-0");
  EXPECT_EQ(requests[0].body, "chunk");
}

TEST_F(AuthorizedRequestTest, RefreshesAnExpiredSessionFirst) {
  answer_refreshes();
  sign_in_as("at-0", 0);
  auto built = authorized_request(access, "GET", "/api/v1/stream");
  ASSERT_TRUE(built.has_value());
  // Relies on authorized_request adding the authorization header last; at-1 rather than at-0 shows
  // that the refreshed token was used.
  EXPECT_EQ(built->request.headers.back().value, "Bearer at-1");
  EXPECT_EQ(refreshes, 1);
}

}  // namespace
}  // namespace qv
