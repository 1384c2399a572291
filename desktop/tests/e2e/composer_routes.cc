/*
 * Answers the composer's HTTP calls for one matter from memory, so that a test can drive the page
 * and then look at what reached the service. The constructor registers the matter-wide routes, and
 * add_document, called by a test or by the create route, stores a document and then registers that
 * document's own routes. Handlers first ask service_.authorized, then work on the shared maps
 * under mutex_, which the test-facing methods take too. Saves pass through answer_save, where a
 * test can hold them, let them go on or drop them; released_ carries the wake-ups in both
 * directions.
 */
#include "tests/e2e/composer_routes.h"

#include <chrono>
#include <ctime>
#include <regex>

namespace qv::e2e {
namespace {

using Json = nlohmann::json;

// Formats a time in UTC to whole seconds; the milliseconds are written as a fixed 000. The result
// is 24 characters, so it fits the buffer with its terminator. gmtime_r fills the caller's own
// struct, which matters because several requests may format times at once.
std::string iso_time(std::chrono::system_clock::time_point at) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &parts);
  return text;
}

std::string now_text() { return iso_time(std::chrono::system_clock::now()); }

// Nested braces decide the JSON shape: a list made up only of pairs that start with a string
// becomes an object, and Json::array() is spelled out where an empty array is meant.
const Json kFederal = {
    {"key", "federal"},
    {"label", "Federal district court (general)"},
    {"system", "general"},
    {"state", nullptr},
    {"level", "general"},
    {"match", Json::array()},
    {"page", {{"widthIn", 8.5}, {"heightIn", 11}}},
    {"margins", {{"topIn", 1}, {"rightIn", 1}, {"bottomIn", 1}, {"leftIn", 1}}},
    {"font", {{"family", "Times New Roman"}, {"sizePt", 12}}},
    {"bodySpacing", 2},
    {"footnoteSizePt", 12},
    {"lineNumbers", false},
    {"pleadingPaper", nullptr},
    {"pageNumbers", "bottom-center"},
    {"caption", "boxed"},
    {"caseNumberLabel", "Case No."},
    {"filerBlock", false},
    {"courtHeading", nullptr},
    {"source", {{"rule", nullptr}, {"url", nullptr}, {"checked", nullptr}, {"notes", nullptr}}},
    {"status", "unverified"},
    {"firmId", nullptr},
    {"sourceNote", "Common federal practice. Each court's local rules govern — confirm before filing."},
};

// The plaintiff is the part of the matter's name before " v. ", so "A v. B" gives "A". A name
// without that separator is used whole, because find then returns npos and substr takes
// everything.
Json case_data(const DesktopService::Case& matter) {
  return {{"court", "Superior Court"},
          {"division", nullptr},
          {"caseNumber", "24-CV-0201"},
          {"judge", nullptr},
          {"magistrate", nullptr},
          {"juryDemand", false},
          {"plaintiffs", {matter.name.substr(0, matter.name.find(" v. "))}},
          {"defendants", {"Brightline Logistics, LLC"}},
          {"representing", "Plaintiff"},
          {"firm", {{"name", "Marsh & Pike LLP"}, {"address", Json::array()}, {"phone", nullptr}}},
          {"attorneys", Json::array()},
          {"defaultSignerId", nullptr}};
}

// Starting content of a document made through the create route. A title of "Motion" gives three
// words in words_in: one in the heading and two in the paragraph.
Json first_text(const std::string& title) {
  return {{"type", "doc"},
          {"content",
           {{{"type", "heading"}, {"attrs", {{"level", 1}}}, {"content", {{{"type", "text"}, {"text", title}}}}},
            {{"type", "paragraph"}, {"content", {{{"type", "text"}, {"text", "Begin here."}}}}}}}};
}

// Accepts just 64 lowercase hex digits; uppercase digits, another length or a value that is not a
// string gives false. A missing field read as null can therefore be passed in directly.
bool is_sha256(const Json& value) {
  static const std::regex hex("^[0-9a-f]{64}$");
  return value.is_string() && std::regex_match(value.get<std::string>(), hex);
}

