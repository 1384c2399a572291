/*
 * Uploads one local file to a matter in chunks that can be resumed. The file is checked and
 * hashed, a start request announces it and brings back an upload id, the chunks follow, and a last
 * request completes the upload with the user's fields. `offset_` ties the steps together: it
 * follows what the service says it has received, so it can move back as well as forward. The app
 * is told of each stage through events.
 */
#include "transfer/upload.h"

#include <algorithm>
#include <optional>

#include "drive/sha256_file.h"
#include "lib/expected_try.h"
#include "lib/json_limits.h"
#include "lib/json_member.h"
#include "lib/window_rules.h"
#include "lib/written_record.h"
#include "server/request_url.h"
#include "server/service_errors.h"
#include "server/unicode_text.h"
#include "transfer/authorized_request.h"
#include "transfer/local_file.h"
#include "transfer/mime_type.h"

namespace qv {
namespace {

// Negative numbers, fractions and strings all count as no number, so a caller falls back exactly
// as it does for a missing member.
std::optional<std::uint64_t> non_negative_integer(const Json* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_number_unsigned()) return value->get<std::uint64_t>();
  if (value->is_number_integer() && value->get<std::int64_t>() >= 0) return value->get<std::uint64_t>();
  return std::nullopt;
}

// A cut-off or unparsable body becomes null and not an error, which leaves the decision to the
// caller's fallback.
Json parsed_or_null(const HttpResponse& answer) {
  if (answer.body_failure) return nullptr;
  auto body = parse_json_bounded(answer.body);
  return body ? std::move(body).value() : Json(nullptr);
}

// The service's id becomes a path segment as it is, so it must not be able to leave or end it.
bool usable_upload_id(std::string_view id) {
  if (id.find_first_of("/\\?#\t\r\n") != std::string_view::npos) return false;
  // A URL parser drops a single-dot segment, also when spelled %2e, so the chunks would go to the
  // address of the uploads as a whole.
  if (id == "." || equals_ignoring_ascii_case(id, "%2e")) return false;
  return !is_double_dot_segment(id);
}

bool is_success(std::uint16_t status) { return status >= 200 && status <= 299; }

class Upload {
 public:
  Upload(ServiceAccess& service, AppHandle& app, const UploadRequest& upload, const RetryWait& wait)
      : service_(service), app_(app), upload_(upload), wait_(wait) {}

  // The steps depend on their order: `size_` is needed for the hash, the progress events and the
  // chunk loop, and `address_` and `offset_` must be set before send_chunks.
  Result<Json> run() {
    QV_TRY(file, check_local_file(upload_.file, errors::upload_too_large()));
    size_ = file.size;
    progress("hashing", 0);
    auto digest = sha256_file_hex(upload_.file, size_);
    if (!digest) return std::unexpected(file_failure_error(codes::file, digest.error()));

    std::string start_path = "/api/v1/matters/" + form_encode(upload_.matter_id) + "/uploads";
    Json start = {{"filename", file.name}, {"mimeType", mime_type_for(upload_.file)}, {"sha256", *digest},
                  {"size", size_}};
    QV_TRY(started, send("POST", start_path, start.dump(), "application/json"));
    if (!started) return std::unexpected(network_error(*started.error()));
    HttpResponse& answer = *started;
    // Taken out before the general check, because a 409 may mean that the service already has the
    // file, which is a good outcome.
    if (answer.status == 409) return duplicate_or_refusal(answer);
    if (!is_success(answer.status)) return std::unexpected(error_from_response(std::move(answer)));
    QV_TRY(body, json_body(answer));
    const Json* upload_id = json_member(body, "uploadId");
    if (upload_id == nullptr || !upload_id->is_string()) return std::unexpected(errors::no_upload_id());
    if (!usable_upload_id(upload_id->get_ref<const std::string&>())) return std::unexpected(errors::no_upload_id());
    address_ = start_path + "/" + upload_id->get<std::string>();
    // A service that already holds part of the file says how much, and sending resumes there;
    // without a usable number it starts at 0.
    offset_ = non_negative_integer(json_member(body, "received")).value_or(0);

    QV_TRY_VOID(send_chunks());
    return complete();
  }

 private:
  // The answer, or the transport's failure; the outer error is the session's.
  using Sent = std::expected<HttpResponse, std::optional<TransportFailure>>;

