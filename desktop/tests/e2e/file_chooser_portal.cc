/*
 * Plays the desktop portal's file chooser on a given D-Bus address, so a test can answer GTK's
 * dialogs without one on screen. start() connects, registers the object, claims the portal's name
 * and runs a main loop on a thread of its own. Calls reach on_call() there, which replies with a
 * request handle and queues the request. answer() takes a request from the queue by its title and
 * sends the chosen path as the Response signal. mutex_ guards the queue, and arrived_ wakes an
 * answer() that is waiting.
 */
#include "tests/e2e/file_chooser_portal.h"

#include <algorithm>

namespace qv::e2e {

namespace {

constexpr const char* kName = "org.freedesktop.portal.Desktop";
constexpr const char* kPath = "/org/freedesktop/portal/desktop";

// The part of the portal's interface that GTK's file chooser calls. Version 3 is the first that
// chooses folders; GTK reads it before it sends a folder dialog.
constexpr const char* kInterface = R"(
<node>
  <interface name="org.freedesktop.portal.FileChooser">
    <method name="OpenFile">
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="s" name="title" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
    <method name="SaveFile">
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="s" name="title" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
    <property name="version" type="u" access="read"/>
  </interface>
</node>)";

// An option that is missing or not a boolean reads as false.
bool lookup_flag(GVariant* options, const char* key) {
  gboolean value = FALSE;
  return g_variant_lookup(options, key, "b", &value) && value;
}

// "&s" borrows the text from `options`; the returned string is a copy, so it outlives them. A
// missing option gives an empty string.
std::string lookup_text(GVariant* options, const char* key) {
  const gchar* value = nullptr;
  return g_variant_lookup(options, key, "&s", &value) && value != nullptr ? value : "";
}

// The request object's path, as the portal names it: the caller's unique name without its colon
// and with its dots made underscores, then the caller's token. GTK listens there for the answer
// before it calls.
std::string request_path(const std::string& sender, const std::string& token) {
  // The sender ":1.42" with the token "gtk7" gives
  // /org/freedesktop/portal/desktop/request/1_42/gtk7.
  std::string name = sender.starts_with(':') ? sender.substr(1) : sender;
  std::replace(name.begin(), name.end(), '.', '_');
  return std::string(kPath) + "/request/" + name + "/" + token;
}

}  // namespace

