#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/desktop_service.h"

namespace qv::e2e {

// How the stand-in answers a pleading's read: a stream written piece by piece with a pause
// before each, or a refusal with the service's error.
struct ReadAnswer {
  std::vector<std::string> pieces;
  std::chrono::milliseconds pause{0};
  int refuse_status = 0;  // 0: stream; else the refusal's HTTP status
  std::string refuse_message;
};

// One server-sent event block as the service writes it.
std::string event_block(const std::string& event, const nlohmann::json& data);

// A small reading of a complaint as the service streams it: "parsed", the parts, "done". The
// blocks are cut into the pieces a network delivers: one block across two chunks and a
// two-byte character ("§" in a paragraph) split between them.
std::vector<std::string> reading_pieces(const std::string& ingestion_id);

// The reading's parts as the board shows them.
inline constexpr int kReadingClaims = 2;
inline constexpr int kReadingParties = 2;
inline constexpr int kReadingDates = 1;

// POST /api/v1/matters/<matter>/evidence/<evidence>/read. The request's target (its query
// included) is in `service.http().requests()`.
void route_read(DesktopService& service, const std::string& matter_id, const std::string& evidence_id, ReadAnswer answer);

// POST /api/v1/matters/<matter>/ingestions/<ingestion>/apply, answered after `delay` so that a
// second press can come while it runs; its calls are counted by `service.http().count`.
void route_apply(DesktopService& service, const std::string& matter_id, const std::string& ingestion_id,
                 std::chrono::milliseconds delay);

std::string read_path(const std::string& matter_id, const std::string& evidence_id);
std::string apply_path(const std::string& matter_id, const std::string& ingestion_id);

}  // namespace qv::e2e
