/*
 * Pairs the parsed embedded configuration with a pointer to the embedded asset table.
 */
#include "context/app_context.h"

namespace qv {

AppContext generated_context() {
  return AppContext{parse_configuration(embedded_configuration_text()), &AssetTable::embedded()};
}

}  // namespace qv
