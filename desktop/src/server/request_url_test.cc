#include "server/request_url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/api_error.h"
#include "server/testing/node_oracle.h"

namespace qv {
namespace {

constexpr std::string_view kOrigin = "https://example.com";

// What a browser's URL parser sends for origin + path: the address without its fragment.
constexpr const char* kUrlOracle = R"JS(
const paths = JSON.parse(require('fs').readFileSync(0, 'utf8'));
process.stdout.write(JSON.stringify(paths.map((p) => {
  const url = new URL('https://example.com' + p);
  url.hash = '';
  return url.href;
})));
)JS";

TEST(RequestUrl, SerialisesAsTheWhatwgParserOfNodeDoes) {
  const std::vector<std::string> paths = {
      "/", "/api/v1/meta", "/api/v1/cases/a b", "/api/v1/x?q=a b&r=\"<>'`{}|^", "/api/v1/x#frag", "/api/v1/x?q#f",
      "/api/v1/Müller?name=Zoë", "/api/v1/../auth/token", "/api/v1/%2e%2e/auth", "/api/v1/.%2E/x", "/api/v1/./x",
      "/api/v1/a/..", "/api/v1/a/.", "/api/v1\\..\\auth", "/api/v1/x\ty\nz", "/api/v1/x   ", "/api/v1/%zz/%41",
      "/api/v1/{id}/`x`", "/api/v1/a?b?c", "/api/v1/?", "/a//b", "/..", "/api/v1/\x7f\x01", "/api/v1/x?\x7f~",
  };
  Json expected = Json::parse(testing::run_node(kUrlOracle, Json(paths).dump()), nullptr, false);
  ASSERT_TRUE(expected.is_array());
  ASSERT_EQ(expected.size(), paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(request_url(kOrigin, paths[i]), expected[i].get<std::string>()) << Json(paths[i]).dump();
  }
}

TEST(RequestUrl, EncodesASpaceAndDropsTheFragment) {
  EXPECT_EQ(request_url("http://127.0.0.1:8080", "/api/v1/cases/a b?x=1 2#top"),
            "http://127.0.0.1:8080/api/v1/cases/a%20b?x=1%202");
}

}  // namespace
}  // namespace qv
