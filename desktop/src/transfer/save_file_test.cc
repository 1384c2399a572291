/*
 * Runs save_file against a local test service and compares what ends up on disk with what was
 * served. The cases cover replacing an older file, an empty answer, a body too large to hold in
 * memory, and failures that must leave the disk as it was.
 */
#include "transfer/save_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lib/testing/peak_memory.h"
#include "server/testing/service_fixture.h"
#include "transfer/transfer_test_folder.h"

namespace qv {
namespace {

struct SaveFile : testing::ServiceFixture {
  testing::TransferTestFolder folder;

  std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
};

TEST_F(SaveFile, WritesTheAnswerToTheChosenPath) {
  sign_in_as("at-0");
  // The length is given because the bytes contain a NUL, at which a plain C string would end: six
  // bytes up to \xFF and five for " rest" make 11.
  std::string bytes("PK\x03\x04\0\xFF rest", 11);
  service.on("GET", "/api/v1/exports/e1", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(bytes, "application/zip");
  });
  service.on("GET", "/api/v1/empty", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
  // The old text has 21 bytes against 11 new ones, so a file that was not truncated would keep a
  // tail and fail the comparison.
  auto dest = folder.write("export.zip", "an older, longer file");
  EXPECT_EQ(save_file(access, "/api/v1/exports/e1", dest), 11u);
  EXPECT_EQ(contents(dest), bytes);
  // A success without a body still empties the file.
  EXPECT_EQ(save_file(access, "/api/v1/empty", dest), 0u);
  EXPECT_EQ(contents(dest), "");
}

TEST_F(SaveFile, ALargeAnswerGoesStraightToTheFileAndAFailureLeavesTheOldOne) {
  sign_in_as("at-0");
  const std::uint64_t size = 512 * testing::kMiB;
  service.on("GET", "/api/v1/big", [&](const httplib::Request&, httplib::Response& response) {
    // The service runs in this same process, so it makes its answer in pieces of at most kMiB;
    // building it whole would count towards the memory measured below.
    response.set_content_provider(size, "application/zip", [](std::size_t, std::size_t length, httplib::DataSink& sink) {
      std::string piece(std::min<std::size_t>(length, testing::kMiB), 'z');
      return sink.write(piece.data(), piece.size());
    });
  });
  service.on_json("GET", "/api/v1/broken", 500, R"({"error":{"code":"oops","message":"Broken."}})");
  auto dest = folder.write("export.zip", "the old export");
  EXPECT_EQ(save_file(access, "/api/v1/broken", dest).error(), api_error(500, "oops", "Broken."));
  EXPECT_EQ(contents(dest), "the old export");

  // Measured from here on. The limit is a quarter of the body's size, so holding the answer whole
  // anywhere would exceed it.
  testing::PeakMemory memory;
  EXPECT_EQ(save_file(access, "/api/v1/big", dest), size);
  EXPECT_EQ(std::filesystem::file_size(dest), size);
  EXPECT_LT(memory.growth(), 128 * testing::kMiB);
}

TEST_F(SaveFile, FailuresAndNoRetryAfterA401) {
  // Nobody has signed in yet at this point, so the call ends before a request is made.
  EXPECT_EQ(save_file(access, "/api/v1/x", folder.path() / "x").error(), errors::signed_out());
  answer_refreshes();
  sign_in_as("at-0");
  service.on_json("GET", "/api/v1/x", 401, R"({"error":{"code":"expired","message":"Token expired."}})");
  EXPECT_EQ(save_file(access, "/api/v1/x", folder.path() / "x").error(), api_error(401, "expired", "Token expired."));
  // A refresh would have been answered, so zero shows that none was attempted.
  EXPECT_EQ(refreshes, 0);
  service.on_json("GET", "/api/v1/y", 200, "{}");
  auto error = save_file(access, "/api/v1/y", folder.path() / "no-such-folder" / "y.json").error();
  EXPECT_EQ(error, api_error(0, codes::file, "No such file or directory (os error 2)"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "no-such-folder"));
  EXPECT_EQ(save_file(access, "/api/v1", folder.path() / "x").error(), errors::api_path_refused());
}

}  // namespace
}  // namespace qv
