#include "shell/asset_protocol.h"

#include <gio/gunixinputstream.h>
#include <libsoup/soup.h>

#include <optional>
#include <string>

#include "shell/asset_request.h"
#include "shell/callback_guard.h"
#include "shell/gobject_ptr.h"

namespace qv::shell {
namespace {

constexpr const char* kPageOrigin = "quorvane://localhost";

void refuse(WebKitURISchemeRequest* request, AssetRefusal refusal) {
  GError* error = nullptr;
  switch (refusal) {
    case AssetRefusal::bad_address:
      error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_INVALID_FILENAME, "not a file address");
      break;
    case AssetRefusal::forbidden:
      error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, "outside the asset scope");
      break;
    case AssetRefusal::not_found:
      error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
      break;
  }
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void respond(WebKitURISchemeRequest* request, OpenedAsset opened) {
  const AssetFile& file = opened.file;
  // The stream owns the descriptor from here; its reads run on GIO's worker threads, since a
  // regular file cannot be polled.
  auto stream = GObjectPtr<GInputStream>::adopt(g_unix_input_stream_new(opened.fd.release(), TRUE));
  auto response = GObjectPtr<WebKitURISchemeResponse>::adopt(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(opened.size)));
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  webkit_uri_scheme_response_set_content_type(response.get(), file.content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", file.content_type.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", kPageOrigin);
  // Markup goes out as text already; should anything still render it, it runs no script and
  // has no origin of its own.
  if (file.inert) soup_message_headers_append(headers, "Content-Security-Policy", "sandbox; default-src 'none'");
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// One request on its way: looked up on a worker thread, answered back on the main thread.
struct Lookup {
  const AssetScope* scope;
  std::string address;
  std::optional<std::expected<OpenedAsset, AssetRefusal>> result;
};

void serve(WebKitURISchemeRequest* request, gpointer data) {
  guarded("asset request", [&] {
    const auto* scope = static_cast<const AssetScope*>(data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    std::string address = uri != nullptr ? uri : "";

    // The disk is never touched on the main thread: a slow or hostile file cannot freeze it.
    GTask* task = g_task_new(request, nullptr, +[](GObject* source, GAsyncResult* result, gpointer) {
      guarded("asset answer", [&] {
        auto* request = WEBKIT_URI_SCHEME_REQUEST(source);
        auto* lookup = static_cast<Lookup*>(g_task_get_task_data(G_TASK(result)));
        if (!lookup->result) return refuse(request, AssetRefusal::not_found);
        auto& opened = *lookup->result;
        if (!opened) return refuse(request, opened.error());
        respond(request, std::move(*opened));
      });
    }, nullptr);
    g_task_set_task_data(task, new Lookup{scope, std::move(address), std::nullopt},
                         [](gpointer lookup) { delete static_cast<Lookup*>(lookup); });
    g_task_run_in_thread(task, +[](GTask* task, gpointer, gpointer task_data, GCancellable*) {
      auto* lookup = static_cast<Lookup*>(task_data);
      guarded("asset lookup", [&] { lookup->result = open_asset(*lookup->scope, lookup->address); });
      g_task_return_boolean(task, TRUE);
    });
    g_object_unref(task);
  });
}

}  // namespace

void register_asset_protocol(WebKitWebContext* context, const AssetScope& scope) {
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAssetScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAssetScheme);
  webkit_web_context_register_uri_scheme(context, kAssetScheme, &serve, const_cast<AssetScope*>(&scope), nullptr);
}

}  // namespace qv::shell
