/*
 * Exercises open_asset against real files, folders, links and a FIFO, all made in a temporary
 * folder that belongs to one test. The fixture makes that folder, points TMPDIR at it before a
 * test builds its scope, and afterwards restores the variable and deletes the tree. Paths are
 * percent-encoded the way the page does it and passed to open_asset; the checks then look at the
 * refusal, or at the bytes read from the returned descriptor, the resolved path and the content
 * type. The last test does the same while a second thread keeps replacing the name being opened.
 */
#include "shell/asset_request.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

namespace qv::shell {

// A failure names the refusal, not its bytes.
void PrintTo(AssetRefusal refusal, std::ostream* out) {
  // GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the enum's
  // own namespace, outside the unnamed one below.
  switch (refusal) {
    case AssetRefusal::bad_address: *out << "bad_address"; break;
    case AssetRefusal::forbidden: *out << "forbidden"; break;
    case AssetRefusal::not_found: *out << "not_found"; break;
  }
}

namespace {

namespace fs = std::filesystem;

// What the page's convertFileSrc makes of a path: "asset://localhost/" + encodeURIComponent(path).
std::string address(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "asset://localhost/";
  // The bytes are taken as unsigned: isalnum is undefined for negative values, and the shift below
  // must give an index from 0 to 15. A slash is 47, so 47 >> 4 is 2 and 47 & 15 is 15, which gives
  // "%2F".
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos) {
      out.push_back(static_cast<char>(c));
    } else {
      out += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return out;
}

class AssetResolution : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device device;
    // The process id and a random number keep test runs going on at the same time out of each
    // other's folders. The path is worked out before TMPDIR changes, as temp_directory_path reads
    // that variable.
    root = fs::temp_directory_path() / ("qv-asset-test-" + std::to_string(::getpid()) + "-" + std::to_string(device()));
    fs::create_directories(root);
    const char* old = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer getenv gave. An empty optional
    // records that the variable was not set, so TearDown can unset it instead of setting it to an
    // empty string.
    if (old != nullptr) saved_tmpdir = old;
    ::setenv("TMPDIR", root.c_str(), 1);
  }
  void TearDown() override {
    if (saved_tmpdir) {
      ::setenv("TMPDIR", saved_tmpdir->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    // remove_all deletes a symbolic link itself and not what it points to, so the looping and
    // outward links made by the tests do no harm here.
    fs::remove_all(root);
  }
  fs::path file(const fs::path& relative, const std::string& text = "x") {
    fs::path path = root / relative;
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the path is returned. An existing file of that name is overwritten.
    std::ofstream(path) << text;
    return path;
  }
  // Every case goes through what the protocol's handler calls with a request's address.
  std::expected<OpenedAsset, AssetRefusal> open(const AssetScope& scope, const fs::path& path) {
    return open_asset(scope, address(path.string()));
  }
  static std::string content(const OpenedAsset& opened) {
    std::string out;
    char buffer[256];
    // Each pread starts at the number of bytes gathered so far and leaves the descriptor's own
    // position alone. The loop ends at the end of the file (0) or on an error (-1), so a failed
    // read shows up as missing text in the comparison.
    for (ssize_t n; (n = ::pread(opened.fd.get(), buffer, sizeof buffer, static_cast<off_t>(out.size()))) > 0;) {
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }

  fs::path root;
  std::optional<std::string> saved_tmpdir;
};

TEST_F(AssetResolution, TheDownloadFolderIsServedAndOtherFoldersOnlyOnceAdmitted) {
  AssetScope scope({"$TEMP/quorvane-*/**"});
  fs::path download = file("quorvane-123/a/b/evidence report.pdf", "%PDF");
  auto served = open(scope, download);
  ASSERT_TRUE(served.has_value());
  EXPECT_EQ(content(*served), "%PDF");
  EXPECT_EQ(served->file.path, fs::canonical(download));
  EXPECT_EQ(served->file.content_type, "application/pdf");
  EXPECT_FALSE(served->file.inert);

  fs::path other = file("other/brief.txt");
  EXPECT_EQ(open(scope, other).error(), AssetRefusal::forbidden);
  scope.allow_directory(root / "other");
  ASSERT_TRUE(open(scope, other).has_value());
  EXPECT_EQ(open(scope, other)->file.content_type, "text/plain");

  // The folder is admitted, so the refusal comes from the walk: openat finds no such entry.
  EXPECT_EQ(open(scope, root / "quorvane-123/a/missing.pdf").error(), AssetRefusal::not_found);
  // The walk does return a descriptor for a folder named last; it is the regular-file check after
  // it that refuses.
  EXPECT_EQ(open(scope, root / "quorvane-123/a").error(), AssetRefusal::not_found);  // a folder
}

// Read as patterns, "case[1]", "star*" and "what?" would match "case1", "starry" and "whatX".
// Those neighbours exist on disk, so a refusal can only come from the scope.
TEST_F(AssetResolution, GlobCharactersInFolderNamesMatchOnlyThemselves) {
  AssetScope scope({});
  for (const char* name : {"case[1]", "star*", "what?"}) {
    fs::create_directories(root / name);
    scope.allow_directory(root / name);
  }
  EXPECT_TRUE(open(scope, file("case[1]/x.txt")).has_value());
  EXPECT_EQ(open(scope, file("case1/x.txt")).error(), AssetRefusal::forbidden);
  EXPECT_TRUE(open(scope, file("star*/x.txt")).has_value());
  EXPECT_EQ(open(scope, file("starry/x.txt")).error(), AssetRefusal::forbidden);
  EXPECT_TRUE(open(scope, file("what?/x.txt")).has_value());
  EXPECT_EQ(open(scope, file("whatX/x.txt")).error(), AssetRefusal::forbidden);
}

TEST_F(AssetResolution, NeitherDotDotNorALinkLeadsOutOfTheScope) {
  AssetScope scope({"$TEMP/quorvane-*/**"});
  fs::path secret = file("secret/key.txt");
  fs::create_directories(root / "quorvane-9");
  // The file behind the ".." exists, so a path that slipped through would be opened and not
  // reported as missing.
  EXPECT_EQ(open_asset(scope, address((root / "quorvane-9").string() + "/../secret/key.txt")).error(),
            AssetRefusal::forbidden);
  // Decoded once only: an encoded ".." stays a plain name.
  EXPECT_EQ(open_asset(scope, address(root.string() + "/quorvane-9/%2E%2E/secret/key.txt")).error(),
            AssetRefusal::not_found);

  fs::create_symlink(secret, root / "quorvane-9" / "key.txt");
  fs::create_directory_symlink(root / "secret", root / "quorvane-9" / "folder");
  // The link's name lies under quorvane-9 but its target under secret. open_asset asks the scope
  // about both, so one admitted path is not enough. The next case does the same with the link as a
  // folder in the middle of the path.
  EXPECT_EQ(open(scope, root / "quorvane-9" / "key.txt").error(), AssetRefusal::forbidden);
  EXPECT_EQ(open(scope, root / "quorvane-9" / "folder" / "key.txt").error(), AssetRefusal::forbidden);

  // A link that stays inside is followed.
  fs::path inside = file("quorvane-9/real.png");
  fs::create_symlink(inside, root / "quorvane-9" / "alias.png");
  auto served = open(scope, root / "quorvane-9" / "alias.png");
  ASSERT_TRUE(served.has_value());
  EXPECT_EQ(served->file.path, fs::canonical(inside));
  EXPECT_EQ(served->file.content_type, "image/png");
}

TEST_F(AssetResolution, MalformedAddressesAndActiveTypes) {
  AssetScope scope({"$TEMP/quorvane-*/**"});
  const std::string served = file("quorvane-1/x.txt", "served").string();
  const std::string encoded = address(served).substr(std::string_view("asset://localhost/").size());
  // The same admitted file, so that only the address can be what refuses it.
  ASSERT_EQ(content(open_asset(scope, "asset://localhost/" + encoded).value()), "served");
  EXPECT_EQ(content(open_asset(scope, "asset://localhost/" + encoded + "?v=2").value()), "served");
  EXPECT_EQ(content(open_asset(scope, "asset://localhost/" + encoded + "#top").value()), "served");
  const std::vector<std::string> malformed_addresses = {
      "asset://localhost/relative%2Fpath",
      "asset://localhost/%2Ftmp%2Fx%2",
      "asset://localhost/%2Ftmp%2Fx%00.txt",
      "asset://localhost/%zz",
      "asset://localhost",
      "asset://localhost" + served,  // the path written out, not as one component
      "asset://example.com/" + encoded,
      "asset://localhost.example.com/" + encoded,
      "asset://localhost:8080/" + encoded,
      "asset://user@localhost/" + encoded,
      "asset:///" + encoded,
      "asset:/" + encoded,
      "quorvane://localhost/" + encoded,
      std::string(),
  };
  for (const std::string& malformed : malformed_addresses) {
    auto opened = open_asset(scope, malformed);
    ASSERT_FALSE(opened.has_value()) << malformed;
    EXPECT_EQ(opened.error(), AssetRefusal::bad_address) << malformed;
  }

  for (const char* name : {"page.html", "page.HTM", "drawing.svg", "feed.xml", "code.js"}) {
    auto opened = open(scope, file(std::string("quorvane-1/") + name, "<script>1</script>"));
    ASSERT_TRUE(opened.has_value()) << name;
    EXPECT_TRUE(opened->file.inert) << name;
    EXPECT_EQ(opened->file.content_type, "text/plain") << name;
  }
  // A name without an extension matches no table entry and gets the general binary type. "JPG" is
  // lowered to "jpg" before the lookup.
  EXPECT_EQ(open(scope, file("quorvane-1/b")).value().file.content_type, "application/octet-stream");
  EXPECT_EQ(open(scope, file("quorvane-1/b.JPG")).value().file.content_type, "image/jpeg");
}

TEST_F(AssetResolution, OpeningFollowsOnlyLinksTheScopeAdmitsAndOnlyRegularFiles) {
  AssetScope scope({"$TEMP/quorvane-*/**"});
  fs::path secret = file("secret/key.png", "outside");
  fs::path inside = file("quorvane-9/real.png", "inside");
  fs::create_directories(root / "quorvane-9/sub/deeper");
  file("quorvane-9/sub/deeper/note.txt", "deep");
  fs::create_symlink(inside, root / "quorvane-9/alias.png");
  // A relative target is resolved from the folder that holds the link: the walk puts its
  // components in front of the pending ones and stays where it is. For up.png these are ".." and
  // "real.png", taken from sub.
  fs::create_symlink("real.png", root / "quorvane-9/relative.png");
  fs::create_symlink("../real.png", root / "quorvane-9/sub/up.png");
  fs::create_directory_symlink(root / "quorvane-9/sub", root / "quorvane-9/folder");
  fs::create_symlink(secret, root / "quorvane-9/key.png");
  fs::create_directory_symlink(root / "secret", root / "quorvane-9/out");
  // This link names itself, so each pass reads it again until the count reaches 41, over the limit
  // of 40, and the walk gives up.
  fs::create_symlink("loop.png", root / "quorvane-9/loop.png");
  ASSERT_EQ(::mkfifo((root / "quorvane-9/pipe.png").c_str(), 0600), 0);

  // `refusal` is read only when `served` is empty.
  struct Case {
    std::string relative;
    std::optional<std::string> served;  // the content, or refused
    AssetRefusal refusal = AssetRefusal::not_found;
  };
  const std::vector<Case> cases = {
      {"quorvane-9/real.png", "inside"},
      {"quorvane-9/alias.png", "inside"},
      {"quorvane-9/relative.png", "inside"},
      {"quorvane-9/sub/up.png", "inside"},
      {"quorvane-9/folder/deeper/note.txt", "deep"},
      {"quorvane-9/key.png", std::nullopt, AssetRefusal::forbidden},
      {"quorvane-9/out/key.png", std::nullopt, AssetRefusal::forbidden},
      {"quorvane-9/loop.png", std::nullopt, AssetRefusal::not_found},
      {"quorvane-9/pipe.png", std::nullopt, AssetRefusal::not_found},
      {"quorvane-9/sub", std::nullopt, AssetRefusal::not_found},
      {"quorvane-9/missing.png", std::nullopt, AssetRefusal::not_found},
      {"secret/key.png", std::nullopt, AssetRefusal::forbidden},
  };
  for (const Case& c : cases) {
    auto opened = open(scope, root / c.relative);
    if (c.served) {
      ASSERT_TRUE(opened.has_value()) << c.relative;
      EXPECT_EQ(content(*opened), *c.served) << c.relative;
      EXPECT_EQ(opened->size, c.served->size()) << c.relative;
    } else {
      ASSERT_FALSE(opened.has_value()) << c.relative;
      EXPECT_EQ(opened.error(), c.refusal) << c.relative;
    }
  }
  auto typed = open(scope, root / "quorvane-9/alias.png");
  ASSERT_TRUE(typed.has_value());
  EXPECT_EQ(typed->file.path, fs::canonical(inside));
  EXPECT_EQ(typed->file.content_type, "image/png");
}

// A name in the scope swapped, as fast as a second thread can, between a regular file and a link
// to a file outside, and a FIFO: every open either refuses or serves the inside file, and none
// waits. Bounded by time, so it runs for seconds whatever the machine.
TEST_F(AssetResolution, ANameSwappedBetweenFileLinkAndFifoNeverServesOutsideContentNorHangs) {
  AssetScope scope({"$TEMP/quorvane-*/**"});
  fs::path secret = file("secret/key.png", "outside");
  fs::path folder = root / "quorvane-3";
  fs::create_directories(folder);
  fs::path target = folder / "photo.png";
  // Each replacement is prepared under a staging name in the same folder and then renamed over the
  // target. rename swaps the name in one step, so the reader never meets a half-made entry.
  fs::path staged_file = folder / ".staged-file";
  fs::path staged_link = folder / ".staged-link";
  fs::path staged_fifo = folder / ".staged-fifo";

  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    for (unsigned round = 0; !stop.load(); ++round) {
      switch (round % 3) {
        case 0:
          // Written and closed before the rename, so the name never leads to an empty or partly
          // written file.
          std::ofstream(staged_file) << "inside";
          ::rename(staged_file.c_str(), target.c_str());
          break;
        case 1:
          ::symlink(secret.c_str(), staged_link.c_str());
          ::rename(staged_link.c_str(), target.c_str());
          break;
        default:
          ::mkfifo(staged_fifo.c_str(), 0600);
          ::rename(staged_fifo.c_str(), target.c_str());
          break;
      }
    }
  });
  int served = 0;
  int refused = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (std::chrono::steady_clock::now() < until) {
    auto opened = open(scope, target);
    // The reason is not checked, since it depends on what the name was at that moment: a link
    // outward, a FIFO, or nothing yet.
    if (!opened) {
      ++refused;
      continue;
    }
    ++served;
    EXPECT_EQ(content(*opened), "inside");
    // Stops at the first failure but still reaches the join below. An ASSERT here would return
    // early and destroy a running std::thread, which ends the program.
    if (::testing::Test::HasFailure()) break;
  }
  stop = true;
  swapper.join();
  // Both outcomes were met, so the race was really run.
  EXPECT_GT(served, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace qv::shell
