#include "lib/window_rules.h"

#include <string>

#include "context/window_definition.h"
#include "server/service_access.h"
#include "shell/application.h"
