#include "transfer/commands.h"

#include "lib/not_built.h"

namespace qv {

Answer api_save_file(Services&, const CommandCall&) { return not_built("api_save_file"); }
Answer api_stream(Services&, const CommandCall&) { return not_built("api_stream"); }
Answer api_multipart(Services&, const CommandCall&) { return not_built("api_multipart"); }
Answer api_upload(Services&, const CommandCall&) { return not_built("api_upload"); }

}  // namespace qv
