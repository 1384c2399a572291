#include "transfer/multipart_post.h"

#include <gtest/gtest.h>

#include <regex>

#include "server/credentials.h"
#include "server/testing/fake_clock.h"
#include "server/testing/memory_credential_store.h"
#include "server/testing/raw_service.h"
#include "transfer/transfer_test_folder.h"

namespace qv {
namespace {

// The multipart body has to be seen exactly as it went out, so the service here keeps raw bytes.
struct MultipartPost : ::testing::Test {
  std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\n\r\n{\"id\":\"d1\"}";
  testing::RawService raw{[this](const std::string&) { return answer; }};
  testing::MemoryCredentialStore store;
  testing::FakeClock clock;
  ServiceAccess access{.credentials = store, .identifier = "com.quorvane.desktop", .clock = clock};
  testing::TransferTestFolder folder;

  void sign_in() {
    AuthState::Guard state = access.auth.lock();
    ASSERT_TRUE(store_credentials(access, state, raw.origin(), {"at-0", 3600, "rt-0"}));
  }

  // The boundary the request's head names, and its body.
  static std::pair<std::string, std::string> split(const std::string& request) {
    std::smatch match;
    EXPECT_TRUE(std::regex_search(request, match, std::regex("\r\ncontent-type: multipart/form-data; boundary=(\\S+)\r\n", std::regex::icase)));
    return {match[1], request.substr(request.find("\r\n\r\n") + 4)};
  }
};

TEST_F(MultipartPost, WritesTheBodyByteForByte) {
  sign_in();
  std::string bytes = std::string("%PDF-1.7\r\n--not a boundary\0\xFF", 29);
  auto file = folder.write("Caption \"final\".PDF", bytes);
  auto result = post_file(access, "/api/v1/firms/f1/caption", file, "my file!");
  ASSERT_TRUE(result.has_value()) << result.error().message;
  EXPECT_EQ(*result, Json({{"id", "d1"}}));

  auto requests = raw.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].starts_with("POST /api/v1/firms/f1/caption HTTP/1.1\r\n"));
  EXPECT_NE(requests[0].find("\r\nauthorization: Bearer at-0\r\n"), std::string::npos);
  auto [boundary, body] = split(requests[0]);
  EXPECT_TRUE(std::regex_match(boundary, std::regex("----Quorvane[0-9a-f]{32}")));
  EXPECT_EQ(body, "--" + boundary + "\r\n" +
                      "Content-Disposition: form-data; name=\"myfile\"; filename=\"Caption _final_.PDF\"\r\n" +
                      "Content-Type: application/pdf\r\n\r\n" + bytes + "\r\n--" + boundary + "--\r\n");
}

TEST_F(MultipartPost, EachCallDrawsItsOwnBoundary) {
  sign_in();
  auto file = folder.write("a.txt", "x");
  ASSERT_TRUE(post_file(access, "/api/v1/x", file, "file").has_value());
  ASSERT_TRUE(post_file(access, "/api/v1/x", file, "file").has_value());
  auto requests = raw.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_NE(split(requests[0]).first, split(requests[1]).first);
}

TEST_F(MultipartPost, NamesInTheHeaderCannotBreakIt) {
  EXPECT_EQ(multipart_part_name("my file!"), "myfile");
  EXPECT_EQ(multipart_part_name("a-b_c\"\r\n; x=1"), "a-b_cx1");
  EXPECT_EQ(multipart_part_name("\xC3\xA9"), "");
  EXPECT_EQ(multipart_file_name("/x/a\"b\r\nc.pdf"), "a_b__c.pdf");
  EXPECT_EQ(multipart_file_name("/"), "file");
}

TEST_F(MultipartPost, LocalChecksComeBeforeTheSession) {
  EXPECT_EQ(post_file(access, "/api/v2/x", folder.write("a.txt", "x"), "file").error(), errors::api_path_refused());
  EXPECT_EQ(post_file(access, "/api/v1/x", folder.sparse("big.bin", 104857601), "file").error(),
            errors::multipart_too_large());
  EXPECT_EQ(post_file(access, "/api/v1/x", folder.path(), "file").error(), errors::not_a_file());
  EXPECT_EQ(post_file(access, "/api/v1/x", folder.path() / "gone.pdf", "file").error(),
            api_error(0, codes::file, "No such file or directory (os error 2)"));
  EXPECT_EQ(post_file(access, "/api/v1/x", folder.write("a.txt", "x"), "file").error(), errors::signed_out());
  EXPECT_TRUE(raw.requests().empty());
}

TEST_F(MultipartPost, OnlyAJsonAnswerIsAResult) {
  sign_in();
  auto file = folder.write("a.txt", "x");
  answer = "HTTP/1.1 204 No Content\r\n\r\n";
  EXPECT_EQ(post_file(access, "/api/v1/x", file, "file").error().code, codes::bad_response);
  answer = "HTTP/1.1 413 Too Large\r\nContent-Length: 0\r\n\r\n";
  EXPECT_EQ(post_file(access, "/api/v1/x", file, "file").error(), api_error(413, codes::http, "The server answered 413."));
  answer = "HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n";
  EXPECT_EQ(post_file(access, "/api/v1/x", file, "file").error().status, 401);
  EXPECT_EQ(raw.requests().size(), 3u);  // no retry after the 401
}

}  // namespace
}  // namespace qv
