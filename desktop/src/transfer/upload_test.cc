/*
 * Runs upload_file against a local HTTP service and checks four things: the requests it received,
 * the "upload" events, the waits between retries and the returned result. SetUp signs in and
 * registers handlers for the start, chunk, status and completion addresses; a test then queues
 * chunk statuses or registers its own answer, and calls upload(). The chunk and status handlers
 * share one received count, which is how a resend learns its offset. Waits are recorded, not
 * slept. Expected errors are compared whole in most tests, and by code alone where the message is
 * not fixed here.
 */
#include "transfer/upload.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <atomic>
#include <deque>
#include <mutex>

#include "lib/testing/fake_app.h"
#include "server/testing/service_fixture.h"
#include "transfer/transfer_test_folder.h"

namespace qv {
namespace {

// Computes the expected fingerprint straight from OpenSSL, apart from the upload code. Each byte
// gives two lower-case digits, high half first, so 0x0a becomes "0a" and the result has 64
// characters.
std::string sha256_hex(const std::string& bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  std::string hex;
  for (unsigned char b : digest) {
    hex.push_back("0123456789abcdef"[b >> 4]);
    hex.push_back("0123456789abcdef"[b & 15]);
  }
  return hex;
}

using namespace std::chrono_literals;

// The m1 in both addresses is the matter id that upload() passes.
constexpr const char* kStart = "/api/v1/matters/m1/uploads";
// Ends in the uploadId that SetUp's start answer hands out; a start answer with another id would
// send chunks to an address with no handler.
constexpr const char* kAddress = "/api/v1/matters/m1/uploads/u1";

// A service that holds what it is sent and answers chunks as told.
struct Upload : testing::ServiceFixture {
  testing::FakeApp app;
  testing::TransferTestFolder folder;
  std::vector<std::chrono::seconds> waits;
  // Records each wait and returns at once, so the full run of 2, 4, 8, 16 and 16 seconds costs a
  // test nothing.
  RetryWait wait = [this](std::chrono::seconds d) { waits.push_back(d); };

  // Held by the chunk and status handlers while they touch the two fields below. Tests fill
  // chunk_statuses without it, so they must do so before upload() starts.
  std::mutex mutex;
  // End of the last chunk taken. A refused chunk leaves it alone, so the status read after a 503
  // on the first chunk answers 0 and the same bytes are sent again.
  std::uint64_t received = 0;
  // Statuses for the next chunks; once empty, every chunk is taken.
  std::deque<int> chunk_statuses;

  void SetUp() override {
    sign_in_as("at-0");
    answer_start(R"({"uploadId":"u1"})");
    service.on("PUT", kAddress, [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex);
      // Each queued status is used up by one PUT and answered without a body, so a queued 409
      // carries no offset.
      if (!chunk_statuses.empty()) {
        response.status = chunk_statuses.front();
        chunk_statuses.pop_front();
        return;
      }
      // Taken from the request, not added to the previous count: offset 4194304 with a body of
      // 4194304 bytes gives 8388608, and a resend of the same chunk gives the same number.
      received = std::stoull(request.get_param_value("offset")) + request.body.size();
      response.set_content(Json{{"received", received}}.dump(), "application/json");
    });
    service.on("GET", kAddress, [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(mutex);
      response.set_content(Json{{"received", received}}.dump(), "application/json");
    });
    // Echoes the body it was sent, so a test can see in upload()'s result which fields reached the
    // service.
    service.on("POST", std::string(kAddress) + "/complete", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(Json{{"completed", Json::parse(request.body)}}.dump(), "application/json");
    });
  }

  // Called in SetUp for the usual answer and again by tests that need the start to answer
  // otherwise.
  void answer_start(const std::string& json, int status = 200) { service.on_json("POST", kStart, status, json); }

  // The id "up-1-1" is the one stages() expects in every event, so the two have to change
  // together.
  Result<Json> upload(const std::filesystem::path& file, Json fields = Json::object()) {
    return upload_file(access, app, {"up-1-1", "m1", file, std::move(fields)}, wait);
  }

  // "METHOD target" of every request after the start.
  std::vector<std::string> exchange() {
    std::vector<std::string> out;
    for (const auto& r : service.requests()) out.push_back(r.method + " " + r.target);
    return out;
  }

