/*
 * Checks parse_update_manifest on literal JSON: what it keeps from a good manifest, and the exact
 * message for each kind of bad one. All calls ask for linux-x86_64, so the results do not depend
 * on the machine that runs the tests.
 */
#include "updater/manifest.h"

#include <gtest/gtest.h>

namespace qv::updater {
namespace {

// The other entries are malformed on purpose, one without a signature and one a bare number, to
// show that they are not examined. The unknown member "extra" must not matter either.
TEST(UpdateManifest, ReadsTheEntryForThePlatformAskedFor) {
  auto manifest = parse_update_manifest(R"({
    "version": "0.2.0-rc.1", "notes": "Faster uploads.", "pub_date": "2025-06-01T09:30:00Z",
    "platforms": {
      "linux-x86_64": {"url": "https://downloads.example/q.AppImage", "signature": "c2ln"},
      "windows-x86_64": {"url": "https://downloads.example/q.msi"},
      "darwin-aarch64": 7
    },
    "extra": true
  })",
                                        "linux-x86_64");
  ASSERT_TRUE(manifest.has_value()) << manifest.error();
  EXPECT_EQ(manifest->version_text, "0.2.0-rc.1");
  EXPECT_EQ(manifest->version.minor, 2);
  EXPECT_EQ(manifest->version.pre_release, "rc.1");
  EXPECT_EQ(manifest->notes, "Faster uploads.");
  EXPECT_EQ(manifest->pub_date, "2025-06-01T09:30:00Z");
  ASSERT_TRUE(manifest->platform.has_value());
  EXPECT_EQ(manifest->platform->url, "https://downloads.example/q.AppImage");
  EXPECT_EQ(manifest->platform->signature, "c2ln");

  // Null notes, no date and an empty platforms object are all accepted. The version can be read
  // even though there is nothing to install for this platform.
  auto elsewhere = parse_update_manifest(R"({"version": "1.0.0", "notes": null, "platforms": {}})", "linux-x86_64");
  ASSERT_TRUE(elsewhere.has_value()) << elsewhere.error();
  EXPECT_EQ(elsewhere->notes, "");
  EXPECT_EQ(elsewhere->pub_date, std::nullopt);
  EXPECT_EQ(elsewhere->platform, std::nullopt);
}

TEST(UpdateManifest, MalformedManifestsAreRefusedWithAReason) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // "[1]" is valid JSON and so gets past the parser, to be refused for not being an object. The
  // number 2 as a version gives the same message as no version at all.
  const Case cases[] = {
      {"", "the update manifest is not a JSON object"},
      {"<html>", "the update manifest is not a JSON object"},
      {"[1]", "the update manifest is not a JSON object"},
      {R"({"platforms": {}})", "the update manifest names no version"},
      {R"({"version": 2, "platforms": {}})", "the update manifest names no version"},
      {R"({"version": "v0.2.0", "platforms": {}})",
       R"(the update manifest's version "v0.2.0" is not a semantic version)"},
      {R"({"version": "0.2.0", "notes": 5, "platforms": {}})", R"(the update manifest's "notes" is not a text)"},
      {R"({"version": "0.2.0", "pub_date": [], "platforms": {}})", R"(the update manifest's "pub_date" is not a text)"},
      {R"({"version": "0.2.0"})", R"(the update manifest has no "platforms" object)"},
      {R"({"version": "0.2.0", "platforms": {"linux-x86_64": {"url": "https://a.example/q"}}})",
       R"(the update manifest's entry for linux-x86_64 needs a "url" and a "signature")"},
      {R"({"version": "0.2.0", "platforms": {"linux-x86_64": "https://a.example/q"}})",
       R"(the update manifest's entry for linux-x86_64 needs a "url" and a "signature")"},
  };
  for (const Case& c : cases) {
    auto manifest = parse_update_manifest(c.json, "linux-x86_64");
    // Has to stop the test on failure, because error() may not be called on a result that holds a
    // value.
    ASSERT_FALSE(manifest.has_value()) << c.json;
    // The whole message is compared, so a change of wording in the parser needs a change here.
    EXPECT_EQ(manifest.error(), c.expected) << c.json;
  }
}

}  // namespace
}  // namespace qv::updater
