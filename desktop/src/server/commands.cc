/*
 * Turns a named command into a call on the session or API functions and converts the result with
 * answer_from. Arguments are read first, then the needed service pointers are checked, so a bad
 * argument is reported ahead of the not_built answer.
 */
#include "server/commands.h"

#include "lib/expected_try.h"
#include "lib/not_built.h"
#include "server/api_request.h"
#include "server/fetch_file.h"
#include "server/service_access.h"
#include "server/session_lifecycle.h"
#include "server/sign_in.h"

namespace qv {

Answer auth_sign_in(Services& services, const CommandCall& call) {
  QV_TRY(server, call.args.text("server"));
  // Sign-in needs the opener as well as the service, so either one missing ends the command here.
  if (services.service == nullptr || services.opener == nullptr) return not_built("auth_sign_in");
  return answer_from(sign_in(*services.service, *services.opener, server));
}

Answer auth_restore(Services& services, const CommandCall& call) {
  QV_TRY(server, call.args.text("server"));
  if (services.service == nullptr) return not_built("auth_restore");
  return answer_from(restore_session(*services.service, server));
}

Answer auth_sign_out(Services& services, const CommandCall&) {
  if (services.service == nullptr) return not_built("auth_sign_out");
  sign_out(*services.service);
  return Json(nullptr);
}

// Takes its server from the call and never looks at services.service, so it can answer where that
// pointer is null.
Answer api_meta(Services&, const CommandCall& call) {
  QV_TRY(server, call.args.text("server"));
  return answer_from(service_meta(server));
}

Answer api_request(Services& services, const CommandCall& call) {
  QV_TRY(method, call.args.text("method"));
  QV_TRY(path, call.args.text("path"));
  QV_TRY(body, call.args.optional_value("body"));
  if (services.service == nullptr) return not_built("api_request");
  return answer_from(api_call(*services.service, method, path, body));
}

Answer api_fetch_file(Services& services, const CommandCall& call) {
  QV_TRY(path, call.args.text("path"));
  if (services.service == nullptr) return not_built("api_fetch_file");
  return answer_from(fetch_file(*services.service, path));
}

}  // namespace qv
