#include "drive/commands.h"

#include "lib/not_built.h"

namespace qv {

Answer drive_status(Services&, const CommandCall&) { return not_built("drive_status"); }
Answer drive_add(Services&, const CommandCall&) { return not_built("drive_add"); }
Answer drive_fingerprint(Services&, const CommandCall&) { return not_built("drive_fingerprint"); }
Answer drive_path(Services&, const CommandCall&) { return not_built("drive_path"); }
Answer drive_text(Services&, const CommandCall&) { return not_built("drive_text"); }
Answer drive_read(Services&, const CommandCall&) { return not_built("drive_read"); }
Answer drive_write(Services&, const CommandCall&) { return not_built("drive_write"); }
Answer drive_reveal(Services&, const CommandCall&) { return not_built("drive_reveal"); }

}  // namespace qv
