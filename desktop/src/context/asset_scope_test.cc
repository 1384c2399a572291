/*
 * Pins down the glob matcher with fixed pairs of pattern and path, then the scope that stores such
 * patterns: one for the temporary folder, a later grant, and a grant through a symbolic link. Only
 * the last test creates files, and it removes them at its end.
 */
#include "context/asset_scope.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

namespace fs = std::filesystem;

TEST(Glob, Table) {
  struct Case {
    const char* pattern;
    const char* path;
    bool match;
  };
  const Case cases[] = {
      {"/tmp/quorvane-*/**", "/tmp/quorvane-123/a/b/file.pdf", true},
      {"/tmp/quorvane-*/**", "/tmp/quorvane-123/file.pdf", true},
      {"/tmp/quorvane-*/**", "/tmp/other/file.pdf", false},
      {"/tmp/quorvane-*/**", "/tmp/quorvane/file.pdf", false},
      {"/tmp/quorvane-*/**", "/var/tmp/quorvane-1/file.pdf", false},
      {"/a/*.txt", "/a/b/c.txt", false},
      {"/a/?.txt", "/a/b.txt", true},
      {"/a/[bc].txt", "/a/c.txt", true},
      {"/a/[!bc].txt", "/a/c.txt", false},
      {"/a/\\[x\\]/**", "/a/[x]/f", true},
      {"/a/\\[x\\]/**", "/a/x/f", false},
      {"/a/\\*/**", "/a/*/f", true},
      {"/a/\\*/**", "/a/anything/f", false},
      {"/a/**/z", "/a/z", true},
      {"/a/**/z", "/a/b/c/z", true},
  };
  for (const Case& c : cases) EXPECT_EQ(glob_match(c.pattern, c.path), c.match) << c.pattern << " " << c.path;
}

TEST(Glob, EscapedNamesMatchOnlyThemselves) {
  for (std::string name : {"[draft]", "a*b", "what?", "{x}", "back\\slash"}) {
    std::string pattern = escape_glob("/cases/" + name) + "/**";
    EXPECT_TRUE(glob_match(pattern, "/cases/" + name + "/f.pdf")) << name;
    EXPECT_FALSE(glob_match(pattern, "/cases/other/f.pdf")) << name;
  }
  // Unescaped, "[ab]" would be a class and admit the folder "a".
  EXPECT_FALSE(glob_match(escape_glob("/cases/[ab]") + "/**", "/cases/a/f.pdf"));
}

TEST(AssetScope, TempPatternAndRunTimeGrants) {
  fs::path temp = fs::temp_directory_path();
  AssetScope scope({"$TEMP/quorvane-*/**"});
  EXPECT_TRUE(scope.is_allowed(temp / "quorvane-123" / "a" / "b.pdf"));
  EXPECT_FALSE(scope.is_allowed(temp / "other" / "b.pdf"));
  EXPECT_FALSE(scope.is_allowed(temp / "quorvane-123" / ".." / "other" / "b.pdf"));
  EXPECT_FALSE(scope.is_allowed("quorvane-123/b.pdf"));

  // Unescaped, this name would match "qv-scope-c": the class takes the 'c' and the star takes
  // nothing.
  fs::path folder = temp / "qv-scope-[case]*";
  scope.allow_directory(folder);
  EXPECT_TRUE(scope.is_allowed(folder / "Evidence" / "a.pdf"));
  EXPECT_FALSE(scope.is_allowed(temp / "qv-scope-c" / "a.pdf"));
  EXPECT_FALSE(scope.is_allowed(folder / ".." / "other" / "a.pdf"));
  auto before = scope.patterns().size();
  scope.allow_directory(folder);
  EXPECT_EQ(scope.patterns().size(), before);
}

TEST(AssetScope, GrantsTheCanonicalFormToo) {
  // The process id keeps test runs at the same time apart.
  fs::path base = fs::temp_directory_path() / ("qv-scope-link-" + std::to_string(::getpid()));
  // Folder and link must exist before the grant, since the canonical form is found only for a path
  // on disk.
  fs::create_directories(base / "real");
  fs::create_directory_symlink(base / "real", base / "link");
  AssetScope scope({});
  scope.allow_directory(base / "link");
  EXPECT_TRUE(scope.is_allowed(base / "link" / "x.pdf"));
  EXPECT_TRUE(scope.is_allowed(base / "real" / "x.pdf"));
  fs::remove_all(base);
}

}  // namespace
}  // namespace qv
