// Answers a lying or broken service may give: nested without end, with bytes after the JSON,
// endless, or with a token meant to split a header.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lib/temp_folder.h"
#include "lib/testing/peak_memory.h"
#include "server/api_request.h"
#include "server/fetch_file.h"
#include "server/session_lifecycle.h"
#include "server/session_tokens.h"
#include "server/testing/service_fixture.h"

namespace qv {
namespace {

using testing::kMiB;

// A depth of 3 gives "[[[]]]". The brackets balance, so the text is valid JSON and only its depth
// can be the reason to refuse it.
std::string deep_array(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Sends `total` bytes of `fill` in chunks, never holding more than one chunk.
void stream_bytes(httplib::Response& response, std::uint64_t total, char fill, const std::string& type) {
  // The provider is called again until the announced total is sent, so 768 MiB goes out as 768
  // pieces.
  response.set_content_provider(total, type, [fill](std::size_t, std::size_t length, httplib::DataSink& sink) {
    std::string piece(std::min<std::size_t>(length, kMiB), fill);
    return sink.write(piece.data(), piece.size());
  });
}

struct HostileAnswers : testing::ServiceFixture {
  // Some of these tests download files, which must not be left for the next one.
  void TearDown() override {
    remove_temp_folder();
    testing::ServiceFixture::TearDown();
  }
  void answer(const std::string& method, const std::string& path, int status, std::string body) {
    // The handler keeps its own copy of the status and body, since it runs after this function has
    // returned.
    service.on(method, path, [status, body = std::move(body)](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, "application/json");
    });
  }
};

TEST_F(HostileAnswers, DeepJsonIsABadResponse) {
  sign_in_as("at-0");
  answer("GET", "/api/v1/meta", 200, deep_array(100'000));
  // Here the deep array is a member's value, so nesting below an object is covered as well as
  // nesting from the top.
  answer("GET", "/api/v1/x", 200, "{\"a\":" + deep_array(100'000) + "}");
  auto meta = service_meta(service.origin());
  ASSERT_FALSE(meta);
  EXPECT_EQ(meta.error().code, codes::bad_response);
  EXPECT_NE(meta.error().message.find("512"), std::string::npos) << meta.error().message;
  auto request = api_call(access, "GET", "/api/v1/x", std::nullopt);
  ASSERT_FALSE(request);
  EXPECT_EQ(request.error().code, codes::bad_response);

  // A failure answer nested as deep is read as no error object at all.
  answer("GET", "/api/v1/y", 422, "{\"error\":{\"code\":\"deep\",\"message\":" + deep_array(100'000) + "}}");
  // Neither the code "deep" nor the nested message comes through; the error falls back to "http"
  // with the status in its text.
  EXPECT_EQ(api_call(access, "GET", "/api/v1/y", std::nullopt).error(), api_error(422, "http", "The server answered 422."));
}

TEST_F(HostileAnswers, OnlyWhiteSpaceMayFollowTheJson) {
  sign_in_as("at-0");
  using namespace std::string_literals;
  // The s suffix keeps the NUL bytes in the strings. Built from plain literals, the first two
  // bodies would end at the NUL and be valid JSON.
  for (const std::string& body : {"{\"apiVersion\":1}\0"s, "{\"apiVersion\":1}\0{}"s, "{\"apiVersion\":1} x"s}) {
    answer("GET", "/api/v1/meta", 200, body);
    answer("GET", "/api/v1/x", 200, body);
    EXPECT_EQ(service_meta(service.origin()).error().code, codes::bad_response) << ::testing::PrintToString(body);
    EXPECT_EQ(api_call(access, "GET", "/api/v1/x", std::nullopt).error().code, codes::bad_response);
  }
  // The counterpart: space, carriage return, line feed and tab after the object are accepted.
  answer("GET", "/api/v1/meta", 200, "{\"apiVersion\":1} \r\n\t");
  EXPECT_EQ(service_meta(service.origin()), Json({{"apiVersion", 1}}));
}

TEST_F(HostileAnswers, AnAccessTokenWithAControlCharacterIsNeverSent) {
  // The tokens cover a complete injected header line, a lone trailing line feed, a low control
  // character and DEL.
  for (const std::string token : {"at-1\r\nx-injected: yes", "at-1\n", "at\x01", "at\x7F"}) {
    service.on("POST", "/api/v1/auth/refresh", [token](const httplib::Request&, httplib::Response& response) {
      Json answer = {{"accessToken", token}, {"expiresIn", 3600}, {"refreshToken", "rt-1"}};
      response.set_content(answer.dump(), "application/json");
    });
    answer("GET", "/api/v1/x", 200, "{}");
    {
      // The inner scope gives the lock back before api_call runs. With a server set but no
      // session, that call must first refresh, using the token stored below.
      AuthState::Guard state = access.auth.lock();
      state.server() = service.origin();
      state.session().reset();
    }
    store.put(testing::kIdentifier, service.origin(), "rt-0");
    auto result = api_call(access, "GET", "/api/v1/x", std::nullopt);
    ASSERT_FALSE(result) << ::testing::PrintToString(token);
    EXPECT_EQ(result.error().code, codes::bad_response);
    // The bad token is refused when the refresh answer comes in, before a request could carry it,
    // and it does not become the session either.
    EXPECT_EQ(service.count("GET", "/api/v1/x"), 0u);
    EXPECT_FALSE(session());
  }
}

TEST_F(HostileAnswers, AHeaderValueWithALineBreakIsNotSent) {
  answer("GET", "/api/v1/x", 200, "{}");
  // Passing the token straight in goes round the check on refresh answers, so this exercises the
  // HTTP client's own check of header values, which fails before anything is sent.
  auto sent = send_api_request(service.origin(), "at\r\nx-injected: yes", "GET", "/api/v1/x", std::nullopt);
  ASSERT_FALSE(sent);
  EXPECT_EQ(sent.error().code, codes::network);
  EXPECT_EQ(service.count("GET", "/api/v1/x"), 0u);
}

TEST_F(HostileAnswers, AnEndlessJsonAnswerIsRefusedInBoundedMemory) {
  sign_in_as("at-0");
  // At 1 GiB the answer is far over both limits tested below. It consists of spaces, which JSON
  // allows before a value, so the size has to stop it rather than a syntax error at the first
  // byte.
  const std::uint64_t huge = 1024 * kMiB;
  service.on("GET", "/api/v1/meta", [&](const httplib::Request&, httplib::Response& response) {
    stream_bytes(response, huge, ' ', "application/json");
  });
  service.on("GET", "/api/v1/x", [&](const httplib::Request&, httplib::Response& response) {
    stream_bytes(response, huge, ' ', "application/json");
  });
  service.on("POST", "/api/v1/auth/refresh", [&](const httplib::Request&, httplib::Response& response) {
    stream_bytes(response, huge, ' ', "application/json");
  });
  // Created after the handlers and before the first call, so that the growth covers all three
  // requests.
  testing::PeakMemory memory;
  auto meta = service_meta(service.origin());
  ASSERT_FALSE(meta);
  EXPECT_EQ(meta.error(), api_error(0, codes::too_large, "Answers over 64 MB can't be read."));
  EXPECT_EQ(api_call(access, "GET", "/api/v1/x", std::nullopt).error().code, codes::too_large);
  auto tokens = request_tokens(service.origin(), kRefreshPath, Json{{"refreshToken", "rt-0"}});
  ASSERT_FALSE(tokens);
  // Token answers have a much lower limit than the 64 MB for other answers.
  EXPECT_EQ(tokens.error(), api_error(0, codes::too_large, "Answers over 1 MB can't be read."));
  // Holding even one of the answers whole would take 1024 MiB and break this bound.
  EXPECT_LT(memory.growth(), 256 * kMiB);
}

TEST_F(HostileAnswers, ALargeDownloadGoesToItsFileInBoundedMemory) {
  sign_in_as("at-0");
  // This is more than a held answer may have, so the download succeeds only if its body bypasses
  // that limit, and it is six times the growth allowed below.
  const std::uint64_t size = 768 * kMiB;
  service.on("GET", "/api/v1/big", [&](const httplib::Request&, httplib::Response& response) {
    stream_bytes(response, size, 'b', "application/pdf");
  });
  testing::PeakMemory memory;
  auto stored = fetch_file(access, "/api/v1/big");
  ASSERT_TRUE(stored) << stored.error().message;
  EXPECT_EQ(std::filesystem::file_size(*stored), size);
  EXPECT_TRUE(stored->ends_with(".pdf"));
  EXPECT_LT(memory.growth(), 128 * kMiB);
}

// The head announces 10 MiB with a good status, but only 2 MiB arrive. The file is therefore
// already open and partly written when the transfer fails, and fetch_file has to remove it.
TEST_F(HostileAnswers, ADownloadCutShortLeavesNoFile) {
  sign_in_as("at-0");
  service.on("GET", "/api/v1/cut", [](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(10 * kMiB, "image/png", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
      if (offset >= 2 * kMiB) return false;  // the connection drops
      std::string piece(kMiB, 'p');
      return sink.write(piece.data(), piece.size());
    });
  });
  auto stored = fetch_file(access, "/api/v1/cut");
  ASSERT_FALSE(stored);
  EXPECT_EQ(stored.error().code, codes::network);
  std::error_code ignored;
  // Passing an error code keeps is_empty from throwing when the folder is missing; it then returns
  // false and the second condition decides.
  EXPECT_TRUE(std::filesystem::is_empty(temp_folder_path(), ignored) || !std::filesystem::exists(temp_folder_path()));
}

}  // namespace
}  // namespace qv
