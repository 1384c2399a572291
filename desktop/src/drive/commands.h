/*
 * Gives the case-folder handlers one shared signature: each takes the program's services and one
 * call, and returns an Answer holding either a value or the rejection for the page.
 */
#pragma once

#include "lib/services.h"

// The case-folder commands.
namespace qv {

Answer drive_status(Services& services, const CommandCall& call);
Answer drive_add(Services& services, const CommandCall& call);
Answer drive_fingerprint(Services& services, const CommandCall& call);
Answer drive_path(Services& services, const CommandCall& call);
Answer drive_text(Services& services, const CommandCall& call);
Answer drive_read(Services& services, const CommandCall& call);
Answer drive_write(Services& services, const CommandCall& call);
Answer drive_reveal(Services& services, const CommandCall& call);

}  // namespace qv
