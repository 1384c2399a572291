#include "tests/e2e/new_case_routes.h"

#include <mutex>

namespace qv::e2e {

using Json = nlohmann::json;

// Held by shared_ptr from both the object and its handlers, so a handler that runs after the
// NewCaseRoutes object is gone still has valid state.
struct NewCaseRoutes::State {
  // Guards every field below: httplib runs handlers on its own threads while the test thread
  // reads.
  mutable std::mutex mutex;
  std::vector<Json> creates;
  std::vector<NewCaseRoutes::CaptionPost> captions;
  // Its length is also the next offset the upload accepts.
  std::string uploaded;
  int chunks = 0;
  int completes = 0;
};

namespace {

// The common shape of a case, used by the list, the creation's answer and the detail, so the three
// agree on the new case.
Json summary(const DesktopService::Case& matter, const std::string& court, const std::string& number) {
  return {{"id", matter.id},
          {"name", matter.name},
          {"caption", matter.name},
          {"court", court},
          {"caseNumber", number},
          {"practiceArea", "LITIGATION"},
          {"role", "LEAD_ATTORNEY"},
          {"closedAt", nullptr},
          {"firm", {{"id", NewCaseRoutes::kFirmId}, {"name", "Marsh & Pike LLP"}}}};
}

Json listed(const DesktopService::Case& matter) {
  // The number is made from the length of the name: 13 characters give "24-CV-013". Names of equal
  // length would share a number.
  return summary(matter, "Superior Court", "24-CV-0" + std::to_string(matter.name.size()));
}

// Starts from the summary and adds the fields only the detail has. The values are fixed: the badge
// shows one piece of evidence whether or not an upload has happened.
Json new_case_detail() {
  Json out = summary(NewCaseRoutes::kNew, "D. Calder", "1:24-cv-00417");
  out["description"] = nullptr;
  out["filedAt"] = nullptr;
  out["judge"] = "Hon. R. Ode";
  out["capabilities"] = {"matter.read", "workproduct.read", "evidence.upload", "evidence.download", "evidence.edit",
                         "fact.edit", "count.edit", "person.edit", "timeline.edit"};
  out["standing"] = {{"firm", "ok"}, {"readOnlyUntil", nullptr}, {"suspended", false}, {"closed", false},
                     {"moduleHeld", true}};
  out["badges"] = {{"evidence", 1}, {"unresolved", 0}, {"gaps", 0}, {"affidavits", 0},
                   {"review", 0},   {"tasks", 0},      {"deadlines", 0}};
  return out;
}

}  // namespace

// The handlers capture the service by reference and the state by value, so the service must
// outlive every request, while this object need not.
NewCaseRoutes::NewCaseRoutes(DesktopService& service) : state_(std::make_shared<State>()) {
  auto& http = service.http();
  auto state = state_;
  const std::string firm = "/api/v1/firms/" + kFirmId;

  http.on("GET", "/api/v1/firms", [&service](const httplib::Request& request, httplib::Response& response) {
    if (!service.authorized(request, response)) return;
    answer(response, 200,
           {{"items", Json::array({{{"id", kFirmId},
                                    {"name", "Marsh & Pike LLP"},
                                    {"role", "OWNER"},
                                    {"canOpenCases", true},
                                    {"empty", false},
                                    {"practiceAreas", {"LITIGATION"}},
                                    {"litigation", true}}})},
            {"total", 1}});
  });
  http.on("GET", "/api/v1/matters", [&service, state](const httplib::Request& request, httplib::Response& response) {
    if (!service.authorized(request, response)) return;
    // Two objects in braces become a JSON array, which the push_back below relies on.
    Json matters = {listed(DesktopService::kHarlow), listed(DesktopService::kOkafor)};
    std::lock_guard lock(state->mutex);
    // However many creations arrived, the new case is listed once.
    if (!state->creates.empty()) matters.push_back(summary(kNew, "D. Calder", "1:24-cv-00417"));
    answer(response, 200, {{"matters", matters}});
  });

  http.on("POST", firm + "/caption", [&service, state](const httplib::Request& request, httplib::Response& response) {
    if (!service.authorized(request, response)) return;
    // Only a pleading sent as the one part "file" is read.
    if (!request.is_multipart_form_data() || !request.has_file("file")) {
      // Returns before anything is recorded, so captions() holds only the posts that were read.
      answer(response, 422, {{"error", {{"code", "invalid"}, {"message", "No file."}}}});
      return;
    }
    {
      httplib::MultipartFormData part = request.get_file_value("file");
      // The lock covers just the record and is released before the answer is built.
      std::lock_guard lock(state->mutex);
      state->captions.push_back({part.filename, part.content_type, part.content});
    }
    // The fields do not depend on the file's content; a test checks what was sent through
    // captions().
    answer(response, 200,
           {{"fields",
             {{"name", kNew.name},
              {"court", "D. Calder"},
              {"caseNumber", "1:24-cv-00417"},
              {"judge", "Hon. R. Ode"},
              {"plaintiffs", "Abara Ltd"},
              {"defendants", "Lund GmbH"},
              {"juryDemand", true}}},
            {"kind", "complaint"},
            {"title", "Verified Complaint"},
            {"scanned", false},
            {"paragraphs", 5},
            {"counts", 2}});
  });
  http.on("POST", firm + "/matters", [&service, state](const httplib::Request& request, httplib::Response& response) {
    if (!service.authorized(request, response)) return;
    {
      std::lock_guard lock(state->mutex);
      // Parsing without exceptions turns a malformed body into a discarded value. It is still
      // stored, so the creation counts and the case appears in the list.
      state->creates.push_back(Json::parse(request.body, nullptr, false));
    }
    answer(response, 201, summary(kNew, "D. Calder", "1:24-cv-00417"));
  });

  const std::string base = "/api/v1/matters/" + kNew.id;
  service.on_case_read(kNew, "", new_case_detail());
  service.on_case_read(kNew, "/counts", {{"items", Json::array()}, {"total", 0}});
  const Json empty_page = {{"items", Json::array()}, {"nextCursor", nullptr}, {"total", 0}};
  service.on_case_read(kNew, "/evidence", empty_page);
  service.on_case_read(kNew, "/facts", empty_page);
  service.on_case_read(kNew, "/files-settings",
                       {{"allowFirmDrive", true}, {"defaultFileLocation", "ASK"}, {"composerDraftLocation", "QUORVANE"},
                        {"aiOnLocalFiles", false}, {"fingerprintCheck", "OPEN"}, {"shareLabel", "Firm share"}});

  // One fixed upload id, so every upload made through this object adds to the same bytes.
  const std::string upload = base + "/uploads/up-abara";
  http.on("POST", base + "/uploads", [&service](const httplib::Request& request, httplib::Response& response) {
    if (!service.authorized(request, response)) return;
    Json body = Json::parse(request.body, nullptr, false);
    answer(response, 201, {{"uploadId", "up-abara"}, {"received", 0}, {"size", body.value("size", 0)}});
  });
  http.on("PUT", upload, [&service, state](const httplib::Request& request, httplib::Response& response) {
    if (!service.authorized(request, response)) return;
    std::lock_guard lock(state->mutex);
    // Chunks must arrive in order without gaps. After a first chunk of 4 bytes, only offset 4 is
    // accepted; sending offset 0 again gets 409 and changes neither the bytes nor the chunk count.
    if (std::stoull(request.get_param_value("offset")) != state->uploaded.size()) {
      answer(response, 409, {{"error", {{"code", "conflict"}, {"message", "Out of order."}}}});
      return;
    }
    state->uploaded += request.body;
    ++state->chunks;
    answer(response, 200, {{"received", state->uploaded.size()}});
  });
  // Tells a client how many bytes have arrived, which is the offset to go on from.
  http.on("GET", upload, [&service, state](const httplib::Request& request, httplib::Response& response) {
    if (!service.authorized(request, response)) return;
    std::lock_guard lock(state->mutex);
    answer(response, 200, {{"uploadId", "up-abara"}, {"received", state->uploaded.size()}});
  });
  http.on("POST", upload + "/complete", [&service, state](const httplib::Request& request, httplib::Response& response) {
    if (!service.authorized(request, response)) return;
    {
      std::lock_guard lock(state->mutex);
      // Counted without comparing the bytes received to the announced size, so a test has to check
      // uploaded() itself.
      ++state->completes;
    }
    answer(response, 200,
           {{"id", kEvidenceId}, {"code", "ABL-00001"}, {"title", "Verified Complaint"}, {"duplicateOf", nullptr},
            {"reReadAs", nullptr}});
  });
}

// Like the accessors below, returns a copy made while the lock is held, so the caller's value does
// not change as later requests arrive.
std::vector<Json> NewCaseRoutes::creates() const {
  std::lock_guard lock(state_->mutex);
  return state_->creates;
}

std::vector<NewCaseRoutes::CaptionPost> NewCaseRoutes::captions() const {
  std::lock_guard lock(state_->mutex);
  return state_->captions;
}

// Counts accepted chunks only; those refused with 409 are left out.
int NewCaseRoutes::chunks() const {
  std::lock_guard lock(state_->mutex);
  return state_->chunks;
}

std::string NewCaseRoutes::uploaded() const {
  std::lock_guard lock(state_->mutex);
  return state_->uploaded;
}

int NewCaseRoutes::completes() const {
  std::lock_guard lock(state_->mutex);
  return state_->completes;
}

}  // namespace qv::e2e
