#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "commands/dispatcher.h"
#include "transfer/upload.h"
#include "updater/updater.h"
