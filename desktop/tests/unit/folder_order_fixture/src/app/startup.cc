#include "app/startup.h"

#include "commands/dispatcher.h"
#include "shell/application.h"
#include "updater/self_test.h"
