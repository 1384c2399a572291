/*
 * Builds the user agent from kPlatformName and QV_VERSION, which must be a string literal.
 */
#include "context/user_agent.h"

#include "context/configuration.h"

#ifndef QV_VERSION
#error "QV_VERSION must name the program's version"
#endif

namespace qv {

std::string user_agent() { return "Quorvane-Desktop/" QV_VERSION " (" + std::string(kPlatformName) + ")"; }

}  // namespace qv
