/*
 * Answers open_web with the not_built error, whatever its arguments.
 */
#include "lib/service_pages.h"

#include "lib/not_built.h"

namespace qv {

Answer open_web(Services&, const CommandCall&) { return not_built("open_web"); }

}  // namespace qv
