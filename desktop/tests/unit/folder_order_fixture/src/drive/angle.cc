#include <lib/api_error.h>
#include <shell/menu_bar.h>
#include <src/shell/menu_bar.h>
#include <string>
#include "gtk/gtk.h"
#include "testing/fake_folder.h"
#include QV_PLATFORM_HEADER
// #include <shell/menu_bar.h> in a comment is not an include.
#include <tests/helper.h>
