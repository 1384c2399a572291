/*
 * Declares the command handlers for the session and the API; they share one signature, taking the
 * services and one call and returning an Answer.
 */
#pragma once

#include "lib/services.h"

// The session and the service's desktop API.
namespace qv {

Answer auth_sign_in(Services& services, const CommandCall& call);
Answer auth_restore(Services& services, const CommandCall& call);
Answer auth_sign_out(Services& services, const CommandCall& call);
Answer api_meta(Services& services, const CommandCall& call);
Answer api_request(Services& services, const CommandCall& call);
Answer api_fetch_file(Services& services, const CommandCall& call);

}  // namespace qv
