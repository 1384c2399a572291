/*
 * Checks the embedded table, then how requests are served from it, then lookup and policy editing
 * on small made-up inputs. The embedded tests read the assets and configuration built into the
 * program, so a change to the front end or its policy can fail them without a change to the
 * serving code.
 */
#include "context/asset_table.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>

#include "context/app_context.h"

namespace qv {
namespace {

// Builds a hash in the form a content security policy expects, quotes included. EVP_EncodeBlock
// ends its output with a zero byte, which lets it be read as a C string.
std::string script_hash(const std::string& bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  unsigned char encoded[64] = {};
  EVP_EncodeBlock(encoded, digest, SHA256_DIGEST_LENGTH);
  return "'sha256-" + std::string(reinterpret_cast<char*>(encoded)) + "'";
}

const AssetTable& table() { return AssetTable::embedded(); }

TEST(EmbeddedAssets, HoldThePageScriptsStylesAndLogos) {
  std::vector<std::string_view> keys;
  for (const AssetEntry& entry : table().entries()) keys.push_back(entry.key);
  // The table's binary search depends on this order.
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_TRUE(table().contains("/index.html"));
  EXPECT_TRUE(table().contains("/brand/quorvane-wordmark.svg"));
  EXPECT_TRUE(table().contains("/brand/quorvane-wordmark-dark.svg"));
  EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](auto k) { return k.starts_with("/assets/") && k.ends_with(".js"); }));
  EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](auto k) { return k.ends_with(".css"); }));
}

TEST(EmbeddedAssets, ScriptHashesMatchTheServedBytesOfEveryScript) {
  std::vector<std::string> expected;
  for (const AssetEntry& entry : table().entries()) {
    auto served = table().lookup(entry.key);
    ASSERT_TRUE(served.has_value()) << entry.key;
    EXPECT_GT(served->size(), 0u);
    // Hashes the decompressed bytes, since those are what the page receives.
    if (entry.key.ends_with(".js")) expected.push_back(script_hash(*served));
  }
  // Only the expected list is sorted, so the table must give its hashes already in this order,
  // with none missing or extra.
  std::sort(expected.begin(), expected.end());
  auto hashes = table().script_hashes_for("/index.html");
  EXPECT_EQ(hashes, expected);
  for (const std::string& hash : hashes) {
    // Eight characters of "'sha256-", 44 of Base64 for the 32-byte digest, and the closing quote
    // make 53.
    EXPECT_EQ(hash.size(), 53u);
    EXPECT_TRUE(hash.starts_with("'sha256-"));
  }
}

TEST(ServeAsset, EveryPageAddressAndUnknownPathGetsThePageWithThePolicy) {
  const std::string policy = generated_context().config.content_security_policy;
  auto page = table().lookup("/index.html");
  ASSERT_TRUE(page.has_value());
  // The paths reach the page by different routes: "/" and "" give an empty key, "/index" gains
  // ".html", and the script that does not exist falls through to the last candidate.
  for (std::string_view path : {"/", "", "/index.html", "index.html", "/index.html?view=prefs&pane=ai",
                                "/assets/index-nothere.js", "/index", "//index.html"}) {
    auto served = serve_asset(table(), policy, path);
    ASSERT_TRUE(served.has_value()) << path;
    EXPECT_EQ(served->key, "/index.html") << path;
    EXPECT_EQ(served->bytes, *page);
    EXPECT_EQ(served->content_type, "text/html");
    ASSERT_TRUE(served->content_security_policy.has_value());
  }
  auto served = serve_asset(table(), policy, "/");
  std::string expected_policy = policy;
  std::string hashes;
  for (const auto& hash : table().script_hashes_for("/index.html")) hashes += " " + hash;
  // Relies on connect-src directly following script-src in the configured policy. If that text
  // were not found, insert would throw std::out_of_range.
  expected_policy.insert(expected_policy.find("; connect-src"), hashes);
  EXPECT_EQ(*served->content_security_policy, expected_policy);
}

TEST(ServeAsset, OtherAssetsComeWithTheirTypeAndNoPolicy) {
  // A policy is passed in, yet it must not come back with a file that is not HTML.
  auto logo = serve_asset(table(), "default-src 'self'", "/brand/quorvane-wordmark.svg");
  ASSERT_TRUE(logo.has_value());
  EXPECT_EQ(logo->content_type, "image/svg+xml");
  EXPECT_FALSE(logo->content_security_policy.has_value());
  EXPECT_EQ(content_type_for("/assets/a.js"), "text/javascript");
  EXPECT_EQ(content_type_for("/assets/a.css"), "text/css");
}

TEST(AssetLookup, CorruptStreamIsNotFound) {
  static const std::uint8_t garbage[] = {0x1b, 0xff, 0x00, 0x12, 0x34};
  // The key is present, so the lookup gets as far as the decoder; the result must be the same as
  // for a key that is absent.
  static const AssetEntry entries[] = {{"/broken.js", garbage}};
  AssetTable broken(entries, {}, {});
  EXPECT_FALSE(broken.lookup("/broken.js").has_value());
  EXPECT_FALSE(broken.lookup("/missing.js").has_value());
}

TEST(Policy, HashesGoIntoScriptSrcOnly) {
  // The hashes belong before the ';' that closes script-src, in the order given, with the
  // directives on both sides untouched.
  EXPECT_EQ(policy_with_script_hashes("default-src 'self'; script-src 'self'; style-src 'self'", {"'a'", "'b'"}),
            "default-src 'self'; script-src 'self' 'a' 'b'; style-src 'self'");
  EXPECT_EQ(policy_with_script_hashes("script-src 'self'", {}), "script-src 'self'");
}

}  // namespace
}  // namespace qv