// Returns null when a step fails, and the destructor then releases whatever was already made. The
// object is registered before the name is claimed, so a caller that finds the name also finds the
// object. The thread starts last, when nothing can fail any more on the bus side.
std::unique_ptr<FileChooserPortal> FileChooserPortal::start(const std::string& address) {
  auto portal = std::unique_ptr<FileChooserPortal>(new FileChooserPortal());
  GError* error = nullptr;
  // This makes a private connection rather than the shared one, so the destructor may close it.
  // The message bus flag has it say hello to the bus and receive its unique name.
  portal->connection_ = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (portal->connection_ == nullptr) {
    g_clear_error(&error);
    return nullptr;
  }
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
  static const GDBusInterfaceVTable vtable = {&FileChooserPortal::on_call, &FileChooserPortal::on_property, nullptr, {}};
  // Calls are dispatched to the context current where the object is registered: the portal's own.
  portal->context_ = g_main_context_new();
  g_main_context_push_thread_default(portal->context_);
  portal->registration_ = g_dbus_connection_register_object(portal->connection_, kPath, node->interfaces[0], &vtable,
                                                            portal.get(), nullptr, nullptr);
  g_main_context_pop_thread_default(portal->context_);
  // The registration holds its own reference to the interface description, so the parsed node can
  // go.
  g_dbus_node_info_unref(node);
  if (portal->registration_ == 0) return nullptr;

  // With this flag the bus answers at once when another owner has the name, instead of queueing
  // for it. An outcome other than primary owner makes start() fail.
  constexpr guint32 kDoNotQueue = 4;
  constexpr guint32 kPrimaryOwner = 1;
  GVariant* reply = g_dbus_connection_call_sync(portal->connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "RequestName",
                                                g_variant_new("(su)", kName, kDoNotQueue), G_VARIANT_TYPE("(u)"),
                                                G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
  if (reply == nullptr) {
    g_clear_error(&error);
    return nullptr;
  }
  guint32 outcome = 0;
  g_variant_get(reply, "(u)", &outcome);
  g_variant_unref(reply);
  if (outcome != kPrimaryOwner) return nullptr;

  // Calls that arrive between the claim of the name and the start of the loop wait in context_ and
  // are dispatched once it runs.
  portal->loop_ = g_main_loop_new(portal->context_, FALSE);
  // The thread uses a plain pointer, which stays valid because the destructor joins the thread
  // before any member is destroyed.
  portal->thread_ = std::thread([raw = portal.get()] {
    g_main_context_push_thread_default(raw->context_);
    g_main_loop_run(raw->loop_);
    g_main_context_pop_thread_default(raw->context_);
  });
  return portal;
}

// Also cleans up a portal that start() gave up halfway, hence the test before each release. The
// thread is joined before the object is unregistered and the connection closed, so no on_call() is
// still running on them.
FileChooserPortal::~FileChooserPortal() {
  if (loop_ != nullptr) {
    // Quit from inside the loop, so the quit cannot come before the loop runs.
    g_main_context_invoke(context_, +[](gpointer loop) -> gboolean {
      g_main_loop_quit(static_cast<GMainLoop*>(loop));
      return G_SOURCE_REMOVE;
    }, loop_);
  }
  if (thread_.joinable()) thread_.join();
  if (registration_ != 0) g_dbus_connection_unregister_object(connection_, registration_);
  if (connection_ != nullptr) {
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
  }
  if (loop_ != nullptr) g_main_loop_unref(loop_);
  if (context_ != nullptr) g_main_context_unref(context_);
}

// Runs on the portal's thread for both OpenFile and SaveFile; their arguments have the same types,
// and Request::method tells them apart.
void FileChooserPortal::on_call(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method,
                                GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
  auto* portal = static_cast<FileChooserPortal*>(self);
  const gchar* parent = nullptr;
  const gchar* title = nullptr;
  GVariant* options = nullptr;
  // "&s" borrows the two strings from `parameters`, while "@a{sv}" hands over a reference to the
  // options that has to be released below.
  g_variant_get(parameters, "(&s&s@a{sv})", &parent, &title, &options);
  Request request;
  request.method = method;
  request.title = title;
  request.directory = lookup_flag(options, "directory");
  request.multiple = lookup_flag(options, "multiple");
  request.current_name = lookup_text(options, "current_name");
  request.sender = sender;
  std::string token = lookup_text(options, "handle_token");
  // A caller that sends no token gets a random one, so its handle is still very unlikely to equal
  // another's.
  request.handle = request_path(sender, token.empty() ? "t" + std::to_string(g_random_int()) : token);
  g_variant_unref(options);
  // The reply goes out before the request is queued. The other way round, answer() could send the
  // Response signal ahead of the handle it belongs to.
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", request.handle.c_str()));
  {
    std::lock_guard lock(portal->mutex_);
    portal->requests_.push_back(std::move(request));
  }
  portal->arrived_.notify_all();
}

GVariant* FileChooserPortal::on_property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                         const gchar* property, GError**, gpointer) {
  return g_strcmp0(property, "version") == 0 ? g_variant_new_uint32(3) : nullptr;
}

// Finds the request by title, so dialogs can be answered in an order other than that of their
// arrival; of two with the same title the older goes first. Returns nothing when none arrives
// within `limit`. `path` has to be absolute, since g_filename_to_uri accepts no relative one.
std::optional<FileChooserPortal::Request> FileChooserPortal::answer(const std::string& title,
                                                                    const std::filesystem::path& path,
                                                                    std::chrono::milliseconds limit) {
  Request request;
  {
    std::unique_lock lock(mutex_);
    auto titled = [&] {
      return std::find_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.title == title; });
    };
    // The condition is tested before the first wait, so a request that is already queued is taken
    // at once. Requests with other titles stay in the queue.
    if (!arrived_.wait_for(lock, limit, [&] { return titled() != requests_.end(); })) return std::nullopt;
    auto found = titled();
    request = std::move(*found);
    // Removed under the lock, so each request is answered once. The signal is sent after the lock
    // is released and does not hold up on_call().
    requests_.erase(found);
  }
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  const gchar* uris[] = {uri, nullptr};
  GVariantBuilder results;
  g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
  // The variant copies the strings, so uri can be freed after the signal is sent.
  g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(uris, 1));
  constexpr guint32 kChosen = 0;
  // Addressed to the caller's unique name and sent from the request's own path, where the caller
  // listens. The new variant takes over the contents of the builder.
  g_dbus_connection_emit_signal(connection_, request.sender.c_str(), request.handle.c_str(),
                                "org.freedesktop.portal.Request", "Response",
                                g_variant_new("(ua{sv})", kChosen, &results), nullptr);
  // Emitting only queues the message; the flush makes sure it has been written to the bus before
  // the test goes on.
  g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
  g_free(uri);
  return request;
}

}  // namespace qv::e2e