  // Two layers of failure: the outer one ends the upload, while the inner one, from the transport,
  // is left for the caller to judge, since a chunk may be retried and the start request is not.
  Result<Sent> send(std::string_view method, const std::string& path, std::optional<std::string> body,
                    std::string_view content_type) {
    QV_TRY(built, authorized_request(service_, method, path));
    if (body) {
      built.request.headers.push_back({"content-type", std::string(content_type)});
      built.request.body = std::move(body);
    }
    return deliver(built);
  }

  // A chunk goes from the file to the connection as it takes it, never held whole.
  Result<Sent> send_chunk(const std::string& path, const FileBody& chunk) {
    // Each chunk is authorised on its own, so a long upload does not depend on the token it began
    // with.
    QV_TRY(built, authorized_request(service_, "PUT", path));
    built.request.headers.push_back({"content-type", "application/octet-stream"});
    built.request.file_body = chunk;
    return deliver(built);
  }

  static Sent deliver(AuthorizedRequest& built) {
    auto answer = built.client.send(built.request);
    if (!answer) return Sent(std::unexpected(std::optional<TransportFailure>(std::move(answer).error())));
    return Sent(std::move(answer).value());
  }

  // An error code of "duplicate" yields a result: `duplicateOf` with code "D-7" and id "d7"
  // becomes code "D-7" and duplicateOf "d7", with null for whichever is missing.
  Result<Json> duplicate_or_refusal(const HttpResponse& answer) {
    Json body = parsed_or_null(answer);
    const Json* error = json_member(body, "error");
    const Json* code = error != nullptr ? json_member(*error, "code") : nullptr;
    if (code != nullptr && code->is_string() && *code == "duplicate") {
      progress("done", size_);
      const Json* of = json_member(body, "duplicateOf");
      const Json* of_code = of != nullptr ? json_member(*of, "code") : nullptr;
      const Json* of_id = of != nullptr ? json_member(*of, "id") : nullptr;
      return Json{{"code", of_code != nullptr ? *of_code : Json(nullptr)},
                  {"duplicateOf", of_id != nullptr ? *of_id : Json(nullptr)}};
    }
    // Any other 409 is a refusal. The general error is the base, and the service's code and
    // message each replace their part only if they are strings.
    ApiError refused = errors::upload_refused();
    if (code != nullptr && code->is_string()) refused.code = code->get<std::string>();
    const Json* message = error != nullptr ? json_member(*error, "message") : nullptr;
    if (message != nullptr && message->is_string()) refused.message = message->get<std::string>();
    return std::unexpected(std::move(refused));
  }

