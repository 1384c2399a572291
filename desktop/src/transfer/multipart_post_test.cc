/*
 * Checks the multipart post in three ways: against the raw bytes of the request, through a server
 * library's own reading of the part, and with a reader that only counts what streams past. The raw
 * service replies with whatever `answer` holds at the time, so a test changes it before the post
 * it is meant for. The origin stored at sign-in decides where the post goes, so tests with another
 * server sign in to that one.
 */
#include "transfer/multipart_post.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <regex>
#include <thread>

#include "lib/testing/peak_memory.h"
#include "server/credentials.h"
#include "server/testing/fake_clock.h"
#include "server/testing/memory_credential_store.h"
#include "server/testing/raw_service.h"
#include "server/testing/test_service.h"
#include "transfer/local_file.h"
#include "transfer/transfer_test_folder.h"

namespace qv {
namespace {

// The multipart body has to be seen exactly as it went out, so the service here keeps raw bytes.
struct MultipartPost : ::testing::Test {
  // Content-Length has to match the body: {"id":"d1"} is 11 bytes.
  std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\n\r\n{\"id\":\"d1\"}";
  testing::RawService raw{[this](const std::string&) { return answer; }};
  testing::MemoryCredentialStore store;
  testing::FakeClock clock;
  ServiceAccess access{.credentials = store, .identifier = "com.quorvane.desktop", .clock = clock};
  testing::TransferTestFolder folder;

  void sign_in() { sign_in_to(raw.origin()); }
  void sign_in_to(const std::string& origin) {
    // The session is stored under this lock, which is freed when the function returns and so
    // before a post is made.
    AuthState::Guard state = access.auth.lock();
    ASSERT_TRUE(store_credentials(access, state, origin, {"at-0", 3600, "rt-0"}));
  }

  // The boundary the request's head names, and its body.
  static std::pair<std::string, std::string> split(const std::string& request) {
    std::smatch match;
    EXPECT_TRUE(std::regex_search(request, match, std::regex("\r\ncontent-type: multipart/form-data; boundary=(\\S+)\r\n", std::regex::icase)));
    // The first blank line ends the request's head, and 4 is the length of its two line breaks.
    // The part's own head has another blank line, which stays in the body.
    return {match[1], request.substr(request.find("\r\n\r\n") + 4)};
  }
};

TEST_F(MultipartPost, WritesTheBodyByteForByte) {
  sign_in();
  // The explicit length keeps what follows the zero byte, where the string would otherwise end.
  // The 29 bytes are 10 up to the line break, 16 of text, the zero, 0xFF and the literal's own
  // closing zero.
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
  // The quotes in the file's name arrive as "_", the field loses its space and "!", and the
  // upper-case extension still finds its type.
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
  // Each replaced byte gives one "_", so the line break gives two.
  EXPECT_EQ(multipart_file_name("/x/a\"b\r\nc.pdf"), "a_b__c.pdf");
  EXPECT_EQ(multipart_file_name("/"), "file");
}

TEST_F(MultipartPost, LocalChecksComeBeforeTheSession) {
  // Nobody is signed in, so each of the first four errors can appear only if its check runs before
  // the session's. The big file is one byte over the limit. The last call passes the local checks
  // and meets the missing session.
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
  // A success status with nothing to parse is an error and not a null result.
  answer = "HTTP/1.1 204 No Content\r\n\r\n";
  EXPECT_EQ(post_file(access, "/api/v1/x", file, "file").error().code, codes::bad_response);
  answer = "HTTP/1.1 413 Too Large\r\nContent-Length: 0\r\n\r\n";
  EXPECT_EQ(post_file(access, "/api/v1/x", file, "file").error(), api_error(413, codes::http, "The server answered 413."));
  answer = "HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n";
  EXPECT_EQ(post_file(access, "/api/v1/x", file, "file").error().status, 401);
  EXPECT_EQ(raw.requests().size(), 3u);  // no retry after the 401
}

// Reads a multipart post at "/api/v1/x" part by part as it arrives and keeps only what it learns
// of it, so that the process holds no body but the client's.
class MultipartReader {
 public:
  struct Seen {
    int parts = 0;
    std::string name;
    std::string file_name;
    std::string content_type;
    std::uint64_t bytes = 0;
    bool all_zero = true;
  };

