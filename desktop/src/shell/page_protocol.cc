/*
 * Answers web view requests for the quorvane scheme from the asset table. Registration stores the
 * table's address and the policy in a PageSource, which serve reads for each request to build
 * either a response or a "not found" error.
 */
#include "shell/page_protocol.h"

#include <libsoup/soup.h>

#include <memory>

namespace qv::shell {
namespace {

// The table is only pointed to, so it must outlive the web context; the policy is owned here.
struct PageSource {
  const AssetTable* assets;
  std::string policy;
};

void finish_with_error(WebKitURISchemeRequest* request, const char* message) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto* source = static_cast<const PageSource*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  std::optional<ServedAsset> served = serve_asset(*source->assets, source->policy, path != nullptr ? path : "");
  if (!served) {
    finish_with_error(request, "not found");
    return;
  }
  // The content moves to the heap and GBytes points into it without copying. The string is deleted
  // when the last reference to the bytes goes, which may be after serve returns, while WebKit
  // still reads the stream.
  auto* bytes = new std::string(std::move(served->bytes));
  GBytes* body = g_bytes_new_with_free_func(bytes->data(), bytes->size(),
                                            [](gpointer p) { delete static_cast<std::string*>(p); }, bytes);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
  std::string content_type(served->content_type);
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  webkit_uri_scheme_response_set_status(response, 200, "OK");
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type.c_str());
  if (served->content_security_policy) {
    soup_message_headers_append(headers, "Content-Security-Policy", served->content_security_policy->c_str());
  }
  // The response takes over the headers, so they are not released below with the other objects.
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(body);
}

}  // namespace

void register_page_protocol(WebKitWebContext* context, const AssetTable& assets, std::string policy) {
  auto* source = new PageSource{&assets, std::move(policy)};
  // The context owns the source from here and deletes it through this function.
  webkit_web_context_register_uri_scheme(context, "quorvane", &serve, source,
                                         [](gpointer p) { delete static_cast<PageSource*>(p); });
}

}  // namespace qv::shell
