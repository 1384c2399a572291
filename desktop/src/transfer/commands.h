#pragma once

#include "lib/services.h"

// Transfers to and from the service: saved downloads, event streams, multipart posts, uploads.
namespace qv {

Answer api_save_file(Services& services, const CommandCall& call);
Answer api_stream(Services& services, const CommandCall& call);
Answer api_multipart(Services& services, const CommandCall& call);
Answer api_upload(Services& services, const CommandCall& call);

}  // namespace qv
