#pragma once

#include "utf8.h"
#include "vendor/thing.h"
