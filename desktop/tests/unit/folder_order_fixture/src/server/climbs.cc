#include "server/../shell/menu_bar.h"
#include "../shell/menu_bar.h"