// A revision as the page sends it: decimal text of one to nine digits, or a number.
std::optional<int> revision_of(const Json& value) {
  // Nine digits at most keep std::stoi in range, since 999999999 is below the largest 32-bit int.
  // "12" gives 12, while "", "-1" and "v3" give nullopt.
  static const std::regex digits("^[0-9]{1,9}$");
  if (value.is_number_integer()) return value.get<int>();
  if (value.is_string() && std::regex_match(value.get<std::string>(), digits)) return std::stoi(value.get<std::string>());
  return std::nullopt;
}

// Adds up the words of the text nodes in a document tree by recursing through the "content"
// arrays. A word is a run of characters other than space, newline and tab, so "Begin here." counts
// 2. Each text node starts afresh: "key" and "board" in two adjacent nodes count as two words.
// Null content counts 0.
int words_in(const Json& node) {
  int words = 0;
  if (node.is_object() && node.value("type", "") == "text") {
    bool inside = false;
    for (char c : node.value("text", "")) {
      bool space = c == ' ' || c == '\n' || c == '\t';
      // A word is counted at its first character, on the step from space to non-space, so repeated
      // or trailing spaces add nothing.
      if (!space && !inside) ++words;
      inside = !space;
    }
  }
  if (node.is_object() && node.contains("content") && node["content"].is_array()) {
    for (const Json& child : node["content"]) words += words_in(child);
  }
  return words;
}

}  // namespace

// The extra pair of braces around the paragraph and around its text node makes each a one-element
// array; without it "content" would turn into an object.
Json paragraph_doc(const std::string& text) {
  return {{"type", "doc"}, {"content", {{{"type", "paragraph"}, {"content", {{{"type", "text"}, {"text", text}}}}}}}};
}

Json paragraph_doc(const std::string& heading, const std::string& text) {
  return {{"type", "doc"},
          {"content",
           {{{"type", "heading"}, {"attrs", {{"level", 1}}}, {"content", {{{"type", "text"}, {"text", heading}}}}},
            {{"type", "paragraph"}, {"content", {{{"type", "text"}, {"text", text}}}}}}}};
}

