/*
 * Connects commands to the transfer functions. Each handler reads its named arguments, returning
 * at the first that fails, then checks that a service exists, runs the transfer on the calling
 * thread and turns its result into an Answer. Arguments come first, so a bad one is reported even
 * when there is no service.
 */
#include "transfer/commands.h"

#include <chrono>

#include "lib/expected_try.h"
#include "lib/not_built.h"
#include "server/service_access.h"
#include "transfer/event_stream.h"
#include "transfer/multipart_post.h"
#include "transfer/save_file.h"
#include "transfer/upload.h"

namespace qv {

Answer api_save_file(Services& services, const CommandCall& call) {
  QV_TRY(path, call.args.text("path"));
  QV_TRY(dest, call.args.text("dest"));
  if (services.service == nullptr) return not_built("api_save_file");
  return answer_from(save_file(*services.service, path, dest));
}

Answer api_stream(Services& services, const CommandCall& call) {
  QV_TRY(id, call.args.text("id"));
  QV_TRY(path, call.args.text("path"));
  // Taken as a JSON value rather than text, because stream_events serializes it into the request
  // body itself.
  QV_TRY(body, call.args.value("body"));
  if (services.service == nullptr) return not_built("api_stream");
  return answer_from(stream_events(*services.service, services.app, id, path, body));
}

Answer api_multipart(Services& services, const CommandCall& call) {
  QV_TRY(path, call.args.text("path"));
  QV_TRY(file, call.args.text("file"));
  QV_TRY(field, call.args.text("field"));
  if (services.service == nullptr) return not_built("api_multipart");
  return answer_from(post_file(*services.service, path, file, field));
}

Answer api_upload(Services& services, const CommandCall& call) {
  QV_TRY(id, call.args.text("id"));
  QV_TRY(matter_id, call.args.text("matterId"));
  QV_TRY(file, call.args.text("file"));
  QV_TRY(fields, call.args.value("fields"));
  if (services.service == nullptr) return not_built("api_upload");
  // Bound only after the null check above. The lambda below keeps this reference, so it must not
  // be called once the service is gone.
  ServiceAccess& service = *services.service;
  // Each command has a thread of its own, so a wait holds up nothing else.
  RetryWait wait = [&service](std::chrono::seconds duration) { service.clock.sleep_for(duration); };
  // The fields are moved into the upload's arguments and must not be read after this.
  return answer_from(upload_file(service, services.app, {id, matter_id, file, std::move(fields)}, wait));
}

}  // namespace qv
