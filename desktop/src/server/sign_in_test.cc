#include "server/sign_in.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "server/callback_listener.h"
#include "server/random_token.h"
#include "server/testing/service_fixture.h"

namespace qv {
namespace {

// The query pairs of an address in their order, still encoded.
std::vector<std::pair<std::string, std::string>> raw_pairs(std::string_view target) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::size_t question = target.find('?');
  if (question == std::string_view::npos) return pairs;
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    std::size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    std::size_t equals = pair.find('=');
    pairs.emplace_back(std::string(pair.substr(0, equals)),
                       equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1)));
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
  }
  return pairs;
}

// Plays the user's browser: asks for the address it is given and follows the service's
// redirect to the loopback listener. The launch itself succeeds at once, as a real one does.
class FakeBrowser final : public Opener {
 public:
  std::expected<void, std::string> open_uri(std::string_view uri) override {
    opened.emplace_back(uri);
    if (failure) return std::unexpected(*failure);
    if (visit) thread_ = std::thread([this, address = std::string(uri)] { visit(address); });
    return {};
  }
  std::expected<void, std::string> reveal(const std::filesystem::path&) override {
    return std::unexpected(std::string("not a file manager"));
  }
  ~FakeBrowser() override {
    if (thread_.joinable()) thread_.join();
  }
  void join() {
    if (thread_.joinable()) thread_.join();
  }

  std::function<void(const std::string&)> visit;
  std::optional<std::string> failure;
  std::vector<std::string> opened;

 private:
  std::thread thread_;
};

struct SignIn : testing::ServiceFixture {
  FakeBrowser browser;
  std::string page;  // what the browser showed at the end
  std::string authorize_target;
  std::string silent_answer;
  // The query that the sign-in page sends back, given the request's state.
  std::function<std::string(const std::string& state)> callback_query = [](const std::string& state) {
    return "code=the-code&state=" + state;
  };

  void SetUp() override {
    ::setenv("COMPUTERNAME", "  Front Desk  ", 1);
    service.on("GET", "/desktop/authorize", [this](const httplib::Request& request, httplib::Response& response) {
      authorize_target = request.target;
      response.set_redirect(request.get_param_value("redirect_uri") + "?" +
                            callback_query(request.get_param_value("state")));
    });
    service.on_json("POST", "/api/v1/auth/token", 200,
                    R"({"tokenType":"Bearer","accessToken":"at-new","expiresIn":900,"refreshToken":"rt-new"})");
    browser.visit = [this](const std::string& address) { page = follow(address); };
  }
  void TearDown() override {
    ::unsetenv("COMPUTERNAME");
    ServiceFixture::TearDown();
  }

  std::string follow(const std::string& address) {
    httplib::Client client(service.origin());
    client.set_follow_location(true);
    client.set_url_encode(false);  // a browser sends the address as it is
    client.set_read_timeout(std::chrono::seconds(60));
    auto answer = client.Get(address.substr(service.origin().size()).c_str());
    return answer ? answer->body : std::string("no answer");
  }

  Result<void> run() {
    auto result = sign_in(access, browser, service.origin());
    browser.join();
    return result;
  }
};

TEST_F(SignIn, TheWholeSignInStoresTheSession) {
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(page, success_page());
  EXPECT_EQ(server(), service.origin());
  EXPECT_EQ(session()->access_token, "at-new");
  EXPECT_EQ(session()->expires_at, clock.now() + std::chrono::seconds(900));
  EXPECT_EQ(stored_token(), "rt-new");

  ASSERT_EQ(browser.opened.size(), 1u);
  EXPECT_EQ(browser.opened[0], service.origin() + authorize_target);
  auto pairs = raw_pairs(authorize_target);
  ASSERT_EQ(pairs.size(), 8u);
  const char* names[] = {"response_type", "client_id", "code_challenge", "code_challenge_method",
                         "redirect_uri", "state", "device_name", "platform"};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(pairs[i].first, names[i]);
  EXPECT_EQ(pairs[0].second, "code");
  EXPECT_EQ(pairs[1].second, "quorvane-desktop");
  const std::string challenge = pairs[2].second;
  EXPECT_EQ(challenge.size(), 43u);
  EXPECT_EQ(pairs[3].second, "S256");
  EXPECT_TRUE(pairs[4].second.starts_with("http%3A%2F%2F127.0.0.1%3A")) << pairs[4].second;
  EXPECT_TRUE(pairs[4].second.ends_with("%2Fcallback")) << pairs[4].second;
  EXPECT_EQ(pairs[5].second.size(), 22u);
  EXPECT_EQ(pairs[6].second, "Front+Desk");
  EXPECT_EQ(pairs[7].second, "linux");

  auto exchanges = service.requests();
  ASSERT_EQ(exchanges.back().path, "/api/v1/auth/token");
  const auto& exchange = exchanges.back();
  EXPECT_FALSE(exchange.has_header("Authorization"));
  EXPECT_EQ(exchange.header("Content-Type"), "application/json");
  Json body = Json::parse(exchange.body);
  const std::string verifier = body["codeVerifier"];
  const std::string redirect_uri = body["redirectUri"];
  EXPECT_EQ(verifier.size(), 86u);
  EXPECT_EQ(pkce_challenge(verifier), challenge);
  EXPECT_EQ(exchange.body, R"({"code":"the-code","codeVerifier":")" + verifier +
                               R"(","grantType":"authorization_code","redirectUri":")" + redirect_uri + R"("})");
  EXPECT_TRUE(redirect_uri.starts_with("http://127.0.0.1:"));
  httplib::Params decoded;
  httplib::detail::parse_query_text(authorize_target.substr(authorize_target.find('?') + 1), decoded);
  EXPECT_EQ(decoded.find("redirect_uri")->second, redirect_uri);
}

