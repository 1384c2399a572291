/*
 * Exercises the listener over real loopback sockets, its time limit on a fake clock, and
 * query_param on fixed addresses. wait_for_callback blocks until the callback arrives, so the
 * first test runs it on a second thread and plays the browser itself. Its helpers read until the
 * listener closes the connection, which lets whole answers be compared byte for byte.
 */
#include "server/callback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "server/testing/fake_clock.h"

namespace qv {
namespace {

constexpr std::string_view kNotFound = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

UniqueFd connect_to(std::uint16_t port) {
  UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a value.
  // Connecting works before accept is called: the kernel queues connections once the socket is
  // listening.
  EXPECT_EQ(::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

// Everything the listener sends until it closes the connection.
std::string read_all(const UniqueFd& fd) {
  std::string out;
  char buffer[1024];
  ssize_t n;
  while ((n = ::recv(fd.get(), buffer, sizeof buffer, 0)) > 0) out.append(buffer, static_cast<std::size_t>(n));
  return out;
}

std::string ask(std::uint16_t port, std::string_view request) {
  UniqueFd fd = connect_to(port);
  (void)::send(fd.get(), request.data(), request.size(), MSG_NOSIGNAL);
  return read_all(fd);
}

TEST(CallbackListener, OtherRequestsGet404UntilTheCallbackComes) {
  auto listener = open_listener();
  ASSERT_TRUE(listener.has_value());
  std::uint16_t port = listener->port;
  SystemClock clock;
  // The lambda refers to listener and clock. Both are declared before the future, whose destructor
  // waits for the thread, so they outlive their use even when an assertion fails early.
  auto waited = std::async(std::launch::async, [&] { return wait_for_callback(std::move(listener->socket), clock); });
  EXPECT_EQ(ask(port, "GET /favicon.ico HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"), kNotFound);
  EXPECT_EQ(ask(port, "GET / HTTP/1.1\r\n\r\n"), kNotFound);
  // One letter short of the prefix; the next request has a single word, so its target counts as
  // "/".
  EXPECT_EQ(ask(port, "GET /callbac HTTP/1.1\r\n\r\n"), kNotFound);
  EXPECT_EQ(ask(port, "garbage"), kNotFound);
  std::string page = ask(port, "GET /callbackish?state=a%20b&code=c+d HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(page, "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: 366\r\n"
                  "Connection: close\r\n\r\n" + std::string(success_page()));
  // Has to come before the connection attempt below: get() returns after the wait has ended and
  // its socket is closed.
  EXPECT_EQ(waited.get(), "http://127.0.0.1/callbackish?state=a%20b&code=c+d");
  // The listener is closed once the wait is over.
  UniqueFd late(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  EXPECT_NE(::connect(late.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

TEST(CallbackListener, TheSuccessPageIsTheFixedDocument) {
  // The length appears again in the expected header above, so a change to the page's text means
  // changing both.
  EXPECT_EQ(success_page().size(), 366u);
  EXPECT_TRUE(success_page().starts_with("<!doctype html><meta charset=utf-8><title>Quorvane</title><body style="));
  EXPECT_TRUE(success_page().ends_with("<p>You can close this tab and go back to Quorvane.</p></div>"));
}

TEST(CallbackListener, TheWaitEndsAfterThreeHundredSeconds) {
  auto listener = open_listener();
  ASSERT_TRUE(listener.has_value());
  testing::FakeClock clock;
  Clock::TimePoint start = clock.now();
  // Nobody connects, so each round is one 100 ms pause on the fake clock. The deadline check is
  // strict: at exactly 300 s the wait goes on, and one pause later it ends, which is why the time
  // passed is above the limit but by less than a second.
  auto waited = wait_for_callback(std::move(listener->socket), clock);
  EXPECT_EQ(waited.error(), errors::sign_in_timed_out());
  EXPECT_GT(clock.now() - start, kSignInTimeLimit);
  EXPECT_LT(clock.now() - start, kSignInTimeLimit + std::chrono::seconds(1));
}

TEST(QueryParam, ReadsTheFirstPairFormDecoded) {
  // One address holds the edge cases: "%2B" stays a plus while "+" becomes a space, "error" has no
  // "=", "code" comes twice, "&&" leaves an empty pair, "%FF" is not UTF-8 and "%zz" is no valid
  // escape and stays as written.
  const std::string url = "http://127.0.0.1/callback?state=a%2Bb+c&error&code=1&code=2&&x=%E2%82%AC&bad=%FF&p=%zz";
  EXPECT_EQ(query_param(url, "state"), "a+b c");
  EXPECT_EQ(query_param(url, "error"), "");
  EXPECT_EQ(query_param(url, "code"), "1");
  EXPECT_EQ(query_param(url, "x"), "\xE2\x82\xAC");
  EXPECT_EQ(query_param(url, "bad"), "\xEF\xBF\xBD");
  EXPECT_EQ(query_param(url, "p"), "%zz");
  EXPECT_EQ(query_param(url, "missing"), std::nullopt);
  EXPECT_EQ(query_param("http://127.0.0.1/callback", "state"), std::nullopt);
}

}  // namespace
}  // namespace qv
