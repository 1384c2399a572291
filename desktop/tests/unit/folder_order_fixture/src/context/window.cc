#include <gtk/gtk.h>
#include "lib/app_handle.h"