// Registers the routes that do not depend on a document. The handlers capture this and run while a
// test calls the public methods, which is why the state that can change is read under mutex_.
ComposerService::ComposerService(DesktopService& service, const DesktopService::Case& matter)
    : service_(service), matter_(matter), base_("/api/v1/matters/" + matter.id) {
  auto& http = service_.http();
  // Takes no lock because the answer is built from matter_ and constants, and no method here
  // changes matter_.
  http.on("GET", base_, [this](const httplib::Request& request, httplib::Response& response) {
    if (!service_.authorized(request, response)) return;
    Json detail = {{"id", matter_.id},
                   {"name", matter_.name},
                   {"caption", matter_.name},
                   {"court", "Superior Court"},
                   {"caseNumber", "24-CV-0201"},
                   {"practiceArea", "LITIGATION"},
                   {"role", "LEAD_ATTORNEY"},
                   {"closedAt", nullptr},
                   {"firm", {{"id", "firm-1"}, {"name", "Marsh & Pike LLP"}}},
                   {"description", nullptr},
                   {"filedAt", nullptr},
                   {"judge", nullptr},
                   {"capabilities",
                    {"matter.read", "workproduct.read", "evidence.download", "composer.read", "composer.edit",
                     "composer.export", "composer.review", "composer.comment"}},
                   {"standing",
                    {{"firm", "ok"}, {"readOnlyUntil", nullptr}, {"suspended", false}, {"closed", false},
                     {"moduleHeld", true}}},
                   {"badges",
                    {{"evidence", 0}, {"unresolved", 0}, {"gaps", 0}, {"affidavits", 0}, {"review", 0},
                     {"tasks", 0}, {"deadlines", 0}}}};
    answer(response, 200, detail);
  });
  http.on("GET", base_ + "/files-settings", [this](const httplib::Request& request, httplib::Response& response) {
    if (!service_.authorized(request, response)) return;
    std::lock_guard lock(mutex_);
    answer(response, 200,
           {{"allowFirmDrive", true}, {"defaultFileLocation", "ASK"}, {"composerDraftLocation", draft_location_},
            {"aiOnLocalFiles", false}, {"fingerprintCheck", "OPEN"}, {"shareLabel", "Firm share"}});
  });
  http.on("GET", base_ + "/composer/formats", [this](const httplib::Request& request, httplib::Response& response) {
    if (service_.authorized(request, response)) answer(response, 200, {{"items", {kFederal}}, {"total", 1}});
  });
  http.on("GET", base_ + "/composer", [this](const httplib::Request& request, httplib::Response& response) {
    if (!service_.authorized(request, response)) return;
    std::lock_guard lock(mutex_);
    Json items = Json::array();
    // order_ keeps the list in order of creation. The at call relies on order_ and documents_
    // holding the same ids, so the two must be changed together under the lock.
    for (const std::string& id : order_) items.push_back(meta_locked(documents_.at(id)));
    answer(response, 200, {{"items", items}, {"total", items.size()}});
  });
  http.on("POST", base_ + "/composer", [this](const httplib::Request& request, httplib::Response& response) {
    if (!service_.authorized(request, response)) return;
    // With exceptions turned off, a malformed body parses to a discarded value, which is not an
    // object and so gets the 400 below. A missing key reads as null and is refused the same way.
    Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.value("templateKey", Json()).is_string() || !body.value("formatKey", Json()).is_string()) {
      refuse(response, 400, "invalid", "Unknown template.");
      return;
    }
    std::string title = body.value("title", "");
    if (title.empty()) title = "Motion";
    std::string location = body.value("location", "QUORVANE");
    // add_document locks mutex_ itself, so the lock here is taken only after it returns. The type
    // and format are then set on the stored document, since add_document has no parameters for
    // them.
    std::string id = add_document(title, location, first_text(title));
    std::lock_guard lock(mutex_);
    Document& document = documents_.at(id);
    document.doc_type = body.value("templateKey", "motion");
    document.format_key = body.value("formatKey", "federal");
    answer(response, 200, meta_locked(document));
  });
}

ComposerService::~ComposerService() {
  // A save still held is answered and has left before the service's state goes.
  std::unique_lock lock(mutex_);
  // The flags are set before the notify so that a woken save sees closing_ and gives up with 503
  // instead of being stored. The wait below releases the mutex, which lets those saves take it and
  // count waiting_ down to zero. Unlike drop_held_saves, it has no time limit.
  closing_ = true;
  holding_ = false;
  released_.notify_all();
  released_.wait(lock, [this] { return waiting_ == 0; });
}

void ComposerService::set_draft_location(const std::string& location) {
  std::lock_guard lock(mutex_);
  draft_location_ = location;
}

// Stores a document with its first version, "v1", and returns its id. Ids come from a counter that
// only goes up, so a deleted document's id is not handed out again.
std::string ComposerService::add_document(const std::string& title, const std::string& location, Json content) {
  std::string id;
  {
    std::lock_guard lock(mutex_);
    id = "doc-" + std::to_string(next_id_++);
    Document document;
    document.id = id;
    document.title = title;
    document.location = location;
    // The words are counted before content is moved from, and the first version copies the text
    // from its new place in document.
    document.words = words_in(content);
    document.content = std::move(content);
    document.versions.push_back({"v1", std::string("Created"), document.content});
    documents_[id] = std::move(document);
    order_.push_back(id);
  }
  // Registered once the document is stored, so that a request on the new path finds it; the other
  // way round it could get a 404.
  route_document(id);
  return id;
}

// Hands back a copy made under the lock, so a test can examine it while requests go on changing
// the original. An unknown id throws std::out_of_range.
ComposerService::Document ComposerService::document(const std::string& id) const {
  std::lock_guard lock(mutex_);
  return documents_.at(id);
}

std::vector<std::string> ComposerService::ids() const {
  std::lock_guard lock(mutex_);
  return order_;
}

