/*
 * Checks parsing and ordering together: versions are written as text, read by parse_version and
 * passed to compare_versions. Malformed texts are tested on parse_version alone.
 */
#include "updater/version.h"

#include <gtest/gtest.h>

namespace qv::updater {
namespace {

// A text that does not parse fails the test but still returns a default version, so the remaining
// comparisons run.
SemanticVersion v(std::string_view text) {
  auto parsed = parse_version(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed.value_or(SemanticVersion{});
}

TEST(UpdaterVersion, PrecedenceFollowsSemanticVersioning) {
  // Each is older than the next.
  const std::vector<std::string_view> ascending = {
      "0.1.3",       "0.1.29-alpha",  "0.1.29-alpha.1", "0.1.29-alpha.beta",
      "0.1.29-beta", "0.1.29-beta.2", "0.1.29-beta.11", "0.1.29-rc.1",
      "0.1.29",      "0.1.30",        "0.2.0",          "1.0.0-0",
      "1.0.0-0.0",   "1.0.0-9",       "1.0.0-10",       "1.0.0-99999999999999999999",
      "1.0.0-10a",   "1.0.0-a",       "1.0.0",          "10.0.0"};
  // Only neighbours are compared, in both directions, so a new entry must go in its exact place.
  // The number of twenty digits does not fit in 64 bits and guards the comparison by length.
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    EXPECT_EQ(compare_versions(v(ascending[i]), v(ascending[i + 1])), std::strong_ordering::less)
        << ascending[i] << " < " << ascending[i + 1];
    EXPECT_EQ(compare_versions(v(ascending[i + 1]), v(ascending[i])), std::strong_ordering::greater)
        << ascending[i + 1] << " > " << ascending[i];
  }
}

TEST(UpdaterVersion, BuildMetadataIsIgnored) {
  EXPECT_EQ(compare_versions(v("0.1.29+build.7"), v("0.1.29")), std::strong_ordering::equal);
  EXPECT_EQ(compare_versions(v("0.1.29-rc.1+x"), v("0.1.29-rc.1")), std::strong_ordering::equal);
  // The hyphen belongs to the build part here and must not start a pre-release.
  EXPECT_EQ(compare_versions(v("0.1.29+b-1"), v("0.1.29")), std::strong_ordering::equal);
}

TEST(UpdaterVersion, MalformedVersionsAreRefusedByName) {
  for (std::string_view bad : {"", "1", "1.2", "1.2.3.4", "v1.2.3", "01.2.3", "1.2.3-", "1.2.3-01", "1.2.3-a..b",
                               "1.2.3+", "1.2.3-a_b", "1.2.3 ", "1.2.x", "-1.2.3"}) {
    auto parsed = parse_version(bad);
    ASSERT_FALSE(parsed.has_value()) << bad;
    EXPECT_EQ(parsed.error(), "\"" + std::string(bad) + "\" is not a semantic version");
  }
}

}  // namespace
}  // namespace qv::updater