  Result<void> send_chunks() {
    // Failed attempts in a row; an accepted chunk sets it back to 0.
    int failed = 0;
    // A service that acknowledges without ever moving forward would keep this loop going for
    // ever: passes that end short of the furthest offset seen are counted, and a file gets as
    // many of them as it has chunks (enough to resend all of it once) and the retries on top.
    std::uint64_t furthest = offset_;
    std::uint64_t passes_short = 0;
    // Rounds up: a file one byte longer than two chunks needs three.
    const std::uint64_t chunks = (size_ + kUploadChunk - 1) / kUploadChunk;
    const std::uint64_t passes_allowed = chunks + kFailedAttemptsTolerated;
    // Nor may one that creeps forward (a byte more each time) keep it going: a file is sent at
    // most twice over, plus a few chunks for retries, in a bounded number of requests.
    const std::uint64_t bytes_allowed = 2 * size_ + kUploadSlackChunks * kUploadChunk;
    const std::uint64_t requests_allowed = 2 * chunks + kUploadSlackChunks + 2 * kFailedAttemptsTolerated;
    std::uint64_t bytes_sent = 0;
    std::uint64_t requests_sent = 0;
    // An empty file never enters the loop and goes straight to completion.
    while (offset_ < size_) {
      progress("sending", offset_);
      auto length = static_cast<std::size_t>(std::min<std::uint64_t>(size_ - offset_, kUploadChunk));
      // Opened anew for each pass, so a file that has become unreadable ends the upload before the
      // chunk is sent.
      QV_TRY(file, open_file_range(upload_.file, offset_, length));
      std::uint64_t sent_from = offset_;
      // Counted before sending, so attempts that fail use up the allowance too.
      bytes_sent += length;
      if (bytes_sent > bytes_allowed || ++requests_sent > requests_allowed) {
        return std::unexpected(errors::upload_out_of_step());
      }
      QV_TRY(answer, send_chunk(address_ + "?offset=" + std::to_string(offset_), {file.get(), offset_, length}));
      file.reset();  // not held open through a wait before a retry
      // A file that fails while it is read is the file's fault, not the connection's: no retry.
      if (!answer && answer.error()->file_body_error) {
        return std::unexpected(file_body_failure(*answer.error()->file_body_error));
      }
      // Nor is a refused redirect a dropped connection: every retry would be refused alike.
      if (!answer && answer.error()->redirect_refused) return std::unexpected(network_error(*answer.error()));
      bool failed_attempt = !answer.has_value();
      if (answer) {
        std::uint16_t status = answer->status;
        if (is_success(status)) {
          // The service's own count wins, even if it is lower than what was sent, and the next
          // pass resends from there. If the answer has no readable count, the whole chunk is taken
          // as received.
          offset_ = non_negative_integer(json_member(parsed_or_null(*answer), "received")).value_or(sent_from + length);
          failed = 0;
        } else if (status == 409) {
          // Here a 409 means that the two sides disagree on the offset. The service's
          // `current.received` becomes the new offset without a wait; without that number there is
          // no point to resume from.
          Json body = parsed_or_null(*answer);
          const Json* current = json_member(body, "current");
          auto received = non_negative_integer(current != nullptr ? json_member(*current, "received") : nullptr);
          if (!received) return std::unexpected(errors::upload_out_of_step());
          offset_ = *received;
        } else if (status >= 400 && status <= 499 && status != 429) {
          return std::unexpected(error_from_response(std::move(*answer)));
        } else {
          failed_attempt = true;
        }
      }
      if (failed_attempt) {
        // As many failures in a row as kFailedAttemptsTolerated are followed by a retry; the next
        // one gives up.
        if (++failed > kFailedAttemptsTolerated) return std::unexpected(errors::upload_kept_dropping());
        progress("waiting", offset_);
        wait_(retry_wait(failed));
        // The connection may have dropped after the service stored some or all of the chunk, so it
        // is asked for its count before anything is resent.
        QV_TRY_VOID(read_status());
      }
      // With the furthest offset at 8, passes ending at 4 and then at 8 both count as short; one
      // ending at 12 clears the count.
      if (offset_ > furthest) {
        furthest = offset_;
        passes_short = 0;
      } else if (++passes_short > passes_allowed) {
        return std::unexpected(errors::upload_out_of_step());
      }
    }
    return {};
  }

  // Only a session error is passed on. If the service can't be reached or gives no usable count,
  // `offset_` stays as it is and the next pass sends the same chunk again.
  Result<void> read_status() {
    QV_TRY(answer, send("GET", address_, std::nullopt, {}));
    if (!answer) return {};
    if (auto received = non_negative_integer(json_member(parsed_or_null(*answer), "received"))) offset_ = *received;
    return {};
  }

  Result<Json> complete() {
    progress("finishing", size_);
    Json fields = upload_.fields;
    if (fields.is_object()) {
      // Fields without a value are left out, so a null `a` beside a `b` of 1 sends only `b`. erase
      // returns the next element, which keeps the iterator valid.
      for (auto it = fields.begin(); it != fields.end();) it = it->is_null() ? fields.erase(it) : std::next(it);
    }
    QV_TRY(answer, send("POST", address_ + "/complete", fields.dump(), "application/json"));
    if (!answer) return std::unexpected(network_error(*answer.error()));
    if (!is_success(answer->status)) return std::unexpected(error_from_response(std::move(*answer)));
    progress("done", size_);
    return json_body(*answer);
  }

  void progress(std::string_view stage, std::uint64_t sent) {
    app_.emit(kUploadEvent, written_record({{"id", upload_.id}, {"stage", stage}, {"sent", sent}, {"total", size_}}));
  }

  ServiceAccess& service_;
  AppHandle& app_;
  // References, not copies: the caller's request and wait must outlive this object, which
  // upload_file ensures by running it within a single expression.
  const UploadRequest& upload_;
  const RetryWait& wait_;
  std::uint64_t size_ = 0;
  // The next byte to send; for the service, the number of bytes it has so far.
  std::uint64_t offset_ = 0;
  std::string address_;
};

}  // namespace

// Doubles from 2 seconds and stays at 16: attempts 1, 2, 3 and 4 wait 2, 4, 8 and 16 seconds, and
// later ones 16 as well.
std::chrono::seconds retry_wait(int attempt) { return std::chrono::seconds(1 << std::min(attempt, 4)); }

Result<Json> upload_file(ServiceAccess& service, AppHandle& app, const UploadRequest& upload, const RetryWait& wait) {
  return Upload(service, app, upload, wait).run();
}

}  // namespace qv
