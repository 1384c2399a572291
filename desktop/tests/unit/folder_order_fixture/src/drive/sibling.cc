#include "drive/sibling.h"

// Beside drive, not below it.
#include "server/http_client.h"
  #  include "lib/api_error.h"
