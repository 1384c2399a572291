/*
 * Checks the mapping from content type to extension, then whole downloads against a test service.
 * Each download test registers handlers that shape the answer, signs in where a session is needed,
 * and looks at the returned path or error.
 */
#include "server/fetch_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "lib/temp_folder.h"
#include "server/testing/service_fixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Matching is exact after trimming: upper case, the unlisted "image/jpg" and a trailing
// non-breaking space, whose bytes are not ASCII, all end as "bin".
TEST(ExtensionForContentType, ByTheTypeBeforeItsParameters) {
  const std::pair<std::optional<std::string_view>, std::string_view> cases[] = {
      {"image/png", "png"},           {"image/png; charset=binary", "png"}, {"  image/png  ", "png"},
      {"\timage/jpeg;q=1", "jpg"},    {"audio/x-m4a", "m4a"},               {"audio/x-wav", "wav"},
      {"video/quicktime", "mov"},     {"application/pdf", "pdf"},           {"text/plain;charset=utf-8", "txt"},
      {"IMAGE/PNG", "bin"},           {"image/jpg", "bin"},                 {"application/octet-stream", "bin"},
      {"image/png\xC2\xA0", "bin"},   {"", "bin"},                          {std::nullopt, "bin"},
  };
  for (const auto& [type, extension] : cases) EXPECT_EQ(extension_for_content_type(type), extension) << type.value_or("(none)");
}

struct FetchFile : testing::ServiceFixture {
  void TearDown() override {
    // Removes the stored downloads, so the next test starts without them.
    remove_temp_folder();
    testing::ServiceFixture::TearDown();
  }
};

TEST_F(FetchFile, StoresTheAnswerUnderARandomNameInThePrivateFolder) {
  sign_in_as("at-0");
  service.on("GET", "/api/v1/evidence/e1/file", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("\x89PNG bytes", "image/png; name=x");
  });
  auto first = fetch_file(access, "/api/v1/evidence/e1/file");
  auto second = fetch_file(access, "/api/v1/evidence/e1/file");
  ASSERT_TRUE(first.has_value()) << first.error().message;
  ASSERT_TRUE(second.has_value());
  // The same path fetched twice must give two files, so a later download cannot replace an earlier
  // one.
  EXPECT_NE(*first, *second);
  fs::path stored = *first;
  EXPECT_EQ(stored.parent_path(), temp_folder_path());
  EXPECT_TRUE(std::regex_match(stored.filename().string(), std::regex("[A-Za-z0-9_-]{16}\\.png")));
  std::ifstream in(stored, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "\x89PNG bytes");
  struct stat info {};
  ASSERT_EQ(::stat(temp_folder_path().c_str(), &info), 0);
  // The mask keeps only the permission bits: the owner has full access, and group and others have
  // none.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(FetchFile, A401IsRetriedOnceWithAFreshToken) {
  answer_refreshes();
  sign_in_as("at-0");
  service.on("GET", "/api/v1/f", [](const httplib::Request& request, httplib::Response& response) {
    // The first request carries at-0 and gets the 401; only the retry with at-1 reaches the 204
    // below.
    if (request.get_header_value("Authorization") != "Bearer at-1") {
      response.status = 401;
      return;
    }
    response.status = 204;
  });
  auto stored = fetch_file(access, "/api/v1/f");
  ASSERT_TRUE(stored.has_value()) << stored.error().message;
  EXPECT_TRUE(stored->ends_with(".bin"));
  // A 204 brings no bytes, so this file exists only because finish opens it; with no content type
  // it is named ".bin".
  EXPECT_EQ(fs::file_size(*stored), 0u);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(FetchFile, Failures) {
  // Nobody has signed in yet, so a valid path fails for want of a session.
  EXPECT_EQ(fetch_file(access, "/api/v1/f").error(), errors::signed_out());
  sign_in_as("at-0");
  // The ".." is refused although a session now exists and no handler is registered for the path.
  EXPECT_EQ(fetch_file(access, "/api/v1/../x").error(), errors::api_path_refused());
  service.on_json("GET", "/api/v1/f", 404, R"({"error":{"code":"missing","message":"Not found."}})");
  EXPECT_EQ(fetch_file(access, "/api/v1/f").error(), api_error(404, "missing", "Not found."));
}

}  // namespace
}  // namespace qv
