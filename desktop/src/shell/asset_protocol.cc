#include "shell/asset_protocol.h"

#include <libsoup/soup.h>

#include "shell/asset_request.h"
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

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto* scope = static_cast<const AssetScope*>(data);
  const char* host = nullptr;
  // Only asset://localhost/ names files; another host is not an address of ours.
  GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr);
  if (uri != nullptr) host = g_uri_get_host(uri);
  bool local = host != nullptr && std::string_view(host) == "localhost";
  std::string path = uri != nullptr ? g_uri_get_path(uri) : "";
  if (uri != nullptr) g_uri_unref(uri);
  if (!local) return refuse(request, AssetRefusal::bad_address);

  auto file = resolve_asset(*scope, path);
  if (!file) return refuse(request, file.error());
  auto handle = GObjectPtr<GFile>::adopt(g_file_new_for_path(file->path.c_str()));
  GError* error = nullptr;
  auto stream = GObjectPtr<GFileInputStream>::adopt(g_file_read(handle.get(), nullptr, &error));
  if (!stream) {
    g_error_free(error);
    return refuse(request, AssetRefusal::not_found);
  }
  gint64 size = -1;
  if (auto info = GObjectPtr<GFileInfo>::adopt(g_file_input_stream_query_info(
          stream.get(), G_FILE_ATTRIBUTE_STANDARD_SIZE, nullptr, nullptr))) {
    size = g_file_info_get_size(info.get());
  }
  auto response = GObjectPtr<WebKitURISchemeResponse>::adopt(
      webkit_uri_scheme_response_new(G_INPUT_STREAM(stream.get()), size));
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  webkit_uri_scheme_response_set_content_type(response.get(), file->content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", file->content_type.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", kPageOrigin);
  // Markup goes out as text already; should anything still render it, it runs no script and
  // has no origin of its own.
  if (file->inert) soup_message_headers_append(headers, "Content-Security-Policy", "sandbox; default-src 'none'");
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void register_asset_protocol(WebKitWebContext* context, const AssetScope& scope) {
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAssetScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAssetScheme);
  webkit_web_context_register_uri_scheme(context, kAssetScheme, &serve, const_cast<AssetScope*>(&scope), nullptr);
}

}  // namespace qv::shell
