#include "server/origin_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/testing/node_oracle.h"

namespace qv {
namespace {

// The verdict for one address, written the same way for both sides.
std::string verdict(const Result<std::string>& result) {
  if (result) return "origin " + *result;
  if (result.error() == errors::invalid_server()) return "invalid";
  if (result.error() == errors::server_needs_https()) return "needs https";
  return "other error " + result.error().code;
}

// The same rule, worked out by Node's WHATWG URL parser: trim Unicode white space, parse,
// accept https, and http only for localhost and 127.0.0.1.
constexpr const char* kOriginOracle = R"JS(
const input = JSON.parse(require('fs').readFileSync(0, 'utf8'));
const space = '[\\u0009-\\u000d\\u0020\\u0085\\u00a0\\u1680\\u2000-\\u200a\\u2028\\u2029\\u202f\\u205f\\u3000]+';
const trim = (s) => s.replace(new RegExp('^' + space), '').replace(new RegExp(space + '$'), '');
const out = input.map((text) => {
  let url;
  try { url = new URL(trim(text)); } catch { return 'invalid'; }
  const local = url.hostname === 'localhost' || url.hostname === '127.0.0.1';
  if (url.protocol === 'https:' || (url.protocol === 'http:' && local)) return 'origin ' + url.origin;
  return 'needs https';
});
process.stdout.write(JSON.stringify(out));
)JS";

const std::vector<std::string> kAddresses = {
    // white space and the parser's own clean-up
    "  https://example.com  ", "\thttps://example.com\n", "\u00a0https://example.com\u3000", "https://exa mple.com",
    "https:// example.com", "https://example.com/a b", "ht\ttps://exa\nmple.com", " ", "",
    // case
    "HTTPS://EXAMPLE.COM", "HtTpS://Example.Com/Path", "HTTP://LOCALHOST:8080", "http://LocalHost",
    // ports
    "https://example.com:443", "https://example.com:0443", "https://example.com:8443", "https://example.com:65535",
    "https://example.com:65536", "https://example.com:", "https://example.com:+1", "https://example.com:80",
    "http://localhost:80", "http://127.0.0.1:443", "https://example.com:44a3",
    // user information
    "https://user:pass@example.com", "https://user@example.com:8443/x", "https://a@b@example.com", "https://user@",
    "https://@example.com", "https://user:pa%20ss@example.com", "https://us er@example.com",
    // path, query, fragment
    "https://example.com/path?query=1#fragment", "https://example.com?x", "https://example.com#x",
    "https://example.com\\path", "  HTTPS://Example.COM:443/a/b?c=d#e  ",
    // international names
    "https://bücher.de", "https://BÜCHER.de", "https://日本語.jp", "https://faß.de", "https://xn--bcher-kva.de",
    "https://XN--BCHER-KVA.DE", "https://ｅｘａｍｐｌｅ.com", "https://a.b。c", "https://ex%41mple.com",
    "https://%E6%97%A5%E6%9C%AC.jp", "https://xn--zz.com", "https://xn--a.com", "https://bücher.de.", "https://é.com",
    "https://foo_bar.com", "https://a..b", "https://%zz.com", "https://a%.com", "https://a\u200db.com",
    "https://example.com.", "https://%2e", "https://b\u00fc%00cher.de", "https://ex%00ample.com",
    // symbols and emoji, which UTS #46 admits where IDNA2008 does not
    "https://☃.net", "https://%e2%98%83", "https://✓.com", "ftp://%e2%98%83", "http://☃.localhost", "https://♥.com",
    "https://€.com", "https://™.com", "https://½.com", "https://℡.jp", "https://⒈.com", "https://😀.com",
    "https://👍🏽.com", "https://☕.example", "https://🏳️‍🌈.com",
    // right-to-left labels
    "https://مثال.com", "https://\u05d0\u05d1.com", "https://\u05d0a.com", "https://\u05d01.com",
    "https://\u0627\u0661\u06f1.com",
    // hyphens, joiners and marks
    "https://-x.com", "https://x-.com", "https://ab--c.com", "https://-ü.com", "https://ü-.com", "https://ab--ü.com",
    "https://xn--ab--c.com", "https://-.com", "https://a\u200cb.com", "https://\u0915\u094d\u200d\u0937.com",
    "https://\u0301a.com",
    // IPv4 forms
    "https://127.1", "https://0x7f.1", "https://0177.0.0.1", "https://2130706433", "https://4294967295",
    "https://4294967296", "https://1.2.3.4.5", "https://1.2.3.09", "https://256.0.0.1", "https://1.2.3.256",
    "https://1.2.65536", "https://0x", "https://a.0x", "https://a.0xg", "https://1.1.1.1.", "https://1.1.1.1..",
    "http://127.1", "http://0x7f.0.0.1:3000", "http://127.0.0.2", "http://2130706433", "http://127.0.0.1.",
    // IPv6
    "https://[::1]", "https://[0:0:0:0:0:0:0:1]", "https://[2001:DB8::1]:8443", "https://[::ffff:1.2.3.4]",
    "https://[1:0:0:2:0:0:0:3]", "https://[1:0:0:0:2:0:0:3]", "https://[::1.2.3]", "https://[::1",
    "https://[1::2::3]", "https://[1:2:3:4:5:6:7:8:9]", "https://[fe80::1%25eth0]", "https://[::]",
    "https://[1:2:3:4:5:6:7::]", "http://[::1]", "http://[::1]:8080", "http://[::ffff:127.0.0.1]",
    // bare host names and no scheme
    "example.com", "localhost", "localhost:8080", "example.com:443", "127.0.0.1:8080", "//example.com", "/path",
    "example.com/path",
    // other schemes and scheme forms
    "ftp://example.com", "ws://localhost", "wss://example.com", "file:///etc/passwd", "file://host/x",
    "file://a b/", "mailto:someone@example.com", "javascript:alert(1)", "data:text/plain,hi", "foo://a b",
    "foo://[::1", "foo://user@/x", "foo:///x", "foo://:80", "foo://h:8x", "http://example.com",
    "http://localhost.", "http://localhost.localdomain", "http://0.0.0.0", "https:example.com",
    "https:/example.com", "https:\\\\example.com", "https://", "https:", "http:", "1http://x", "h_ttp://x",
};

TEST(CheckServer, AgreesWithTheWhatwgParserOfNode) {
  std::string answer = testing::run_node(kOriginOracle, Json(kAddresses).dump());
  Json expected = Json::parse(answer, nullptr, false);
  ASSERT_TRUE(expected.is_array()) << "node gave: " << answer;
  ASSERT_EQ(expected.size(), kAddresses.size());
  for (std::size_t i = 0; i < kAddresses.size(); ++i) {
    EXPECT_EQ(verdict(check_server(kAddresses[i])), expected[i].get<std::string>()) << Json(kAddresses[i]).dump();
  }
}

TEST(CheckServer, GivesTheOriginAndTheTwoFailures) {
  EXPECT_EQ(check_server("  HTTPS://Example.COM:443/a/b?c=d#e  "), "https://example.com");
  EXPECT_EQ(check_server("https://user:secret@example.com:8443/x"), "https://example.com:8443");
  EXPECT_EQ(check_server("http://LOCALHOST:3000"), "http://localhost:3000");
  EXPECT_EQ(check_server("http://127.0.0.1"), "http://127.0.0.1");
  EXPECT_EQ(check_server("https://bücher.de"), "https://xn--bcher-kva.de");
  EXPECT_EQ(check_server("https://%e2%98%83"), "https://xn--n3h");
  EXPECT_EQ(check_server("ftp://%e2%98%83").error(), errors::server_needs_https());
  EXPECT_EQ(check_server("http://[::1]:8080").error(), errors::server_needs_https());
  EXPECT_EQ(check_server("example.com:443").error(), errors::server_needs_https());
  EXPECT_EQ(check_server("example.com").error(), errors::invalid_server());
  EXPECT_EQ(check_server("   ").error(), errors::invalid_server());
}

// Node's parser lets these through; CheckBidi refuses them, as ICU (and so Chromium) does: a
// left-to-right label may hold no right-to-left letter, and a label in a right-to-left name must
// start with a letter.
TEST(CheckServer, HoldsEveryLabelOfARightToLeftNameToTheBidiRule) {
  struct Case {
    const char* address;
    const char* verdict;
  };
  const Case cases[] = {
      {"https://\u05d0\u05d1.com", "origin https://xn--4dbc.com"},
      {"https://\u0645\u062b\u0627\u0644.com", "origin https://xn--mgbh0fb.com"},
      {"https://a\u05d0.com", "invalid"},
      {"https://1\u05d0.com", "invalid"},
      {"https://\u05d0.\u0661.com", "invalid"},
      {"https://\u05d0.1a.com", "invalid"},
  };
  for (const Case& c : cases) EXPECT_EQ(verdict(check_server(c.address)), c.verdict) << c.address;
}

}  // namespace
}  // namespace qv