  // Turns each event into "stage sent/total" and checks its name and id on the way. The events
  // pile up over all uploads of one test, so a test that runs several must clear them to look at
  // one.
  std::vector<std::string> stages() {
    std::vector<std::string> out;
    for (const auto& [name, payload] : app.events) {
      EXPECT_EQ(name, "upload");
      EXPECT_EQ(payload["id"], "up-1-1");
      out.push_back(payload["stage"].get<std::string>() + " " + payload["sent"].dump() + "/" + payload["total"].dump());
    }
    return out;
  }
};

// 10485760 bytes split into two full chunks of 4194304 and a rest of 2097152.
TEST_F(Upload, SendsATenMebibyteFileInThreeChunksAndCompletes) {
  std::string bytes(10 * 1024 * 1024, '\0');
  // The pattern repeats every 251 bytes, which does not divide the chunk size, so the chunks start
  // differently: byte 0 is 0, byte 4194304 is 156 and byte 8388608 is 61. A chunk read from the
  // wrong place would therefore not match.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  // The upper-case extension still has to give application/pdf, and the space in the name has to
  // arrive unchanged.
  auto file = folder.write("Deposition Smith.PDF", bytes);
  auto result = upload(file, {{"custodian", nullptr}, {"source", "email"}});
  ASSERT_TRUE(result.has_value()) << result.error().message;
  // The null custodian is dropped before completion, while source goes through.
  EXPECT_EQ(*result, Json({{"completed", {{"source", "email"}}}}));

  auto requests = service.requests();
  // One start, three chunks and one completion.
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[0].target, kStart);
  EXPECT_EQ(requests[0].body, Json({{"filename", "Deposition Smith.PDF"}, {"mimeType", "application/pdf"},
                                    {"sha256", sha256_hex(bytes)}, {"size", bytes.size()}}).dump());
  const std::pair<std::size_t, std::size_t> chunks[] = {{0, 4194304}, {4194304, 4194304}, {8388608, 2097152}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& put = requests[i + 1];
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.target, std::string(kAddress) + "?offset=" + std::to_string(chunks[i].first));
    EXPECT_EQ(put.header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(put.header("Authorization"), "Bearer at-0");
    // Compared with == inside EXPECT_TRUE, so a mismatch prints the chunk's index and not
    // megabytes of bytes.
    EXPECT_TRUE(put.body == bytes.substr(chunks[i].first, chunks[i].second)) << i;
  }
  EXPECT_EQ(requests[4].target, std::string(kAddress) + "/complete");
  // "sending" carries the offset before its chunk goes out, so the full size first shows up with
  // "finishing".
  EXPECT_EQ(stages(), (std::vector<std::string>{"hashing 0/10485760", "sending 0/10485760", "sending 4194304/10485760",
                                                "sending 8388608/10485760", "finishing 10485760/10485760",
                                                "done 10485760/10485760"}));
}

// Five is kFailedAttemptsTolerated, the most failures in a row that still let an upload succeed.
// 429 is retried just like 503.
TEST_F(Upload, FiveFailedAttemptsAreRiddenOutWithWaitsAndStatusReads) {
  auto file = folder.write("a.txt", "0123456789");
  chunk_statuses = {503, 503, 429, 503, 503};
  auto result = upload(file);
  ASSERT_TRUE(result.has_value()) << result.error().message;
  EXPECT_EQ(waits, (std::vector<std::chrono::seconds>{2s, 4s, 8s, 16s, 16s}));
  std::vector<std::string> expected = {std::string("POST ") + kStart};
  // Every failure is followed by a status read, and the chunk is sent again from the offset that
  // read returns, here 0.
  for (int i = 0; i < 5; ++i) {
    expected.push_back(std::string("PUT ") + kAddress + "?offset=0");
    expected.push_back(std::string("GET ") + kAddress);
  }
  expected.push_back(std::string("PUT ") + kAddress + "?offset=0");
  expected.push_back(std::string("POST ") + kAddress + "/complete");
  EXPECT_EQ(exchange(), expected);
  // "waiting" repeats the bytes the service holds, so sent stays at 0 until the chunk is taken.
  std::vector<std::string> events = {"hashing 0/10"};
  for (int i = 0; i < 5; ++i) {
    events.push_back("sending 0/10");
    events.push_back("waiting 0/10");
  }
  events.insert(events.end(), {"sending 0/10", "finishing 10/10", "done 10/10"});
  EXPECT_EQ(stages(), events);
}