TEST_F(SignIn, TheCallbackIsCheckedStateFirstThenErrorThenCode) {
  struct Case {
    std::function<std::string(const std::string&)> query;
    ApiError error;
  } cases[] = {
      {[](const std::string&) { return "code=c&state=forged"; }, errors::sign_in_state_mismatch()},
      {[](const std::string&) { return "error=access_denied"; }, errors::sign_in_state_mismatch()},
      {[](const std::string& s) { return "state=" + s + "&error=access_denied&code=c"; },
       api_error(403, "access_denied", "Sign-in was cancelled.")},
      {[](const std::string& s) { return "error=server_error&state=" + s; },
       api_error(403, "server_error", "Sign-in failed.")},
      {[](const std::string& s) { return "state=" + s + "&error_description=none"; }, errors::no_sign_in_code()},
  };
  for (const Case& c : cases) {
    callback_query = c.query;
    page.clear();
    EXPECT_EQ(run().error(), c.error);
    // The browser is told it is signed in before the callback is examined.
    EXPECT_EQ(page, success_page());
  }
  EXPECT_EQ(service.count("POST", "/api/v1/auth/token"), 0u);
  EXPECT_EQ(server(), "");
  EXPECT_FALSE(stored_token().has_value());
}

TEST_F(SignIn, ABrowserThatCannotStartEndsTheSignIn) {
  browser.failure = "no handler for https addresses";
  EXPECT_EQ(run().error(), api_error(0, "browser", "no handler for https addresses"));
  EXPECT_EQ(sign_in(access, browser, "http://example.com").error(), errors::server_needs_https());
}

// A browser that opens a connection and sends nothing costs the wait its five-second receive
// limit; that connection then gets a 404 and the sign-in goes on.
TEST_F(SignIn, ASilentConnectionDelaysTheSignInButDoesNotEndIt) {
  browser.visit = [this](const std::string& address) {
    std::string redirect = raw_pairs(address).at(4).second;  // http%3A%2F%2F127.0.0.1%3A<port>%2Fcallback
    int port = std::atoi(redirect.c_str() + std::string_view("http%3A%2F%2F127.0.0.1%3A").size());
    UniqueFd silent(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in listener{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port)),
                         .sin_addr = {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(::connect(silent.get(), reinterpret_cast<sockaddr*>(&listener), sizeof listener), 0);
    page = follow(address);
    char buffer[256];
    ssize_t n;
    while ((n = ::recv(silent.get(), buffer, sizeof buffer, 0)) > 0) silent_answer.append(buffer, n);
  };
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(page, success_page());
  EXPECT_EQ(silent_answer, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
}

TEST_F(SignIn, NoCallbackWithinThreeHundredSecondsIsATimeout) {
  browser.visit = nullptr;  // the user never finishes in the browser
  EXPECT_EQ(run().error(), errors::sign_in_timed_out());
  EXPECT_EQ(server(), "");
}

TEST_F(SignIn, AFailedTokenExchangeOrStoreLeavesNothing) {
  service.on_json("POST", "/api/v1/auth/token", 400, R"({"error":{"code":"invalid_grant","message":"Expired code."}})");
  EXPECT_EQ(run().error(), api_error(400, "invalid_grant", "Expired code."));
  service.on_json("POST", "/api/v1/auth/token", 200, R"({"accessToken":"a","expiresIn":1,"refreshToken":"r"})");
  store.fail_writes = true;
  EXPECT_EQ(run().error().code, "keychain");
  EXPECT_EQ(server(), "");
  EXPECT_FALSE(session().has_value());
}

TEST(DeviceName, ComesFromComputerNameElseTheHostName) {
  EXPECT_EQ(device_name(" \tFront Desk\n", "host.local"), "Front Desk");
  EXPECT_EQ(device_name("   ", "laptop.local"), "laptop");
  EXPECT_EQ(device_name(std::nullopt, "laptop.local.local"), "laptop.local");
  EXPECT_EQ(device_name(std::nullopt, " laptop.LOCAL "), " laptop.LOCAL ");
  EXPECT_EQ(device_name("bad\xFF", "host"), "host");
  EXPECT_FALSE(device_name().empty());
}

TEST(AuthorizeAddress, FormEncodesTheEightPairsInOrder) {
  EXPECT_EQ(authorize_address("https://quorvane.test", {.challenge = "c-_", .redirect_uri = "http://127.0.0.1:5/callback",
                                                        .state = "s", .device_name = "Zoë's PC"}),
            "https://quorvane.test/desktop/authorize?response_type=code&client_id=quorvane-desktop&code_challenge=c-_"
            "&code_challenge_method=S256&redirect_uri=http%3A%2F%2F127.0.0.1%3A5%2Fcallback&state=s"
            "&device_name=Zo%C3%AB%27s+PC&platform=linux");
}

}  // namespace
}  // namespace qv
