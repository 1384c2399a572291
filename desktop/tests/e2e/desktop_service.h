#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/testing/test_service.h"

namespace qv::e2e {

// A stand-in for the hosted service on 127.0.0.1 that speaks the desktop API the program and
// its pages use: the browser sign-in, tokens and their refresh and revocation, the service's
// metadata, and two cases with what their windows read, files registered from a case folder
// and uploads in chunks. Everything below /api/v1/ but the sign-in and metadata wants the
// access token it issued last.
class DesktopService {
 public:
  struct Case {
    std::string id;
    std::string name;
  };
  static inline const Case kHarlow{"m-harlow", "Harlow v. Brightline"};
  static inline const Case kOkafor{"m-okafor", "Okafor v. Delta Freight"};

  DesktopService();

  [[nodiscard]] std::string origin() const { return http_.origin(); }
  [[nodiscard]] testing::TestService& http() { return http_; }

  // The refresh token issued last; empty once revoked.
  [[nodiscard]] std::string live_refresh_token() const;
  [[nodiscard]] std::vector<std::string> revoked() const;
  // Bodies of the files registered from a case folder, and of the uploads' starts.
  [[nodiscard]] std::vector<nlohmann::json> registered() const;
  [[nodiscard]] std::vector<nlohmann::json> uploads_started() const;
  [[nodiscard]] std::uint64_t uploaded_bytes() const;
  [[nodiscard]] int uploads_completed() const { return completed_; }

  // Lists `item` (an evidence detail) in Harlow's evidence; `file`, when given, is what its
  // download answers, with the item's MIME type.
  void put_evidence(nlohmann::json item, std::string file = {});
  // The fingerprint-mismatch reports that arrived: {"id", "body"} each.
  [[nodiscard]] std::vector<nlohmann::json> mismatches() const;
  [[nodiscard]] int downloads() const { return downloads_; }

  // Each uploaded chunk is answered only after this long, so that progress can be watched.
  void slow_chunks(std::chrono::milliseconds delay) { chunk_delay_ = delay; }

  // For the routes a test adds through http() (kept in e2e/*_routes.cc by topic): whether the
  // caller holds the access token issued last; when not, answers 401 and returns false.
  [[nodiscard]] bool authorized(const httplib::Request& request, httplib::Response& response) const;
  // Registers a GET route below a case that answers `body` to a signed-in caller.
  void on_case_read(const Case& matter, const std::string& suffix, nlohmann::json body);

 private:
  void route_sign_in();
  void route_cases();
  void route_files();
  void route_evidence();

  testing::TestService http_;
  mutable std::mutex mutex_;
  std::string challenge_;
  std::string access_token_;
  std::string refresh_token_;
  int issued_ = 0;
  std::vector<std::string> revoked_;
  std::vector<nlohmann::json> registered_;
  std::vector<nlohmann::json> uploads_started_;
  std::uint64_t received_ = 0;
  std::atomic<int> completed_{0};
  std::vector<nlohmann::json> evidence_;
  std::map<std::string, std::string> evidence_files_;
  std::vector<nlohmann::json> mismatches_;
  std::atomic<int> downloads_{0};
  std::atomic<std::chrono::milliseconds> chunk_delay_{std::chrono::milliseconds(0)};
};

// The stand-in's answers, for its own routes and those of e2e/*_routes.cc: a JSON body with its
// status, and a refusal in the service's error record.
void answer(httplib::Response& response, int status, const nlohmann::json& body);
void refuse(httplib::Response& response, int status, const std::string& code, const std::string& message);

}  // namespace qv::e2e