// The sixth failure ends the upload with no further wait or status read, which is why there are
// six PUTs but only five waits and five GETs.
TEST_F(Upload, TheSixthFailedAttemptInARowEndsTheUpload) {
  auto file = folder.write("a.txt", "0123456789");
  chunk_statuses = {503, 503, 503, 503, 503, 503};
  EXPECT_EQ(upload(file).error(), api_error(0, codes::network,
                                            "The connection kept dropping. The upload will resume when you retry."));
  EXPECT_EQ(waits, (std::vector<std::chrono::seconds>{2s, 4s, 8s, 16s, 16s}));
  EXPECT_EQ(service.count("PUT", kAddress), 6u);
  EXPECT_EQ(service.count("GET", kAddress), 5u);
  EXPECT_EQ(service.count("POST", std::string(kAddress) + "/complete"), 0u);
  // No stage is sent for the failure itself; the page learns of it from the command's error.
  EXPECT_EQ(stages().back(), "sending 0/10");
}

// Each pass is a fresh upload that uses up its one queued status. The answers have no body, so the
// error is built from the status alone.
TEST_F(Upload, AClientErrorOnAChunkFailsAtOnce) {
  for (int status : {403, 404, 400}) {
    auto file = folder.write("a.txt", "0123456789");
    chunk_statuses = {status};
    EXPECT_EQ(upload(file).error(), api_error(static_cast<std::uint16_t>(status), codes::http,
                                              errors::server_answered(static_cast<std::uint16_t>(status))));
  }
  // Holds over all three uploads: none waited or asked for the status.
  EXPECT_TRUE(waits.empty());
  EXPECT_EQ(service.count("GET", kAddress), 0u);
}

// Covers four ways to find the next offset: the start answer's received, a lower received after a
// chunk, current.received in a 409, and the chunk's own length when the answer is not JSON. The
// last step is 8388608 + 2097152 = 10485760, the whole file.
TEST_F(Upload, TheServiceDecidesWhereSendingGoesOn) {
  std::string bytes(10 * 1024 * 1024, 'b');
  auto file = folder.write("b.bin", bytes);
  answer_start(R"({"uploadId":"u1","received":4194304})");
  bool stepped_back = false;
  service.on("PUT", kAddress, [&](const httplib::Request& request, httplib::Response& response) {
    std::uint64_t offset = std::stoull(request.get_param_value("offset"));
    // The flag lets the step back happen once; without it, another PUT at 4194304 would be sent
    // back again.
    if (offset == 4194304 && !stepped_back) {
      stepped_back = true;
      response.set_content(R"({"received":1000})", "application/json");
    } else if (offset == 1000) {
      response.status = 409;
      response.set_content(R"({"current":{"received":8388608}})", "application/json");
    } else {
      response.set_content("not json", "text/plain");  // moves on by the chunk's length
    }
  });
  auto result = upload(file);
  ASSERT_TRUE(result.has_value()) << result.error().message;
  EXPECT_EQ(exchange(), (std::vector<std::string>{std::string("POST ") + kStart,
                                                  std::string("PUT ") + kAddress + "?offset=4194304",
                                                  std::string("PUT ") + kAddress + "?offset=1000",
                                                  std::string("PUT ") + kAddress + "?offset=8388608",
                                                  std::string("POST ") + kAddress + "/complete"}));
  auto requests = service.requests();
  // A chunk is cut from wherever the service stands, not at multiples of 4 MiB, so the one from
  // offset 1000 is still full length.
  EXPECT_EQ(requests[2].body.size(), 4194304u);
  EXPECT_EQ(requests[3].body.size(), 2097152u);
}

// Unlike the 409 in the test above, this one names no place to go on from, so the upload stops.
TEST_F(Upload, AChunkConflictWithoutAnOffsetIsOutOfStep) {
  auto file = folder.write("a.txt", "0123456789");
  chunk_statuses = {409};
  EXPECT_EQ(upload(file).error(), errors::upload_out_of_step());
}

