/*
 * Serves the desktop API from memory: the constructor registers the fixed routes on the embedded
 * HTTP server, and their handlers record what arrives so that a test can read it back. A signed-in
 * request first passes authorized(), which takes mutex_ and gives it back before the handler locks
 * it again for its own state. Sign-in goes from authorize to token to refresh, and each issue
 * replaces both tokens. An upload goes from its start through chunks in offset order to its
 * completion, over one shared byte counter. put_evidence() adds routes for one item while the list
 * route answers whatever has been put so far.
 */
#include "tests/e2e/desktop_service.h"

#include <openssl/evp.h>

#include <thread>

namespace qv::e2e {
namespace {

using Json = nlohmann::json;

// The same code goes to every sign-in, so what ties a token exchange to its sign-in is the stored
// challenge, not the code.
constexpr const char* kCode = "the-one-code";

// Base64 in the URL alphabet without padding, the form in which PKCE sends a challenge. A 32-byte
// SHA-256 digest encodes to 44 characters with one '=' at the end, so 43 are returned.
std::string base64url(const unsigned char* data, std::size_t size) {
  // EVP_EncodeBlock writes four characters for each started group of three bytes and then a NUL,
  // which the extra byte makes room for: 32 bytes need 4 * 11 + 1 = 45.
  std::string out(4 * ((size + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
  // The returned count leaves out the NUL, so this cuts it off; otherwise the padding loop would
  // meet the NUL first and strip nothing.
  out.resize(static_cast<std::size_t>(n));
  for (char& c : out) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  while (!out.empty() && out.back() == '=') out.pop_back();
  return out;
}

// The S256 challenge of a code verifier.
std::string challenge_of(const std::string& verifier) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(verifier.data(), verifier.size(), digest, &length, EVP_sha256(), nullptr);
  return base64url(digest, length);
}

// With exceptions turned off, malformed JSON gives a discarded value for which is_object() is
// false. The sign-in handlers test that before they read a field.
Json body_of(const httplib::Request& request) { return Json::parse(request.body, nullptr, false); }

// The case number ends in the length of the name, which keeps the two cases apart: Harlow's 20
// characters give 24-CV-020 and Okafor's 23 give 24-CV-023.
Json summary(const DesktopService::Case& matter) {
  return {{"id", matter.id},
          {"name", matter.name},
          {"caption", matter.name},
          {"court", "Superior Court"},
          {"caseNumber", "24-CV-0" + std::to_string(matter.name.size())},
          {"practiceArea", "LITIGATION"},
          {"role", "LEAD_ATTORNEY"},
          {"closedAt", nullptr},
          {"firm", {{"id", "firm-1"}, {"name", "Marsh & Pike LLP"}}}};
}

Json detail(const DesktopService::Case& matter) {
  Json out = summary(matter);
  out["description"] = nullptr;
  out["filedAt"] = nullptr;
  out["judge"] = nullptr;
  // A brace list of plain strings becomes a JSON array, while the lists of pairs below become
  // objects.
  out["capabilities"] = {"matter.read", "workproduct.read", "evidence.upload", "evidence.download", "evidence.edit",
                         "fact.edit", "count.edit", "person.edit", "timeline.edit"};
  out["standing"] = {{"firm", "ok"}, {"readOnlyUntil", nullptr}, {"suspended", false}, {"closed", false},
                     {"moduleHeld", true}};
  out["badges"] = {{"evidence", 0}, {"unresolved", 0}, {"gaps", 0}, {"affidavits", 0},
                   {"review", 0},   {"tasks", 0},      {"deadlines", 0}};
  return out;
}

}  // namespace

void answer(httplib::Response& response, int status, const Json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

void refuse(httplib::Response& response, int status, const std::string& code, const std::string& message) {
  answer(response, status, {{"error", {{"code", code}, {"message", message}}}});
}

// The fixed routes are in place before a test can ask for origin(); routes for single evidence
// items come later, through put_evidence().
DesktopService::DesktopService() {
  route_sign_in();
  route_cases();
  route_files();
  route_evidence();
}

// Locks mutex_, which is not recursive, so a handler has to call this before it takes the lock
// itself. The whole header must match: once at-2 is issued, "Bearer at-2" passes and "Bearer at-1"
// gets 401. The refusal is already written when this returns false, so the handler just returns.
bool DesktopService::authorized(const httplib::Request& request, httplib::Response& response) const {
  std::lock_guard lock(mutex_);
  // Before the first exchange and after a revocation the token is empty, and an empty token must
  // not count as a match.
  if (!access_token_.empty() && request.get_header_value("Authorization") == "Bearer " + access_token_) return true;
  refuse(response, 401, "unauthorized", "Sign in again.");
  return false;
}

void DesktopService::route_sign_in() {
  // The sign-in page of the user's browser: the user is already signed in there and goes
  // straight back to the program's loopback address.
  http_.on("GET", "/desktop/authorize", [this](const httplib::Request& request, httplib::Response& response) {
    {
      // The newest sign-in wins, because its challenge overwrites one that was never exchanged.
      std::lock_guard lock(mutex_);
      challenge_ = request.get_param_value("code_challenge");
    }
    // The code is appended after a '?', so redirect_uri has to come without a query of its own.
    // The state goes back to the caller, which can match the answer to its request.
    response.set_redirect(request.get_param_value("redirect_uri") + "?code=" + kCode +
                          "&state=" + request.get_param_value("state"));
  });
  // Replaces both tokens together: the first issue gives at-1 and rt-1, the next at-2 and rt-2.
  // The caller must hold mutex_. The handlers capture this lambda by copy because they outlive
  // route_sign_in().
  auto issue = [this](httplib::Response& response) {
    ++issued_;
    access_token_ = "at-" + std::to_string(issued_);
    refresh_token_ = "rt-" + std::to_string(issued_);
    answer(response, 200,
           {{"tokenType", "Bearer"}, {"accessToken", access_token_}, {"expiresIn", 3600},
            {"refreshToken", refresh_token_}});
  };
  http_.on("POST", "/api/v1/auth/token", [this, issue](const httplib::Request& request, httplib::Response& response) {
    Json body = body_of(request);
    std::lock_guard lock(mutex_);
    // is_object() comes first because value() throws on anything but an object. The empty
    // challenge refuses an exchange that no sign-in preceded.
    if (!body.is_object() || body.value("code", "") != kCode || body.value("grantType", "") != "authorization_code" ||
        challenge_.empty() || challenge_of(body.value("codeVerifier", "")) != challenge_) {
      refuse(response, 400, "invalid_grant", "That sign-in link has expired.");
      return;
    }
    // A sign-in can be exchanged once: a repeat finds no challenge and gets 400. A failed attempt
    // returns earlier and leaves the challenge in place.
    challenge_.clear();
    issue(response);
  });
  http_.on("POST", "/api/v1/auth/refresh", [this, issue](const httplib::Request& request, httplib::Response& response) {
    Json body = body_of(request);
    std::lock_guard lock(mutex_);
    // Only the refresh token issued last is accepted, so rt-1 gets 401 once rt-2 exists. A missing
    // field reads as "", which would equal the cleared token after a revocation if emptiness were
    // not tested first.
    if (refresh_token_.empty() || !body.is_object() || body.value("refreshToken", "") != refresh_token_) {
      refuse(response, 401, "unauthorized", "Sign in again.");
      return;
    }
    issue(response);
  });
  http_.on("POST", "/api/v1/auth/revoke", [this](const httplib::Request& request, httplib::Response& response) {
    Json body = body_of(request);
    std::lock_guard lock(mutex_);
    std::string token = body.is_object() ? body.value("refreshToken", "") : "";
    // Noted whether or not it is the live token, so a test sees exactly what was sent; a body that
    // is no object is noted as an empty string.
    revoked_.push_back(token);
    // Revoking the live refresh token also ends the access token. An older refresh token leaves
    // the current session as it is, and the answer is the same in both cases.
    if (token == refresh_token_) {
      refresh_token_.clear();
      access_token_.clear();
    }
    answer(response, 200, {{"revoked", 1}});
  });
  http_.on_json("GET", "/api/v1/meta", 200, R"({"apiVersion":1,"minDesktopVersion":"0.1.0"})");
}

// The body is captured when the route is registered and never changes afterwards, so a list that
// grows during a test needs a handler of its own.
void DesktopService::on_case_read(const Case& matter, const std::string& suffix, Json body) {
  http_.on("GET", "/api/v1/matters/" + matter.id + suffix,
           [this, body = std::move(body)](const httplib::Request& request, httplib::Response& response) {
             if (authorized(request, response)) answer(response, 200, body);
           });
}

void DesktopService::route_cases() {
  http_.on("GET", "/api/v1/matters", [this](const httplib::Request& request, httplib::Response& response) {
    if (authorized(request, response)) answer(response, 200, {{"matters", {summary(kHarlow), summary(kOkafor)}}});
  });
  http_.on("GET", "/api/v1/me", [this](const httplib::Request& request, httplib::Response& response) {
    if (!authorized(request, response)) return;
    answer(response, 200,
           {{"id", "u-1"}, {"email", "avery@marshpike.test"}, {"name", "Avery Marsh"}, {"mfaEnabled", true},
            {"device", {{"id", "dev-1"}, {"deviceName", "Front Desk"}, {"platform", "linux"}}}});
  });
  http_.on("GET", "/api/v1/firms", [this](const httplib::Request& request, httplib::Response& response) {
    if (authorized(request, response)) answer(response, 200, {{"items", Json::array()}, {"total", 0}});
  });
  const Json empty_page = {{"items", Json::array()}, {"nextCursor", nullptr}, {"total", 0}};
  // The braces hold copies of the cases that last only as long as the loop, so the handlers are
  // given values built from them and no reference to matter.
  for (const Case& matter : {kHarlow, kOkafor}) {
    on_case_read(matter, "", detail(matter));
    on_case_read(matter, "/counts", {{"items", Json::array()}, {"total", 0}});
    // Harlow's list is left to route_evidence(), which reads the items at each request; a fixed
    // empty page here would claim the same path.
    if (matter.id != kHarlow.id) on_case_read(matter, "/evidence", empty_page);
    on_case_read(matter, "/facts", empty_page);
    on_case_read(matter, "/files-settings",
                 {{"allowFirmDrive", true}, {"defaultFileLocation", "ASK"}, {"composerDraftLocation", "QUORVANE"},
                  {"aiOnLocalFiles", false}, {"fingerprintCheck", "OPEN"}, {"shareLabel", "Firm share"}});
  }
}

// Both cases share one upload id, one byte counter and one list of registrations, so a test runs
// one upload at a time.
void DesktopService::route_files() {
  for (const Case& matter : {kHarlow, kOkafor}) {
    const std::string base = "/api/v1/matters/" + matter.id;
    http_.on("POST", base + "/evidence/register", [this](const httplib::Request& request, httplib::Response& response) {
      if (!authorized(request, response)) return;
      std::lock_guard lock(mutex_);
      registered_.push_back(body_of(request));
      // Numbered after the push, so the first file becomes ev-1 with code EX-101. The count runs
      // across both cases.
      answer(response, 201, {{"id", "ev-" + std::to_string(registered_.size())},
                             {"code", "EX-" + std::to_string(100 + registered_.size())}});
    });
    const std::string upload = base + "/uploads/up-1";
    http_.on("POST", base + "/uploads", [this](const httplib::Request& request, httplib::Response& response) {
      if (!authorized(request, response)) return;
      Json body = body_of(request);
      std::lock_guard lock(mutex_);
      uploads_started_.push_back(body);
      // A new start sets the counter back, so its first chunk has to come at offset 0.
      received_ = 0;
      answer(response, 201, {{"uploadId", "up-1"}, {"received", 0}, {"size", body.value("size", 0)}});
    });
    http_.on("PUT", upload, [this](const httplib::Request& request, httplib::Response& response) {
      if (!authorized(request, response)) return;
      // The wait comes before the lock; held during it, mutex_ would stall other requests and the
      // test's own accessors for the whole delay.
      std::this_thread::sleep_for(chunk_delay_.load());
      std::lock_guard lock(mutex_);
      std::uint64_t offset = std::stoull(request.get_param_value("offset"));
      // A chunk has to begin where the received bytes end. After 1000 bytes, offset 1000 is
      // accepted, while 0 or 2000 gets 409 and leaves the counter alone.
      if (offset != received_) {
        refuse(response, 409, "conflict", "Out of order.");
        return;
      }
      // Chunks are only counted, their contents are not kept.
      received_ += request.body.size();
      answer(response, 200, {{"received", received_}});
    });
    // Tells a client how far the upload has come, which is also the offset its next chunk must
    // carry.
    http_.on("GET", upload, [this](const httplib::Request& request, httplib::Response& response) {
      if (!authorized(request, response)) return;
      std::lock_guard lock(mutex_);
      answer(response, 200, {{"uploadId", "up-1"}, {"received", received_}});
    });
    http_.on("POST", upload + "/complete", [this](const httplib::Request& request, httplib::Response& response) {
      if (!authorized(request, response)) return;
      // An atomic counter, so neither this handler nor uploads_completed() needs mutex_.
      ++completed_;
      answer(response, 200,
             {{"id", "ev-up-1"}, {"code", "EX-201"}, {"title", "Uploaded"}, {"duplicateOf", nullptr},
              {"reReadAs", nullptr}});
    });
  }
}

// This and the accessors below that lock return copies, so a test can go through the result while
// requests keep changing the original.
std::string DesktopService::live_refresh_token() const {
  std::lock_guard lock(mutex_);
  return refresh_token_;
}

std::vector<std::string> DesktopService::revoked() const {
  std::lock_guard lock(mutex_);
  return revoked_;
}

std::vector<Json> DesktopService::registered() const {
  std::lock_guard lock(mutex_);
  return registered_;
}

std::vector<Json> DesktopService::uploads_started() const {
  std::lock_guard lock(mutex_);
  return uploads_started_;
}

// Counts the latest upload only, since each start resets the counter.
std::uint64_t DesktopService::uploaded_bytes() const {
  std::lock_guard lock(mutex_);
  return received_;
}

// An empty `file` stores nothing, so the item is listed but its download answers 404, which suits
// an item whose file lies in the case folder.
void DesktopService::put_evidence(Json item, std::string file) {
  const std::string id = item.value("id", "");
  const std::string type = item.value("mimeType", "application/octet-stream");
  {
    std::lock_guard lock(mutex_);
    if (!file.empty()) evidence_files_[id] = std::move(file);
    evidence_.push_back(item);
  }
  // The test service matches whole paths, so each item brings its own routes.
  const std::string path = "/api/v1/matters/" + kHarlow.id + "/evidence/" + id;
  // The detail is a copy captured here, separate from the one in evidence_ that the list answers
  // from.
  http_.on("GET", path, [this, item](const httplib::Request& request, httplib::Response& response) {
    if (authorized(request, response)) answer(response, 200, item);
  });
  http_.on("GET", path + "/download", [this, id, type](const httplib::Request& request, httplib::Response& response) {
    if (!authorized(request, response)) return;
    std::lock_guard lock(mutex_);
    auto found = evidence_files_.find(id);
    // The bytes are looked up at each request. A request without inline=1 is refused just like an
    // unknown file, and neither is counted as a download.
    if (found == evidence_files_.end() || request.get_param_value("inline") != "1") {
      refuse(response, 404, "not_found", "Not found.");
      return;
    }
    ++downloads_;
    response.status = 200;
    response.set_content(found->second, type);
  });
  http_.on("POST", path + "/fingerprint-mismatch", [this, id](const httplib::Request& request, httplib::Response& response) {
    if (!authorized(request, response)) return;
    std::lock_guard lock(mutex_);
    // Reports are kept in order of arrival and repeats are not merged, so a test can tell one
    // report from two.
    mismatches_.push_back({{"id", id}, {"body", body_of(request)}});
    answer(response, 200, nullptr);
  });
}

std::vector<Json> DesktopService::mismatches() const {
  std::lock_guard lock(mutex_);
  return mismatches_;
}

void DesktopService::route_evidence() {
  http_.on("GET", "/api/v1/matters/" + kHarlow.id + "/evidence",
           [this](const httplib::Request& request, httplib::Response& response) {
             if (!authorized(request, response)) return;
             std::lock_guard lock(mutex_);
             // Built from evidence_ at each request, so items put after construction appear in the
             // list and in its total.
             answer(response, 200, {{"items", evidence_}, {"nextCursor", nullptr}, {"total", evidence_.size()}});
           });
}

}  // namespace qv::e2e
