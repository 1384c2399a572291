#pragma once

#include <server/http_client.h>