// Each chunk is answered with 200 yet leaves the service at 0, so success statuses alone must not
// keep the loop running.
TEST_F(Upload, AServiceThatNeverMovesForwardDoesNotKeepItGoing) {
  auto file = folder.write("a.txt", "0123456789");
  service.on_json("PUT", kAddress, 200, R"({"received":0})");
  EXPECT_EQ(upload(file).error(), errors::upload_out_of_step());
  EXPECT_EQ(service.count("POST", std::string(kAddress) + "/complete"), 0u);
}

// Progress of one byte per chunk is still progress, so a check for standing still would not end
// this; the bound on bytes sent does.
TEST_F(Upload, AServiceThatCreepsForwardAByteAtATimeIsStopped) {
  const std::uint64_t size = 10 * 1024 * 1024;
  auto file = folder.write("big.bin", std::string(size, 'c'));
  // Atomic because the handler counts while the upload runs and the test reads the totals.
  std::atomic<std::uint64_t> puts = 0, bytes_sent = 0;
  service.on("PUT", kAddress, [&](const httplib::Request& request, httplib::Response& response) {
    bytes_sent += request.body.size();
    // Far past any bound, the stand-in gives up on its own, so a loop without one still ends.
    if (++puts > 500) {
      response.status = 403;
      return;
    }
    std::uint64_t offset = std::stoull(request.get_param_value("offset"));
    response.set_content(Json{{"received", offset + 1}}.dump(), "application/json");
  });
  EXPECT_EQ(upload(file).error(), errors::upload_out_of_step());
  // 2 * 10485760 + 4 * 4194304 = 37748736 bytes, which is nine full chunks.
  EXPECT_LE(bytes_sent.load(), 2 * size + kUploadSlackChunks * kUploadChunk);
  // 2 * 3 + 4 + 2 * 5 = 20 requests, where 3 is the number of chunks the file needs.
  EXPECT_LE(puts.load(), 2 * 3 + kUploadSlackChunks + 2 * kFailedAttemptsTolerated);
  EXPECT_EQ(service.count("POST", std::string(kAddress) + "/complete"), 0u);
}

TEST_F(Upload, AFileThatShrinksBetweenChunksFailsWithoutARetry) {
  auto file = folder.write("shrinks.bin", std::string(10 * 1024 * 1024, 'd'));
  service.on("PUT", kAddress, [&](const httplib::Request& request, httplib::Response& response) {
    // Runs before the first chunk is answered. Of the second chunk's 4194304 bytes only 5242880 -
    // 4194304 = 1048576 are then left.
    std::filesystem::resize_file(file, 5 * 1024 * 1024);
    std::uint64_t offset = std::stoull(request.get_param_value("offset"));
    response.set_content(Json{{"received", offset + request.body.size()}}.dump(), "application/json");
  });
  EXPECT_EQ(upload(file).error(), api_error(0, codes::file, "The file got shorter while it was being sent."));
  EXPECT_TRUE(waits.empty());
  // The short chunk is never sent; the upload ends after the first PUT, with no completion.
  EXPECT_EQ(exchange(), (std::vector<std::string>{std::string("POST ") + kStart,
                                                  std::string("PUT ") + kAddress + "?offset=0"}));
}

// A 409 whose code is "duplicate" counts as success. The result takes code and duplicateOf from
// the held file's code and id, and the stages go from "hashing" straight to "done".
TEST_F(Upload, ADuplicateResolvesWithTheHeldFileAndSendsNoBytes) {
  auto file = folder.write("a.txt", "0123456789");
  answer_start(R"({"error":{"code":"duplicate","message":"Already there."},"duplicateOf":{"id":"e9","code":"EV-9"}})",
               409);
  auto result = upload(file);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, Json({{"code", "EV-9"}, {"duplicateOf", "e9"}}));
  EXPECT_EQ(stages(), (std::vector<std::string>{"hashing 0/10", "done 10/10"}));
  EXPECT_EQ(exchange(), std::vector<std::string>{std::string("POST ") + kStart});
}