// The bodies of the save requests in order of arrival, with those later refused, held or dropped
// among them, because answer_save records a body before it checks anything. A document without
// saves gives an empty list.
std::vector<nlohmann::json> ComposerService::saves(const std::string& id) const {
  std::lock_guard lock(mutex_);
  auto it = saves_.find(id);
  return it == saves_.end() ? std::vector<Json>{} : it->second;
}

// Counts requests for the lock, not locks granted: a request made while the other user holds the
// document counts too.
int ComposerService::locks_taken(const std::string& id) const {
  std::lock_guard lock(mutex_);
  auto it = locks_.find(id);
  return it == locks_.end() ? 0 : it->second;
}

int ComposerService::unlocks(const std::string& id) const {
  std::lock_guard lock(mutex_);
  auto it = unlocks_.find(id);
  return it == unlocks_.end() ? 0 : it->second;
}

// Acts out a change made elsewhere: only the number moves, not the text or the versions. If the
// page builds on revision 3 and this makes it 4, its next save is refused with 409.
void ComposerService::bump_revision(const std::string& id) {
  std::lock_guard lock(mutex_);
  documents_.at(id).revision += 1;
}

// A null other_lock means nobody else holds the document. While it is set, saves and restores get
// 423 and meta_locked shows this holder over the user's own lock. my_lock_ is left alone, so an
// own lock shows again once the other is lifted.
void ComposerService::lock_by_other(const std::string& id, bool held) {
  std::lock_guard lock(mutex_);
  documents_.at(id).other_lock =
      held ? Json{{"userId", "u-2"}, {"name", kOtherName}, {"until", "2099-01-01T00:00:00.000Z"}} : Json();
}

// Held saves that are let go continue in answer_save and are judged by the state at that moment. A
// test can therefore hold a save, call bump_revision and release it to get a 409.
void ComposerService::hold_saves(bool hold) {
  std::lock_guard lock(mutex_);
  holding_ = hold;
  if (!hold) released_.notify_all();
}

// Makes the waiting saves end with 503, their text not stored. dropping_ has to stay set until
// they have woken and seen it, hence the wait for waiting_ to reach zero, for five seconds at
// most. With nothing held it returns at once. Holding is off afterwards, so later saves go
// through.
void ComposerService::drop_held_saves() {
  std::unique_lock lock(mutex_);
  dropping_ = true;
  released_.notify_all();
  released_.wait_for(lock, std::chrono::seconds(5), [this] { return waiting_ == 0; });
  dropping_ = false;
  holding_ = false;
}

int ComposerService::saves_waiting() const {
  std::lock_guard lock(mutex_);
  return waiting_;
}

// Returns a copy of the version, or nullopt if the document has none by that id. An unknown
// document throws std::out_of_range instead.
std::optional<ComposerService::Version> ComposerService::version(const std::string& id, const std::string& version_id) const {
  std::lock_guard lock(mutex_);
  for (const Version& version : documents_.at(id).versions) {
    if (version.id == version_id) return version;
  }
  return std::nullopt;
}

// The caller must hold mutex_. The other user's lock comes first, then the user's own, and
// otherwise "lock" is null. Both updatedAt and the own lock's end, 90 seconds ahead, are worked
// out afresh at each call, so neither tells when something really happened.
Json ComposerService::meta_locked(const Document& document) const {
  Json lock = document.other_lock;
  if (lock.is_null()) {
    auto mine = my_lock_.find(document.id);
    if (mine != my_lock_.end() && mine->second) {
      lock = {{"userId", kMe}, {"name", kMyName}, {"until", iso_time(std::chrono::system_clock::now() + std::chrono::seconds(90))}};
    }
  }
  // The null check keeps a free document's lock null, since assigning a key to a null JSON value
  // would turn it into an object.
  if (!lock.is_null()) lock["mine"] = lock["userId"] == kMe;
  return {{"id", document.id},
          {"title", document.title},
          {"docType", document.doc_type},
          {"status", document.status},
          {"formatKey", document.format_key},
          {"updatedAt", now_text()},
          {"updatedBy", kMyName},
          {"lock", lock},
          {"revision", document.revision},
          {"words", document.words},
          {"location", document.location},
          {"path", document.path ? Json(*document.path) : Json()}};
}

