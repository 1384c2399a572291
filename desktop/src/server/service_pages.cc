#include "server/service_pages.h"

#include <string>

#include "lib/opener.h"
#include "server/service_access.h"

namespace qv {
namespace {

// A path on the service's own host: "//" would name another host.
bool is_service_page(std::string_view path) {
  return path.starts_with('/') && !(path.size() > 1 && path[1] == '/');
}

std::string signed_in_origin(Services& services) {
  if (services.service == nullptr) return std::string();
  // Held only for the copy: the browser never starts under the session lock.
  return services.service->auth.lock().server();
}

}  // namespace

Answer open_web(Services& services, const CommandCall& call) {
  auto path = call.args.text("path");
  if (!path) return std::unexpected(std::move(path).error());
  if (!is_service_page(*path)) return std::unexpected(Json("Only Quorvane pages can be opened."));
  std::string origin = signed_in_origin(services);
  if (origin.empty()) origin = kDefaultServiceOrigin;
  if (services.opener == nullptr) return std::unexpected(Json("No browser can be started."));
  return answer_from(services.opener->open_uri(origin + *path));
}

}  // namespace qv