TEST_F(Upload, StartRefusals) {
  auto file = folder.write("a.txt", "0123456789");
  // A 409 with another code keeps the service's own code and message, and one without a body gets
  // the general refusal. A 200 whose uploadId is absent or not a string is refused too.
  const std::vector<std::tuple<int, std::string, ApiError>> cases = {
      {409, R"({"error":{"code":"locked","message":"Case is locked."}})", api_error(409, "locked", "Case is locked.")},
      {409, "", errors::upload_refused()},
      {403, R"({"error":{"code":"forbidden","message":"No."}})", api_error(403, "forbidden", "No.")},
      {200, R"({"received":0})", errors::no_upload_id()},
      {200, R"({"uploadId":7})", errors::no_upload_id()},
  };
  for (const auto& [status, body, error] : cases) {
    answer_start(body, status);
    EXPECT_EQ(upload(file).error(), error) << body;
  }
  answer_start("not json");
  // Only the code is compared, as the message for an unreadable body is not fixed here.
  EXPECT_EQ(upload(file).error().code, codes::bad_response);
  EXPECT_EQ(service.count("PUT", kAddress), 0u);
}

// The id becomes a segment of the chunk and completion addresses, so separators, dot segments
// (also percent-encoded, in either letter case), "?" and "#" could point a signed-in request
// elsewhere.
TEST_F(Upload, AnUploadIdThatWouldChangeThePathIsRefused) {
  auto file = folder.write("a.txt", "0123456789");
  for (const char* id : {"../../../auth/revoke", "a/b", "..", ".", "%2e%2E", "u1?offset=0", "u1#x", "a\\b"}) {
    answer_start(Json{{"uploadId", id}}.dump());
    EXPECT_EQ(upload(file).error().code, codes::bad_response) << id;
  }
  // Proves that no follow-up request went out for any of the ids.
  for (const auto& request : service.requests()) EXPECT_EQ(request.path, kStart);
}

// Completion comes next as soon as the offset equals the size: 0 of 0 for the empty file, 10 of 10
// for the second.
TEST_F(Upload, EmptyAndAlreadyHeldFilesGoStraightToCompletion) {
  auto empty = folder.write("empty.txt", "");
  ASSERT_TRUE(upload(empty, {{"custodian", nullptr}, {"source", nullptr}}).has_value());
  // With both fields null, nothing is left but an empty object.
  EXPECT_EQ(service.requests().back().body, "{}");
  answer_start(R"({"uploadId":"u1","received":10})");
  ASSERT_TRUE(upload(folder.write("a.txt", "0123456789"), "as given").has_value());
  // Fields that are not an object go through unchanged, here as a JSON string with its quotes.
  EXPECT_EQ(service.requests().back().body, "\"as given\"");
  EXPECT_EQ(service.count("PUT", kAddress), 0u);
}

// 104857600 is 100 * 1024 * 1024. The start answer reports all of it as held, so no chunk has to
// be sent.
TEST_F(Upload, TheLargestFileIsTakenAndOneByteMoreIsRefusedBeforeAnything) {
  answer_start(R"({"uploadId":"u1","received":104857600})");
  ASSERT_TRUE(upload(folder.sparse("largest.bin", 104857600)).has_value());
  EXPECT_EQ(Json::parse(service.requests()[0].body)["size"], 104857600);
  // Noted after the first upload so that the checks below see the second alone: its refusal comes
  // before the "hashing" event and before the start request.
  std::size_t before = service.requests().size();
  app.events.clear();
  EXPECT_EQ(upload(folder.sparse("larger.bin", 104857601)).error(), errors::upload_too_large());
  EXPECT_EQ(service.requests().size(), before);
  EXPECT_TRUE(app.events.empty());
}

// A folder and a missing path both fail before any request; the second reports the system's own
// text for the error.
TEST_F(Upload, LocalFileFailures) {
  EXPECT_EQ(upload(folder.path()).error(), errors::not_a_file());
  auto missing = upload(folder.path() / "missing.txt").error();
  EXPECT_EQ(missing.code, codes::file);
  EXPECT_EQ(missing.message, "No such file or directory (os error 2)");
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(Upload, TheMatterIdIsFormEncodedInTheStartPath) {
  (void)upload_file(access, app, {"up-1-1", "m 1/2", folder.write("a.txt", "x"), Json::object()}, wait);
  // The space becomes "+" and the slash "%2F", so the id stays a single path segment.
  EXPECT_EQ(service.requests().at(0).target, "/api/v1/matters/m+1%2F2/uploads");
}

}  // namespace
}  // namespace qv
