#include "app/startup.h"
#include "shell/application.h"
