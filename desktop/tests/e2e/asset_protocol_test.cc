// Local files through the asset protocol, as the page's images and frames load them.
#include <fstream>

#include "tests/e2e/harness.h"

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;

// Writes files below the program's temporary folder and asks the running page to load them, so
// that the scope is tested where it applies. Folders other than the download folder must be
// admitted with allow first.
class AssetProtocolTest : public ProgramTest {
 protected:
  // A picture of one pixel.
  static inline const std::string kPixel{
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x04\x00"
      "\x00\x00\xb5\x1c\x0c\x02\x00\x00\x00\x0b\x49\x44\x41\x54\x78\xda\x63\x64\x60\x00\x00\x00\x06\x00\x02\x30\x81"
      "\xd0\x2f\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
      68};

  fs::path write(const fs::path& relative, const std::string& bytes) {
    fs::path path = program->temp() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  fs::path pixel(const fs::path& relative) { return write(relative, kPixel); }

  // Whether the page can show the file as an image, through the page's own address conversion.
  bool loads(const std::string& path) {
    // The script reports through the callback that execute_async passes as its last argument.
    // Requiring a width of one pixel means the picture was really decoded, not merely answered.
    Json loaded = program->execute_async(
        "const done = arguments[arguments.length - 1];"
        "const image = new Image();"
        "image.onload = () => done(image.naturalWidth === 1);"
        "image.onerror = () => done(false);"
        "image.src = window.__QUORVANE_INTERNALS__.convertFileSrc(arguments[0]);",
        Json::array({path}));
    // An answer that is not a boolean counts as not loaded.
    return loaded.is_boolean() && loaded.get<bool>();
  }
  void allow(const fs::path& folder) {
    ASSERT_EQ(program->invoke("drive_allow", {{"root", folder.string()}})["ok"], true) << folder;
  }
};

TEST_F(AssetProtocolTest, TheDownloadFolderIsServedAndOtherFoldersOnlyOnceAdmitted) {
  // Slashes are encoded too, so the whole path travels as a single segment of the address.
  EXPECT_EQ(program->execute("return window.__QUORVANE_INTERNALS__.convertFileSrc('/tmp/a b/c.png');"),
            "asset://localhost/%2Ftmp%2Fa%20b%2Fc.png");
  EXPECT_TRUE(loads(pixel("quorvane-123/a/b/preview.png").string()));

  // The same file is tried before and after its folder is admitted, so only the admission can
  // explain the difference.
  fs::path other = pixel("other/preview.png");
  EXPECT_FALSE(loads(other.string()));
  allow(program->temp() / "other");
  EXPECT_TRUE(loads(other.string()));
  // An admitted folder does not make a missing file load.
  EXPECT_FALSE(loads((program->temp() / "other/missing.png").string()));
}

TEST_F(AssetProtocolTest, GlobCharactersInAFolderNameMatchOnlyThatFolder) {
  // Read as patterns, these names would also match "case1" and "starry", the neighbours tried
  // below.
  for (const char* folder : {"case[1]", "star*"}) {
    fs::create_directories(program->temp() / folder);
    allow(program->temp() / folder);
  }
  EXPECT_TRUE(loads(pixel("case[1]/x.png").string()));
  EXPECT_FALSE(loads(pixel("case1/x.png").string()));
  EXPECT_TRUE(loads(pixel("star*/x.png").string()));
  EXPECT_FALSE(loads(pixel("starry/x.png").string()));
}

TEST_F(AssetProtocolTest, NeitherDotDotNorALinkLeadsOutOfTheScope) {
  // A real picture, so a failed load below cannot be put down to a bad file.
  fs::path secret = pixel("secret/x.png");
  fs::create_directories(program->temp() / "quorvane-7");
  // Joining paths does not resolve the dots, so they reach the program as written.
  EXPECT_FALSE(loads((program->temp() / "quorvane-7/../secret/x.png").string()));
  fs::create_symlink(secret, program->temp() / "quorvane-7/link.png");
  EXPECT_FALSE(loads((program->temp() / "quorvane-7/link.png").string()));
  // Here the link is a folder in the middle of the path, and the file at its end is an ordinary
  // one.
  fs::create_directory_symlink(program->temp() / "secret", program->temp() / "quorvane-7/folder");
  EXPECT_FALSE(loads((program->temp() / "quorvane-7/folder/x.png").string()));
}

TEST_F(AssetProtocolTest, MarkupInAFolderNeverRunsAsAPage) {
  // The script would send "ran" if it ran at all, and "bridge" as well if it could reach the
  // program's internals.
  fs::path page = write("quorvane-5/page.html",
                        "<script>parent.postMessage('ran', '*');"
                        "window.__QUORVANE_INTERNALS__ && parent.postMessage('bridge', '*');</script>");
  // Waits a fixed two seconds, not just for the load event, so that a late message is still
  // recorded.
  Json result = program->execute_async(
      "const done = arguments[arguments.length - 1];"
      "const seen = [];"
      "window.addEventListener('message', (e) => seen.push(String(e.data)));"
      "const frame = document.createElement('iframe');"
      "let loaded = false;"
      "frame.onload = () => { loaded = true; };"
      "setTimeout(() => done({loaded, seen}), 2000);"
      "frame.src = window.__QUORVANE_INTERNALS__.convertFileSrc(arguments[0]);"
      "document.body.appendChild(frame);",
      Json::array({page.string()}));
  // The frame shows the file, as text: none of its script runs.
  EXPECT_EQ(result["loaded"], true) << result;
  // An empty list means something only together with the load above: a frame that never loaded
  // would be silent too.
  EXPECT_EQ(result["seen"], Json::array()) << result;
}

}  // namespace
}  // namespace qv::e2e
