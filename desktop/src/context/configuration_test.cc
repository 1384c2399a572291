/*
 * Pins the values that the generated context carries and checks how version texts are parsed and
 * ordered. Some values are checked by size or shape rather than by their text.
 */
#include "context/configuration.h"

#include <gtest/gtest.h>

#include "context/app_context.h"

namespace qv {
namespace {

TEST(Configuration, EmbeddedValues) {
  AppConfig config = generated_context().config;
  EXPECT_EQ(config.product_name, "Quorvane");
  EXPECT_EQ(config.version, (SemanticVersion{0, 1, 29, ""}));
  EXPECT_EQ(config.identifier.size(), 20u);
  EXPECT_EQ(std::count(config.identifier.begin(), config.identifier.end(), '.'), 2);
  EXPECT_EQ(config.main_window.label, "main");
  EXPECT_EQ(config.main_window.url, "index.html");
  EXPECT_EQ(config.main_window.title, "Quorvane");
  // Tied together, so that a swapped width and height fails.
  EXPECT_EQ(std::tie(config.main_window.width, config.main_window.height), std::make_tuple(880, 600));
  EXPECT_EQ(std::tie(config.main_window.min_width, config.main_window.min_height), std::make_tuple(720, 480));
  EXPECT_TRUE(config.main_window.center);
  EXPECT_FALSE(config.main_window.file_drops);
  EXPECT_EQ(config.content_security_policy.size(), 343u);
  EXPECT_EQ(config.asset_scope_allow, std::vector<std::string>{"$TEMP/quorvane-*/**"});
  EXPECT_TRUE(config.asset_scope_deny.empty());
  ASSERT_EQ(config.updater.endpoints.size(), 1u);
  EXPECT_EQ(config.updater.endpoints[0].size(), 40u);
  EXPECT_TRUE(config.updater.endpoints[0].ends_with("/desktop/latest.json"));
  EXPECT_EQ(config.updater.pubkey.size(), 152u);
  EXPECT_EQ(config.updater.windows_install_mode, "passive");
  EXPECT_EQ(config.package.build_name, "quorvane-desktop");
  EXPECT_EQ(config.package.description, "Quorvane for Mac and Windows");
}

TEST(SemanticVersion, ParsesAndOrders) {
  EXPECT_LT(parse_semantic_version("0.1.29"), parse_semantic_version("0.2.0"));
  // Parts compare as numbers: 3 is below 29, though as text 0.1.3 would sort after 0.1.29.
  EXPECT_LT(parse_semantic_version("0.1.3"), parse_semantic_version("0.1.29"));
  // The build part after the plus is dropped and does not end up in the pre-release.
  EXPECT_EQ(parse_semantic_version("1.2.3-beta.1+build").pre_release, "beta.1");
  for (const char* bad : {"0.1", "1.2.3.4", "a.b.c", "01.2.3", ""}) {
    EXPECT_THROW((void)parse_semantic_version(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace qv
