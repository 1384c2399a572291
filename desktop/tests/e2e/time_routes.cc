/*
 * Answers, from fixed JSON and one text given by the caller, the requests a case window makes
 * about time. Each handler written here first asks the service whether the request is authorized
 * and adds nothing of its own when it is not. They hold the service by reference, so it has to
 * outlive them.
 */
#include "tests/e2e/time_routes.h"

namespace qv::e2e {
namespace {

using Json = nlohmann::json;

// The array is spelled out because an empty brace pair would become null, not an empty list.
const Json kEmptyList = {{"items", Json::array()}, {"total", 0}};

}  // namespace

void route_time(DesktopService& service, std::string ledes) {
  const DesktopService::Case& matter = DesktopService::kHarlow;
  const std::string base = "/api/v1/matters/" + matter.id;
  // The case as the other tests read it, with time keeping granted.
  service.http().on("GET", base, [&service, base](const httplib::Request& request, httplib::Response& response) {
    if (!service.authorized(request, response)) return;
    // Nested braces become an object only when every element is a pair starting with a string. So
    // "standing" is an object, while the four plain strings of "capabilities" stay an array.
    Json detail = {{"id", DesktopService::kHarlow.id},
                   {"name", DesktopService::kHarlow.name},
                   {"caption", DesktopService::kHarlow.name},
                   {"court", "Superior Court"},
                   {"caseNumber", "24-CV-0201"},
                   {"practiceArea", "LITIGATION"},
                   {"role", "LEAD_ATTORNEY"},
                   {"closedAt", nullptr},
                   {"firm", {{"id", "firm-1"}, {"name", "Marsh & Pike LLP"}}},
                   {"description", nullptr},
                   {"filedAt", nullptr},
                   {"judge", nullptr},
                   {"capabilities", {"matter.read", "workproduct.read", "time.record", "time.manage"}},
                   {"standing",
                    {{"firm", "ok"}, {"readOnlyUntil", nullptr}, {"suspended", false}, {"closed", false},
                     {"moduleHeld", true}}},
                   {"badges",
                    {{"evidence", 0}, {"unresolved", 0}, {"gaps", 0}, {"affidavits", 0}, {"review", 0},
                     {"tasks", 0}, {"deadlines", 0}}}};
    response.set_content(detail.dump(), "application/json");
  });
  for (const char* list : {"/time/entries", "/time/expenses", "/time/people", "/time/rates"}) {
    service.on_case_read(matter, list, kEmptyList);
  }
  // The timer answers one object instead of a list, with both keys present and null.
  service.on_case_read(matter, "/time/timer", {{"entry", nullptr}, {"matterName", nullptr}});
  // The body is not checked here; tests read it back from the requests the service recorded.
  service.http().on("POST", base + "/time/ping", [&service](const httplib::Request& request, httplib::Response& response) {
    if (!service.authorized(request, response)) return;
    response.status = 204;
  });
  // The handler owns the text, so it outlasts this call and repeated exports get the same bytes.
  service.http().on("GET", base + "/time/ledes",
                    [&service, ledes = std::move(ledes)](const httplib::Request& request, httplib::Response& response) {
                      if (!service.authorized(request, response)) return;
                      response.set_content(ledes, "text/plain; charset=utf-8");
                    });
}

}  // namespace qv::e2e