// The caller must hold mutex_. The format sent is kFederal whatever the document's format_key is,
// and the content is null after a save by fingerprint.
Json ComposerService::detail_locked(const Document& document) const {
  return {{"meta", meta_locked(document)},
          {"content", document.content},
          {"caseData", case_data(matter_)},
          {"format", kFederal},
          {"trackChanges", document.track_changes},
          {"exhibitStyle", "number"},
          {"exhibits", Json::array()},
          {"evidenceNow", Json::object()},
          {"restricted", false},
          {"filedAt", nullptr},
          {"filedReference", nullptr}};
}

// Handles a save in a fixed order: record the body, wait if saves are held, then check the
// document, the other user's lock, the base revision and the shape of the body. Only a save that
// passes them all changes the document, so a refused one leaves text, revision and versions as
// they were.
void ComposerService::answer_save(const std::string& id, const httplib::Request& request, httplib::Response& response) {
  Json body = Json::parse(request.body, nullptr, false);
  std::unique_lock lock(mutex_);
  saves_[id].push_back(body);
  if (holding_) {
    ++waiting_;
    // Waiting releases the mutex, so a test can change or delete the document meanwhile. That is
    // why the document is looked up only after this point.
    released_.wait(lock, [this] { return !holding_ || closing_ || dropping_; });
    --waiting_;
    if (closing_ || dropping_) {
      // Tells the destructor or drop_held_saves that waiting_ has gone down; they sleep on the
      // same condition variable and would not look at the count again without it.
      released_.notify_all();
      response.status = 503;
      return;
    }
  }
  auto found_document = documents_.find(id);
  if (found_document == documents_.end()) {
    refuse(response, 404, "not_found", "Not found.");
    return;
  }
  Document& document = found_document->second;
  if (!document.other_lock.is_null()) {
    refuse(response, 423, "locked", document.other_lock.value("name", "") + " is editing this document.");
    return;
  }
  // A body that is not an object yields no base and is refused, so the code below can read body as
  // an object.
  auto base = body.is_object() ? revision_of(body.value("baseVersionId", Json())) : std::nullopt;
  if (!base) {
    refuse(response, 400, "invalid", "A save names the revision it builds on.");
    return;
  }
  if (*base != document.revision) {
    refuse(response, 409, "stale", "This document changed elsewhere.");
    return;
  }
  const bool by_fingerprint = body.value("location", "") == "FIRM_DRIVE";
  // The equality refuses both wrong shapes at once: a fingerprint save that also carries content
  // (true == true) and a text save without it (false == false). A missing contentSha256 is read as
  // null, which fails is_sha256.
  if (by_fingerprint == body.contains("content") || (by_fingerprint && !is_sha256(body["contentSha256"]))) {
    refuse(response, 400, "invalid", "A save carries either the text or its fingerprint.");
    return;
  }
  if (by_fingerprint) {
    document.content_sha256 = body["contentSha256"].get<std::string>();
    // There is no text here to count, so the sender's figure is taken, or 0 if it gives none.
    // Content becomes null so that the old text is not served as the current one.
    document.words = body.value("words", 0);
    document.content = nullptr;
  } else {
    document.content = body["content"];
    document.words = words_in(document.content);
  }
  document.revision += 1;
  // Versions are only ever appended, so size plus one gives a fresh id: the first save after "v1"
  // makes "v2". This count is separate from the revision, which bump_revision raises without
  // adding a version. An unlabelled version is listed as AUTOSAVE.
  document.versions.push_back({"v" + std::to_string(document.versions.size() + 1), std::nullopt,
                               by_fingerprint ? Json() : document.content});
  // Despite its name, versionId carries the new revision, the number the next save has to send as
  // baseVersionId.
  answer(response, 200,
         {{"versionId", std::to_string(document.revision)}, {"savedAt", now_text()}, {"words", document.words}});
}

