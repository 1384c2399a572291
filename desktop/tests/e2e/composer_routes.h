#pragma once

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/desktop_service.h"

namespace qv::e2e {

// A small composer service for one case of the stand-in service: the case's documents with
// their revisions, locks and versions, answering list, create, open, save (409 on an old
// revision, 423 over another user's lock), change, lock, unlock, versions, save version and
// restore in the service's own shapes. Firm-drive documents keep only the fingerprint of their
// text, as the service does. The case's detail is answered with the composer capabilities.
// Tests act as other writers through the setters; every call is thread-safe.
class ComposerService {
 public:
  using Json = nlohmann::json;

  struct Version {
    std::string id;
    std::optional<std::string> label;
    Json content;  // null for a firm-drive document
  };

  struct Document {
    std::string id;
    std::string title;
    std::string doc_type = "motion";
    std::string status = "DRAFT";
    std::string format_key = "federal";
    std::string location = "QUORVANE";
    std::optional<std::string> path;
    int revision = 1;
    Json content;  // null for a firm-drive document once created
    std::string content_sha256;
    int words = 0;
    bool track_changes = false;
    // Another user's lock: {userId, name, until}; null when free or held by the signed-in user.
    Json other_lock;
    std::vector<Version> versions;
  };

  // The signed-in user of the stand-in service, and another user of the firm.
  static inline const std::string kMe = "u-1";
  static inline const std::string kMyName = "Avery Marsh";
  static inline const std::string kOtherName = "Jordan Pike";

  explicit ComposerService(DesktopService& service, const DesktopService::Case& matter = DesktopService::kHarlow);
  ~ComposerService();
  ComposerService(const ComposerService&) = delete;
  ComposerService& operator=(const ComposerService&) = delete;

  // The case's files settings answer this `composerDraftLocation` ("FIRM_DRIVE", "QUORVANE",
  // "ASK"), firm drive allowed.
  void set_draft_location(const std::string& location);

  // Adds a document and answers its id ("doc-<n>"). `content` is the editor document (JSON);
  // for "FIRM_DRIVE" it is what the service still holds of the text (null: nothing).
  std::string add_document(const std::string& title, const std::string& location, Json content);

  [[nodiscard]] Document document(const std::string& id) const;
  [[nodiscard]] std::vector<std::string> ids() const;
  // The bodies of every save of that document, in order.
  [[nodiscard]] std::vector<Json> saves(const std::string& id) const;
  [[nodiscard]] int locks_taken(const std::string& id) const;
  [[nodiscard]] int unlocks(const std::string& id) const;

  // A second writer: the revision moves on as if someone else saved.
  void bump_revision(const std::string& id);
  // Another user holds the document until 2099 (or frees it).
  void lock_by_other(const std::string& id, bool held);

  // While held, saves are taken (counted in saves()) but answered only when released; the
  // destructor releases them all.
  void hold_saves(bool hold);
  // The saves waiting now are never applied: each is answered 503, as a request whose sender
  // went away before the service took it.
  void drop_held_saves();
  // Saves that arrived and wait for an answer.
  [[nodiscard]] int saves_waiting() const;

  // The exact revision the text of a version was saved at, by version id.
  [[nodiscard]] std::optional<Version> version(const std::string& id, const std::string& version_id) const;

 private:
  void route_document(const std::string& id);
  void answer_save(const std::string& id, const httplib::Request& request, httplib::Response& response);
  [[nodiscard]] Json meta_locked(const Document& document) const;
  [[nodiscard]] Json detail_locked(const Document& document) const;

  DesktopService& service_;
  DesktopService::Case matter_;
  std::string base_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool holding_ = false;
  bool closing_ = false;
  bool dropping_ = false;
  int waiting_ = 0;
  int next_id_ = 1;
  std::string draft_location_ = "QUORVANE";
  std::map<std::string, Document> documents_;
  std::vector<std::string> order_;
  std::map<std::string, std::vector<Json>> saves_;
  std::map<std::string, int> locks_;
  std::map<std::string, int> unlocks_;
  std::map<std::string, bool> my_lock_;
};

// An editor document of one paragraph of `text`; and one with a first-level heading above it.
nlohmann::json paragraph_doc(const std::string& text);
nlohmann::json paragraph_doc(const std::string& heading, const std::string& text);

}  // namespace qv::e2e
