#pragma once

namespace qv {

// Assembles the application and runs its event loop on the calling (main) thread; the process
// ends when the loop does. `argv` may hold "--automation", which lets WebKitWebDriver drive
// the windows.
[[noreturn]] void run(int argc, char** argv);

}  // namespace qv