// The handlers keep the id, not a reference to the document, and look it up on each request. The
// routes stay registered after a delete, and the lookup is what turns such a request into a 404.
void ComposerService::route_document(const std::string& id) {
  auto& http = service_.http();
  const std::string path = base_ + "/composer/" + id;
  http.on("GET", path, [this, id](const httplib::Request& request, httplib::Response& response) {
    if (!service_.authorized(request, response)) return;
    std::lock_guard lock(mutex_);
    auto found_document = documents_.find(id);
    if (found_document == documents_.end()) {
      refuse(response, 404, "not_found", "Not found.");
      return;
    }
    answer(response, 200, detail_locked(found_document->second));
  });
  http.on("PUT", path, [this, id](const httplib::Request& request, httplib::Response& response) {
    // No lock is taken here, because answer_save takes mutex_ itself and needs a unique_lock to
    // wait on.
    if (service_.authorized(request, response)) answer_save(id, request, response);
  });
  http.on("PATCH", path, [this, id](const httplib::Request& request, httplib::Response& response) {
    if (!service_.authorized(request, response)) return;
    Json body = Json::parse(request.body, nullptr, false);
    std::lock_guard lock(mutex_);
    auto found_document = documents_.find(id);
  if (found_document == documents_.end()) {
    refuse(response, 404, "not_found", "Not found.");
    return;
  }
  Document& document = found_document->second;
    // Only fields present with the right type are applied; others are passed over without an
    // error. The revision stays the same, so a save built on it is not made stale by a new title
    // or status.
    if (body.is_object()) {
      if (body.contains("title") && body["title"].is_string()) document.title = body["title"];
      if (body.contains("status") && body["status"].is_string()) document.status = body["status"];
      if (body.contains("formatKey") && body["formatKey"].is_string()) document.format_key = body["formatKey"];
      if (body.contains("trackChanges") && body["trackChanges"].is_boolean()) document.track_changes = body["trackChanges"];
    }
    answer(response, 200, meta_locked(document));
  });
  http.on("POST", path + "/lock", [this, id](const httplib::Request& request, httplib::Response& response) {
    if (!service_.authorized(request, response)) return;
    std::lock_guard lock(mutex_);
    // Counted ahead of the lookup, so locks_taken includes requests for a document that is gone.
    ++locks_[id];
    auto found_document = documents_.find(id);
  if (found_document == documents_.end()) {
    refuse(response, 404, "not_found", "Not found.");
    return;
  }
  Document& document = found_document->second;
    // If the other user holds the document the answer is still 200, but its lock names that user
    // and has "mine" false, which is how the caller learns it did not get the lock.
    if (document.other_lock.is_null()) my_lock_[id] = true;
    answer(response, 200, {{"lock", meta_locked(document)["lock"]}});
  });
  http.on("DELETE", path + "/lock", [this, id](const httplib::Request& request, httplib::Response& response) {
    if (!service_.authorized(request, response)) return;
    std::lock_guard lock(mutex_);
    ++unlocks_[id];
    // Gives up the user's own lock only; one set by lock_by_other stays. The count and the 204 do
    // not depend on the document still existing.
    my_lock_[id] = false;
    response.status = 204;
  });
  http.on("GET", path + "/versions", [this, id](const httplib::Request& request, httplib::Response& response) {
    if (!service_.authorized(request, response)) return;
    std::lock_guard lock(mutex_);
    auto found_document = documents_.find(id);
  if (found_document == documents_.end()) {
    refuse(response, 404, "not_found", "Not found.");
    return;
  }
  Document& document = found_document->second;
    Json items = Json::array();
    // Newest first. The number is read back from the id, so "v12" gives 12, which requires ids to
    // stay a "v" followed by digits. "v1" carries the label "Created" and so shows as NAMED.
    for (auto it = document.versions.rbegin(); it != document.versions.rend(); ++it) {
      items.push_back({{"id", it->id},
                       {"number", std::stoi(it->id.substr(1))},
                       {"reason", it->label ? "NAMED" : "AUTOSAVE"},
                       {"label", it->label ? Json(*it->label) : Json()},
                       {"createdAt", now_text()},
                       {"createdBy", kMyName}});
    }
    answer(response, 200, {{"items", items}, {"total", items.size()}});
  });
  http.on("POST", path + "/versions", [this, id, path](const httplib::Request& request, httplib::Response& response) {
    if (!service_.authorized(request, response)) return;
    Json body = Json::parse(request.body, nullptr, false);
    std::string version_id;
    Json made;
    {
      // The answer is put together under the lock and sent after it ends. The size is read after
      // the append, so with three versions stored the new one is "v4" with number 4. The revision
      // does not move.
      std::lock_guard lock(mutex_);
      auto found_document = documents_.find(id);
  if (found_document == documents_.end()) {
    refuse(response, 404, "not_found", "Not found.");
    return;
  }
  Document& document = found_document->second;
      version_id = "v" + std::to_string(document.versions.size() + 1);
      std::optional<std::string> label;
      if (body.is_object() && body.value("label", Json()).is_string()) label = body["label"].get<std::string>();
      document.versions.push_back({version_id, label, document.content});
      made = {{"id", version_id}, {"number", document.versions.size()}, {"reason", "NAMED"},
              {"label", label ? Json(*label) : Json()}, {"createdAt", now_text()}, {"createdBy", kMyName}};
    }
    answer(response, 200, made);
  });
  // Restore answers for every version this document has or will have: the route is looked up
  // by exact path, so the versions a test can make (one per save) are routed ahead.
  for (int n = 1; n <= 200; ++n) {
    const std::string version_id = "v" + std::to_string(n);
    // Each handler has its own version id, and until that version exists the request gets a 404.
    // The loop's bound is also the limit: "v201" would have no restore route.
    service_.http().on(
        "POST", path + "/versions/" + version_id + "/restore",
        [this, id, version_id](const httplib::Request& request, httplib::Response& response) {
          if (!service_.authorized(request, response)) return;
          Json body = Json::parse(request.body, nullptr, false);
          std::lock_guard lock(mutex_);
          auto found_document = documents_.find(id);
  if (found_document == documents_.end()) {
    refuse(response, 404, "not_found", "Not found.");
    return;
  }
  Document& document = found_document->second;
          const Version* found = nullptr;
          for (const Version& version : document.versions) {
            if (version.id == version_id) found = &version;
          }
          if (!found) {
            refuse(response, 404, "not_found", "That version no longer exists.");
            return;
          }
          if (!document.other_lock.is_null()) {
            refuse(response, 423, "locked", document.other_lock.value("name", "") + " is editing this document.");
            return;
          }
          const bool by_fingerprint = body.is_object() && body.value("location", "") == "FIRM_DRIVE";
          if (by_fingerprint && !is_sha256(body["contentSha256"])) {
            refuse(response, 400, "invalid", "A restore of a firm-drive draft names its fingerprint.");
            return;
          }
          // Copied before the push_back below, which may move the versions in memory and leave
          // found dangling.
          Json content = found->content;
          // For a firm-drive draft only the fingerprint is replaced; the stored content and word
          // count stay, and the answer's content is null.
          if (by_fingerprint) {
            document.content_sha256 = body["contentSha256"].get<std::string>();
          } else {
            document.content = content;
            document.words = words_in(content);
          }
          document.revision += 1;
          // A restore goes forward and removes nothing: with "v1" to "v4" stored, restoring "v2"
          // appends "v5" with the content of "v2" and raises the revision by one.
          document.versions.push_back({"v" + std::to_string(document.versions.size() + 1), std::nullopt, content});
          answer(response, 200, {{"versionId", std::to_string(document.revision)}, {"content", by_fingerprint ? Json() : content}});
        });
  }
  http.on("DELETE", path, [this, id](const httplib::Request& request, httplib::Response& response) {
    if (!service_.authorized(request, response)) return;
    std::lock_guard lock(mutex_);
    // Both containers are changed under one lock, as the list route would throw on an id left in
    // order_ alone. The recorded saves and lock counts remain, so a test can still ask for them
    // afterwards.
    documents_.erase(id);
    std::erase(order_, id);
    response.status = 204;
  });
}

}  // namespace qv::e2e
