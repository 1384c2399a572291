#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/desktop_service.h"

namespace qv::e2e {

// What the new-case wizard meets on the stand-in service: one firm that may open cases, the
// caption read of a pleading sent as a multipart post, the creation of the case, and the new
// case itself with what its window reads and the chunked upload of its pleading. The cases list
// holds the new case once it is made.
class NewCaseRoutes {
 public:
  static inline const DesktopService::Case kNew{"m-abara", "Abara v. Lund"};
  static inline const std::string kFirmId = "firm-1";
  static inline const std::string kEvidenceId = "ev-abara";
  static inline const std::string kIngestionId = "ing-abara";

  explicit NewCaseRoutes(DesktopService& service);

  // The part "file" of each caption read, as the service took it from the multipart body.
  struct CaptionPost {
    std::string filename;
    std::string content_type;
    std::string content;
  };
  [[nodiscard]] std::vector<CaptionPost> captions() const;
  // The bodies of the case creations that arrived.
  [[nodiscard]] std::vector<nlohmann::json> creates() const;
  // The chunks of the new case's upload, and the bytes they carried in order.
  [[nodiscard]] int chunks() const;
  [[nodiscard]] std::string uploaded() const;
  [[nodiscard]] int completes() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace qv::e2e
