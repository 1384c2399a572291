/*
 * Checks the path and method rules as plain functions, then runs api_call and the api_request
 * command against a test service. In the fixture tests the usual course is to sign in, register
 * routes, make the call and then read the recorded requests to see what was really sent. A test
 * whose 401 should lead to a successful refresh also calls answer_refreshes first, because the
 * second attempt needs a new token.
 */
#include "server/api_request.h"

#include <gtest/gtest.h>

#include "context/asset_scope.h"
#include "lib/testing/fake_app.h"
#include "server/commands.h"
#include "server/testing/raw_service.h"
#include "server/testing/service_fixture.h"

namespace qv {
namespace {

TEST(ApiPath, AcceptsOnlyPathsThatStayUnderTheDesktopApi) {
  // These look close to an escape but are not one: "." stays in place, "..." and "x..y" are
  // ordinary names, "%2e%2ex" decodes to "..x", and dots after "?" or "#" are not part of the
  // route.
  for (const char* path : {"/api/v1/", "/api/v1/meta", "/api/v1/cases?q=a b#top", "/api/v1/a/./b", "/api/v1/x..y",
                           "/api/v1/...", "/api/v1/x?next=/../../auth", "/api/v1/x#/../..", "/api/v1/%2e%2ex"}) {
    EXPECT_TRUE(check_api_path(path).has_value()) << path;
  }
  // Covers a missing final slash, wrong case, a leading space, ".." with either or both dots
  // percent-encoded, a backslash, a tab between the dots, and a ".." segment that is ended by the
  // query instead of a slash.
  for (const char* path : {"/api/v1", "/API/v1/x", "api/v1/x", "", "/api/v2/x", " /api/v1/x", "/api/v1/../auth/token",
                           "/api/v1/%2e%2e/auth/token", "/api/v1/%2E./auth", "/api/v1/.%2e", "/api/v1/a/../../auth",
                           "/api/v1/..\\auth", "/api/v1/a\\b", "/api/v1/.\t./auth", "/api/v1/..?x=1"}) {
    EXPECT_EQ(check_api_path(path).error(), errors::api_path_refused()) << path;
  }
}

TEST(ApiMethod, UpperCasesAndAcceptsAnyToken) {
  // The last two pairs go through the mapping for characters outside ASCII: the long s becomes one
  // letter, the sharp s becomes two.
  for (auto [given, sent] : {std::pair{"get", "GET"}, {"patch", "PATCH"}, {"Delete", "DELETE"}, {"purge", "PURGE"},
                             {"m-search", "M-SEARCH"}, {"x!#$%&'*+.^_`|~1", "X!#$%&'*+.^_`|~1"},
                             {"po\u017Ft", "POST"}, {"\u00DF", "SS"}}) {
    EXPECT_EQ(api_method(given), sent) << given;
  }
  // White space is refused rather than trimmed. "É" and the Kelvin sign U+212A are already upper
  // case and stay outside ASCII, and "\xFF" is not valid UTF-8.
  for (const char* method : {"", "GE T", "GET\n", "GET/", "G(ET)", "G\"ET", "GÉT", "\u212A", "G\xFF"}) {
    EXPECT_EQ(api_method(method).error(), errors::unknown_method()) << method;
  }
}

// Services points at the fixture's own access, so command() and a direct api_call see the same
// session. It is built from app and scope, which therefore have to be declared before it.
struct ApiRequest : testing::ServiceFixture {
  testing::FakeApp app;
  AssetScope scope{{}};
  Services services{.app = app, .asset_scope = scope, .service = &access};

