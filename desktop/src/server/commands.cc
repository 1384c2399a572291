#include "server/commands.h"

#include "lib/not_built.h"

namespace qv {

Answer auth_sign_in(Services&, const CommandCall&) { return not_built("auth_sign_in"); }
Answer auth_restore(Services&, const CommandCall&) { return not_built("auth_restore"); }
Answer auth_sign_out(Services&, const CommandCall&) { return not_built("auth_sign_out"); }
Answer api_meta(Services&, const CommandCall&) { return not_built("api_meta"); }
Answer api_request(Services&, const CommandCall&) { return not_built("api_request"); }
Answer api_fetch_file(Services&, const CommandCall&) { return not_built("api_fetch_file"); }

}  // namespace qv
