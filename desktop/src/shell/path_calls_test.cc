/*
 * Pins the text results of the path functions with tables of inputs and expected strings, plus
 * single checks for the edges. The cases need no files or fixtures, since working directories are
 * passed in as plain strings.
 */
#include "shell/path_calls.h"

#include <gtest/gtest.h>

namespace qv::shell {
namespace {

TEST(PathCalls, JoinAndNormalize) {
  struct Case {
    std::vector<std::string> parts;
    std::string joined;
  };
  // The rows cover empty parts, slashes doubled by joining, ".." beyond the start of relative and
  // absolute paths, and a trailing slash that is kept after a name but lost after ".".
  for (const Case& c : std::vector<Case>{
           {{"/tmp", "quorvane-1", "a.pdf"}, "/tmp/quorvane-1/a.pdf"},
           {{"/tmp/", "/x/", "y"}, "/tmp/x/y"},
           {{"a", "", "b"}, "a/b"},
           {{"a", "..", "..", "b"}, "../b"},
           {{"/a", "..", "..", "b"}, "/b"},
           {{"a", "./b/", "."}, "a/b"},
           {{"a", "b/"}, "a/b/"},
           {{}, "."},
           {{"", ""}, "."},
       }) {
    EXPECT_EQ(join_paths(c.parts), c.joined);
  }
  EXPECT_EQ(normalize_path("//a//b/../c/."), "/a/c");
  EXPECT_EQ(normalize_path(""), ".");
  EXPECT_EQ(normalize_path("/.."), "/");
  EXPECT_EQ(normalize_path("./"), ".");
}

TEST(PathCalls, ResolveStartsAfreshAtAnAbsolutePart) {
  EXPECT_EQ(resolve_paths({"a", "b"}, "/home/u"), "/home/u/a/b");
  // The absolute "/etc" discards both "/home/u" and "a", and the trailing slash of "x/" is
  // trimmed.
  EXPECT_EQ(resolve_paths({"a", "/etc", "x/"}, "/home/u"), "/etc/x");
  EXPECT_EQ(resolve_paths({"..", ".."}, "/home"), "/");
  EXPECT_EQ(resolve_paths({}, "/home/u"), "/home/u");
}

TEST(PathCalls, Components) {
  struct Case {
    std::string path, dirname, basename, extname;
  };
  // One row checks three functions on the same path, which is streamed into the failure message to
  // identify the row.
  for (const Case& c : std::vector<Case>{
           {"/a/b/c.txt", "/a/b", "c.txt", ".txt"},
           {"/a/b/", "/a", "b", ""},
           {"c.tar.gz", ".", "c.tar.gz", ".gz"},
           {"/", "/", "", ""},
           {"/x", "/", "x", ""},
           {".bashrc", ".", ".bashrc", ""},
           {"a.", ".", "a.", "."},
           {"..", ".", "..", ""},
           {"", ".", "", ""},
       }) {
    EXPECT_EQ(path_dirname(c.path), c.dirname) << c.path;
    EXPECT_EQ(path_basename(c.path), c.basename) << c.path;
    EXPECT_EQ(path_extname(c.path), c.extname) << c.path;
  }
  EXPECT_EQ(path_basename("/a/report.pdf", ".pdf"), "report");
  // The name equals the extension, so stripping it would leave nothing; it is returned whole.
  EXPECT_EQ(path_basename("/a/.pdf", ".pdf"), ".pdf");
  EXPECT_TRUE(path_is_absolute("/a"));
  EXPECT_FALSE(path_is_absolute("a/b"));
  EXPECT_FALSE(path_is_absolute(""));
}

}  // namespace
}  // namespace qv::shell
