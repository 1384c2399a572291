/*
 * Puts a failure's text into an error under the drive code.
 */
#include "drive/task_failure.h"

namespace qv {

ApiError task_failure_error(std::string_view failure_text) { return api_error_from_display(codes::drive, failure_text); }

}  // namespace qv
