#pragma once

#include <string>

#include "lib/app_handle.h"
#include "lib/command_args.h"

namespace qv {

class AssetScope;
class Opener;
class ServiceAccess;  // the session and the service's client, owned by the server module
class TaskRunner;

// What the commands reach besides their arguments; lives for the whole process.
struct Services {
  AppHandle& app;
  AssetScope& asset_scope;
  ServiceAccess* service = nullptr;
  Opener* opener = nullptr;
  // Where task commands run; the process's runtime when null.
  TaskRunner* tasks = nullptr;
};

// One call as a command body sees it.
struct CommandCall {
  Args args;
  std::string window_label;  // the calling window
};

using CommandHandler = Answer (*)(Services& services, const CommandCall& call);

}  // namespace qv