  // Takes the arguments as the page gives them. Errors come back as JSON here, not as the ApiError
  // that api_call returns, so tests compare their dumped text.
  Answer command(Json args) {
    Payload payload = std::move(args);
    return api_request(services, CommandCall{Args("api_request", payload), "main"});
  }
  // The answer of GET /api/v1/x when the service gives `status` and `body`.
  Result<Json> answer_of(int status, const std::string& body, const std::string& type = "application/json") {
    // The handler stays registered after this function returns, so it copies status, body and
    // type; references to the caller's temporaries would dangle. Loops call this repeatedly, so a
    // later registration has to take over from the earlier one.
    service.on("GET", "/api/v1/x", [=](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, type);
    });
    return api_call(access, "GET", "/api/v1/x", std::nullopt);
  }
};

TEST_F(ApiRequest, PathThenMethodThenSessionAreChecked) {
  // Each call still carries the later faults as well, so the error shows which check came first:
  // this one has a bad path, an empty method and no session, and reports the path.
  EXPECT_EQ(api_call(access, "", "/api/v1", std::nullopt).error(), errors::api_path_refused());
  EXPECT_EQ(api_call(access, "", "/api/v1/x", std::nullopt).error(), errors::unknown_method());
  EXPECT_EQ(api_call(access, "GET", "/api/v1/x", std::nullopt).error(), errors::signed_out());
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(ApiRequest, APathThatWalksOutOfTheApiReachesNothing) {
  sign_in_as("at-0");
  // The token route would answer 200 if it were reached, so a path that slipped through would show
  // up as a success and as a recorded request.
  service.on_json("POST", "/api/v1/auth/token", 200, R"({"accessToken":"stolen","expiresIn":1,"refreshToken":"x"})");
  for (const char* path : {"/api/v1/../auth/token", "/api/v1/%2e%2e/auth/token", "/api/v1/..\\auth/token"}) {
    EXPECT_EQ(api_call(access, "POST", path, Json::object()).error(), errors::api_path_refused()) << path;
  }
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(ApiRequest, SendsTheMethodTokenAndBodyAsGiven) {
  sign_in_as("at-0");
  service.on_json("GET", "/api/v1/cases/a b", 200, R"({"ok":true})");
  service.on_json("PATCH", "/api/v1/cases/1", 200, R"([1,2])");
  EXPECT_EQ(api_call(access, "get", "/api/v1/cases/a b?q=x y#frag", Json{{"z", 1}, {"a", "é"}}), Json({{"ok", true}}));
  EXPECT_EQ(api_call(access, "patch", "/api/v1/cases/1", std::nullopt), Json({1, 2}));
  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  // The spaces in path and query are percent-encoded, and the fragment is not sent.
  EXPECT_EQ(requests[0].target, "/api/v1/cases/a%20b?q=x%20y");
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer at-0");
  EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
  EXPECT_EQ(requests[1].method, "PATCH");
  EXPECT_EQ(requests[1].body, "");
  // Without a body the content type is left out too, not merely the bytes.
  EXPECT_FALSE(requests[1].has_header("Content-Type"));
}

// The test service does not read the body of a GET, so this one looks at the bytes themselves.
TEST(SendApiRequest, ABodyGoesOutWithAnyMethodAsCompactJson) {
  // Answers with fixed bytes and keeps the raw request text, so the assertions below can look at
  // header spelling and order.
  testing::RawService raw([](const std::string&) { return std::string("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"); });
  auto answer = send_api_request(raw.origin(), "tok", "GET", "/api/v1/x", Json{{"z", 1}, {"a", "é"}});
  ASSERT_TRUE(answer.has_value());
  ASSERT_EQ(raw.requests().size(), 1u);
  const std::string bytes = raw.requests()[0];
  EXPECT_TRUE(bytes.starts_with("GET /api/v1/x HTTP/1.1\r\n")) << bytes;
  EXPECT_NE(bytes.find("\r\nauthorization: Bearer tok\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\r\ncontent-type: application/json\r\n"), std::string::npos) << bytes;
  // The members go out sorted by name although "z" was given first. The length counts bytes, not
  // characters: "é" takes two, which brings the 15 visible characters to 16.
  EXPECT_TRUE(bytes.ends_with("\r\nContent-Length: 16\r\n\r\n{\"a\":\"\xC3\xA9\",\"z\":1}")) << bytes;
}

TEST_F(ApiRequest, TheCommandReadsItsArgumentsAndAnAbsentOrNullBodySendsNone) {
  sign_in_as("at-0");
  service.on_json("POST", "/api/v1/notes", 201, R"({"id":7})");
  EXPECT_EQ(command({{"method", "post"}, {"path", "/api/v1/notes"}}), Json({{"id", 7}}));
  // An explicit null has to act like a missing body; otherwise the service would receive the four
  // bytes "null".
  EXPECT_EQ(command({{"method", "post"}, {"path", "/api/v1/notes"}, {"body", nullptr}}), Json({{"id", 7}}));
  EXPECT_EQ(command({{"method", "post"}, {"path", "/api/v1/notes"}, {"body", {{"t", "x"}}}}), Json({{"id", 7}}));
  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].body, "");
  EXPECT_EQ(requests[1].body, "");
  EXPECT_EQ(requests[2].body, R"({"t":"x"})");

  auto refused = command({{"method", "GET"}, {"path", "/api/v2/x"}});
  ASSERT_FALSE(refused.has_value());
  // The dump pins the whole record the page sees, including status 0 for a request that was
  // refused before sending.
  EXPECT_EQ(refused.error().dump(), R"({"code":"bad_path","message":"Only Desktop API paths are allowed.","status":0})");
  auto missing = command({{"path", "/api/v1/x"}});
  ASSERT_FALSE(missing.has_value());
  // A missing argument gives a plain string, not an error record, so a caller has to expect both
  // shapes.
  EXPECT_TRUE(missing.error().is_string());
}

TEST_F(ApiRequest, A401IsRetriedOnceWithAFreshToken) {
  answer_refreshes();
  sign_in_as("at-0");
  // Refuses just the first token and accepts whatever replaces it. Two recorded requests and one
  // refresh therefore mean one refused try, one new token and one successful retry.
  service.on("GET", "/api/v1/x", [](const httplib::Request& request, httplib::Response& response) {
    if (request.get_header_value("Authorization") == "Bearer at-0") {
      response.status = 401;
    } else {
      response.set_content(R"({"second":true})", "application/json");
    }
  });
  EXPECT_EQ(api_call(access, "GET", "/api/v1/x", std::nullopt), Json({{"second", true}}));
  EXPECT_EQ(service.count("GET", "/api/v1/x"), 2u);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(ApiRequest, A401WhoseRefreshIsRefusedSignsOut) {
  sign_in_as("at-0");
  // The refresh itself is refused here, so there is no second try. The caller gets signed_out
  // instead of the 401's own error, and both the session in memory and the stored refresh token
  // are gone.
  service.on_json("POST", "/api/v1/auth/refresh", 401, "{}");
  EXPECT_EQ(answer_of(401, "{}").error(), errors::signed_out());
  EXPECT_FALSE(session().has_value());
  EXPECT_FALSE(stored_token().has_value());
}

TEST_F(ApiRequest, TwoAnswers401GiveTheErrorOfTheSecond) {
  answer_refreshes();
  sign_in_as("at-0");
  // The route answers 401 however often it is asked while refreshing works, so the count of two
  // shows that the retry is not itself retried.
  EXPECT_EQ(answer_of(401, R"({"error":{"code":"expired","message":"Again."}})").error(),
            api_error(401, "expired", "Again."));
  EXPECT_EQ(service.count("GET", "/api/v1/x"), 2u);
}

TEST_F(ApiRequest, SuccessfulAnswersAndTheirBodies) {
  sign_in_as("at-0");
  // The text is not JSON, so getting null shows that the body of a 204 is not parsed.
  EXPECT_EQ(answer_of(204, "ignored text", "text/plain"), Json(nullptr));
  // A literal null in a 200 gives the same value as a 204; a caller cannot tell the two apart.
  EXPECT_EQ(answer_of(200, "null"), Json(nullptr));
  EXPECT_EQ(answer_of(200, " {\"a\":[1]} "), Json({{"a", {1}}}));
  for (auto [body, type] : {std::pair{"", "application/json"}, {"<html>hi</html>", "text/html"}, {"{\"a\":", "application/json"}}) {
    auto answer = answer_of(200, body, type);
    ASSERT_FALSE(answer.has_value()) << body;
    // The HTTP status was 200, yet the error carries 0: an answer that cannot be read as JSON is
    // not reported under its success status.
    EXPECT_EQ(answer.error().status, 0);
    EXPECT_EQ(answer.error().code, "bad_response");
    EXPECT_FALSE(answer.error().message.empty());
  }
}

TEST_F(ApiRequest, ErrorBodiesBecomeTheErrorRecord) {
  sign_in_as("at-0");
  // The record is compared as dumped text, so an extra or missing member fails too. A code that is
  // not a string, such as 42, falls back to "http" while its message is kept. duplicateOf appears
  // just for the exact code "duplicate"; it is taken from the top level, so {"id":"d1"} wins over
  // the 1 inside "error", and it is null when absent there. A body that is not an object gives
  // both defaults, with the status in the message.
  struct Case {
    int status;
    std::string body;
    std::string type;
    std::string record;
  } cases[] = {
      {502, "<html><body>Bad gateway</body></html>", "text/html",
       R"({"code":"http","message":"The server answered 502.","status":502})"},
      {400, R"({"error":{"code":42,"message":"Kept."}})", "application/json",
       R"({"code":"http","message":"Kept.","status":400})"},
      {409, R"({"error":{"code":"duplicate","message":"Already there."}})", "application/json",
       R"({"code":"duplicate","duplicateOf":null,"message":"Already there.","status":409})"},
      {409, R"({"error":{"code":"duplicate","message":"Twice.","duplicateOf":1},"duplicateOf":{"id":"d1"}})",
       "application/json", R"({"code":"duplicate","duplicateOf":{"id":"d1"},"message":"Twice.","status":409})"},
      {409, R"({"error":{"code":"Duplicate","message":"Case."},"duplicateOf":{"id":"d1"}})", "application/json",
       R"({"code":"Duplicate","message":"Case.","status":409})"},
      {422, R"({"error":{"code":"invalid","message":"Name is required."}})", "application/json",
       R"({"code":"invalid","message":"Name is required.","status":422})"},
      {403, R"({"error":{"code":"forbidden"}})", "application/json",
       R"({"code":"forbidden","message":"The server answered 403.","status":403})"},
      {404, R"([{"error":{"code":"x"}}])", "application/json",
       R"({"code":"http","message":"The server answered 404.","status":404})"},
      {500, "null", "application/json", R"({"code":"http","message":"The server answered 500.","status":500})"},
      {503, "", "text/plain", R"({"code":"http","message":"The server answered 503.","status":503})"},
  };
  for (const Case& c : cases) {
    auto answer = answer_of(c.status, c.body, c.type);
    ASSERT_FALSE(answer.has_value()) << c.body;
    EXPECT_EQ(serialize_api_error(answer.error()).dump(), c.record) << c.body;
  }
}

TEST_F(ApiRequest, AnUnreachableServiceIsANetworkFailure) {
  sign_in_as("at-0");
  std::string gone = service.origin();
  {
    // Lives just for this block: once it is destroyed, its origin is a well-formed address with no
    // service behind it.
    testing::TestService other;
    gone = other.origin();
  }
  // The guard is a temporary, so the lock is released when this statement ends; a named guard
  // would keep the state locked during api_call. The stored token is keyed by origin, so it is put
  // under the new one as well.
  access.auth.lock().server() = gone;
  store.put(testing::kIdentifier, gone, "rt-0");
  auto answer = api_call(access, "GET", "/api/v1/x", std::nullopt);
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error().code, "network");
  // Just the beginning is fixed, because the rest is the description of the transport failure.
  EXPECT_TRUE(answer.error().message.starts_with("Can't reach Quorvane: ")) << answer.error().message;
}

}  // namespace
}  // namespace qv
