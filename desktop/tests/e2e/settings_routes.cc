#include "tests/e2e/settings_routes.h"

#include <memory>
#include <mutex>

namespace qv::e2e {
namespace {

using Json = nlohmann::json;

}  // namespace

void route_settings(DesktopService& service) {
  struct Account {
    // The HTTP server runs handlers on several threads, so both hold this lock while they use the
    // value.
    std::mutex mutex;
    Json value = {{"id", "u-1"},
                  {"name", "Avery Marsh"},
                  {"email", "avery@marshpike.test"},
                  {"barNumber", nullptr},
                  {"phone", "(555) 010-2200"},
                  {"mfaEnabled", true},
                  {"recoveryCodesLeft", 8},
                  {"firm", {{"id", "firm-1"}, {"name", "Marsh & Pike LLP"}, {"address", nullptr}, {"phone", nullptr}}}};
  };
  // Shared by the two handlers, which keep it alive after this function returns.
  auto account = std::make_shared<Account>();
  service.http().on("GET", "/api/v1/account", [&service, account](const httplib::Request& request, httplib::Response& response) {
    if (!service.authorized(request, response)) return;
    std::lock_guard lock(account->mutex);
    answer(response, 200, account->value);
  });
  service.http().on("PATCH", "/api/v1/account", [&service, account](const httplib::Request& request, httplib::Response& response) {
    if (!service.authorized(request, response)) return;
    // Parsing without exceptions turns a malformed body into a discarded value. That is not an
    // object, so the account stays as it was and is sent back.
    Json changes = Json::parse(request.body, nullptr, false);
    std::lock_guard lock(account->mutex);
    // Only the keys sent are replaced: a bar number alone leaves the phone untouched, while a firm
    // would replace the whole firm object.
    if (changes.is_object()) account->value.update(changes);
    answer(response, 200, account->value);
  });
  service.http().on("GET", "/api/v1/integrations", [&service](const httplib::Request& request, httplib::Response& response) {
    if (!service.authorized(request, response)) return;
    const auto integration = [](const std::string& key, const std::string& name, const std::string& web_path) {
      return Json{{"key", key},           {"name", name},          {"status", "NOT_CONNECTED"}, {"account", nullptr},
                  {"lastSyncAt", nullptr}, {"webPath", web_path}, {"available", true}};
    };
    // The second path starts with two slashes, so a browser would resolve it to another host, not
    // to a page of the service.
    answer(response, 200, {{"items", {integration("clio", "Clio", "/integrations/clio"),
                                 integration("filevine", "Filevine", "//elsewhere.test/integrations/filevine")}},
                      {"total", 2}});
  });
}

}  // namespace qv::e2e