  explicit MultipartReader(std::function<void()> on_first_bytes = {}) : on_first_bytes_(std::move(on_first_bytes)) {
    server_.Post("/api/v1/x", [this](const httplib::Request&, httplib::Response& response,
                                     const httplib::ContentReader& content) {
      // The first function is called at the head of each part and the second for each stretch of
      // its data, so no whole body is ever gathered here.
      content(
          [this](const httplib::MultipartFormData& part) {
            std::lock_guard lock(mutex_);
            ++seen_.parts;
            seen_.name = part.name;
            seen_.file_name = part.filename;
            seen_.content_type = part.content_type;
            return true;
          },
          [this](const char* data, std::size_t size) {
            // seen() takes the lock and frees it again, so it has to come before the lock below,
            // as one thread cannot lock a std::mutex twice. The callback runs without the lock and
            // before the first bytes are counted.
            if (seen().bytes == 0 && on_first_bytes_) on_first_bytes_();
            std::lock_guard lock(mutex_);
            seen_.bytes += size;
            seen_.all_zero = seen_.all_zero && std::all_of(data, data + size, [](char c) { return c == '\0'; });
            return true;
          });
      response.set_content(R"({"id":"d1"})", "application/json");
    });
    // Binding before the thread starts makes the port known, so origin() is right once the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~MultipartReader() {
    // Ends the listening call, without which the join would wait forever. The thread is joined
    // before the members that its handler uses go away.
    server_.stop();
    thread_.join();
  }
  MultipartReader(const MultipartReader&) = delete;
  MultipartReader& operator=(const MultipartReader&) = delete;

  [[nodiscard]] std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  [[nodiscard]] Seen seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  std::function<void()> on_first_bytes_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  Seen seen_;
};

TEST_F(MultipartPost, AServerReadsThePartAndEveryByteOfTheFile) {
  testing::TestService service;
  std::string bytes(3 * 1024 * 1024 + 11, '\0');
  // The pattern repeats every 251 bytes, which does not divide buffer sizes that are powers of
  // two, so a block sent twice or in the wrong place changes the content.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  service.on("POST", "/api/v1/x", [&](const httplib::Request& request, httplib::Response& response) {
    ASSERT_EQ(request.files.size(), 1u);
    const auto& part = request.get_file_value("evidence");
    EXPECT_EQ(part.filename, "scan 1.png");
    EXPECT_EQ(part.content_type, "image/png");
    // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of bytes.
    EXPECT_TRUE(part.content == bytes);
    response.set_content(R"({"id":"d1"})", "application/json");
  });
  sign_in_to(service.origin());
  auto result = post_file(access, "/api/v1/x", folder.write("scan 1.png", bytes), "evidence");
  ASSERT_TRUE(result.has_value()) << result.error().message;
  EXPECT_EQ(*result, Json({{"id", "d1"}}));
  EXPECT_EQ(service.count("POST", "/api/v1/x"), 1u);
}

TEST_F(MultipartPost, TheLargestFileGoesOutWithoutBeingHeldWhole) {
  MultipartReader reader;
  sign_in_to(reader.origin());
  auto file = folder.sparse("largest.bin", kLargestSentFile);
  // Started after the file and the reader exist. Client and reader share this process, so the
  // growth covers both, and the bound holds only because the reader keeps no content.
  testing::PeakMemory memory;
  auto result = post_file(access, "/api/v1/x", file, "file");
  ASSERT_TRUE(result.has_value()) << result.error().message;
  // Holding the file once would take 100 MiB.
  EXPECT_LT(memory.growth(), 32 * testing::kMiB);
  auto seen = reader.seen();
  EXPECT_EQ(seen.parts, 1);
  EXPECT_EQ(seen.name, "file");
  EXPECT_EQ(seen.file_name, "largest.bin");
  EXPECT_EQ(seen.content_type, "application/octet-stream");
  EXPECT_EQ(seen.bytes, kLargestSentFile);
  EXPECT_TRUE(seen.all_zero);
}

TEST_F(MultipartPost, AFileThatGetsShorterWhileItIsSentStopsThePost) {
  auto file = folder.sparse("shrinks.bin", kLargestSentFile);
  // Cut long before the client can have read that far: it is held back by what the
  // connection takes.
  MultipartReader reader([&] { std::filesystem::resize_file(file, 1024 * 1024); });
  sign_in_to(reader.origin());
  EXPECT_EQ(post_file(access, "/api/v1/x", file, "file").error(),
            api_error(0, codes::file, "The file got shorter while it was being sent."));
}

}  // namespace
}  // namespace qv
