/*
 * Shows desktop notifications over a D-Bus connection that is opened on first use and kept for
 * later calls. A request passes through with_connection, which queues it while the connection is
 * being made, and then through call, which sends it and hands back the reply later. Callbacks in
 * flight hold the shared State only weakly, so once the owner is destroyed their answers are
 * dropped. A failed connection attempt is remembered, and later requests learn at once that there
 * is no bus.
 */
#include "shell/notifications.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "shell/callback_guard.h"
#include "shell/gobject_ptr.h"

namespace qv::shell {
namespace {

// The service's bus name is also its interface name, so call passes it for both.
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kCallTimeoutMs = 3000;

// The session bus's address, without the autolaunch that asking GLib for it could start.
std::optional<std::string> session_bus_address() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') {
    return std::string(address);
  }
  // With XDG_RUNTIME_DIR set to /run/user/1000 this gives unix:path=/run/user/1000/bus, but only
  // if a socket exists there; a missing or ordinary file counts as no bus.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
    std::string socket = std::string(runtime) + "/bus";
    struct stat info {};
    if (::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return "unix:path=" + socket;
  }
  return std::nullopt;
}

}  // namespace

struct DesktopNotifications::State {
  std::string app_name;
  GObjectPtr<GCancellable> cancellable = GObjectPtr<GCancellable>::adopt(g_cancellable_new());
  GObjectPtr<GDBusConnection> connection;
  bool connecting = false;
  // Set when a connection attempt fails and not cleared again, so later requests get nullptr
  // without another attempt.
  bool unavailable = false;
  std::vector<std::function<void(GDBusConnection*)>> waiting;

  // Calls `use` with the connection, or with nullptr when there is no bus.
  void with_connection(std::function<void(GDBusConnection*)> use) {
    if (connection && !g_dbus_connection_is_closed(connection.get())) return use(connection.get());
    if (unavailable) return use(nullptr);
    // Queued before the address is looked up because finish_connecting answers the whole queue:
    // with no address, this request is answered before with_connection returns.
    waiting.push_back(std::move(use));
    if (connecting) return;
    std::optional<std::string> address = session_bus_address();
    if (!address) return finish_connecting(nullptr);
    connecting = true;
    // GLib carries only a plain pointer, so the weak pointer travels on the heap; the callback's
    // unique_ptr takes it back on every path.
    auto* weak = new std::weak_ptr<State>(self);
    g_dbus_connection_new_for_address(
        address->c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, cancellable.get(),
        [](GObject*, GAsyncResult* result, gpointer data) {
          std::unique_ptr<std::weak_ptr<State>> weak(static_cast<std::weak_ptr<State>*>(data));
          GError* error = nullptr;
          GDBusConnection* made = g_dbus_connection_new_for_address_finish(result, &error);
          if (error != nullptr) g_error_free(error);
          auto state = weak->lock();
          // The owner went while the connection was being made, so nobody is left to hold it and
          // its reference is dropped here.
          if (!state) {
            if (made != nullptr) g_object_unref(made);
            return;
          }
          state->connecting = false;
          guarded("notification service connected", [&] { state->finish_connecting(made); });
        },
        weak);
  }

  void finish_connecting(GDBusConnection* made) {
    if (made != nullptr) {
      connection = GObjectPtr<GDBusConnection>::adopt(made);
      // Losing the bus must not end the program; with_connection sees the closed connection and
      // makes a new one.
      g_dbus_connection_set_exit_on_close(made, FALSE);
    } else {
      unavailable = true;
    }
    // The queue is taken out first, since a caller may ask for the connection again and push onto
    // `waiting` during the loop.
    auto callers = std::move(waiting);
    waiting.clear();
    for (auto& use : callers) use(made);
  }

  void call(GDBusConnection* bus, const char* method, GVariant* parameters,
            std::function<void(GVariant*, std::string)> done) {
    struct Call {
      std::weak_ptr<State> state;
      std::function<void(GVariant*, std::string)> done;
    };
    g_dbus_connection_call(
        bus, kService, kPath, kService, method, parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs,
        cancellable.get(),
        [](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<Call> call(static_cast<Call*>(data));
          GError* error = nullptr;
          GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
          std::string failure = error != nullptr ? error->message : "";
          if (error != nullptr) g_error_free(error);
          // `done` borrows the reply, which is released right after, so it must not keep the
          // pointer. On failure the reply is null and the text says why.
          if (call->state.lock()) guarded("notification call answered", [&] { call->done(reply, failure); });
          if (reply != nullptr) g_variant_unref(reply);
        },
        new Call{self, std::move(done)});
  }

  // Weak, because a shared pointer to itself would keep the state alive for ever.
  std::weak_ptr<State> self;
};

DesktopNotifications::DesktopNotifications(std::string app_name) : state_(std::make_shared<State>()) {
  state_->app_name = std::move(app_name);
  state_->self = state_;
}

// Callbacks of cancelled operations still run later and free their data, but they find no state
// and skip the caller's function.
DesktopNotifications::~DesktopNotifications() { g_cancellable_cancel(state_->cancellable.get()); }

void DesktopNotifications::service_present(std::function<void(bool)> reply) {
  std::weak_ptr<State> weak = state_;
  state_->with_connection([weak, reply = std::move(reply)](GDBusConnection* bus) {
    auto state = weak.lock();
    if (!state || bus == nullptr) return reply(false);
    state->call(bus, "GetServerInformation", nullptr,
                [reply](GVariant* answer, const std::string&) { reply(answer != nullptr); });
  });
}

void DesktopNotifications::notify(const std::string& title, const std::string& body,
                                  std::function<void(std::optional<std::string>)> done) {
  std::weak_ptr<State> weak = state_;
  state_->with_connection([weak, title, body, done = std::move(done)](GDBusConnection* bus) {
    auto state = weak.lock();
    if (!state || bus == nullptr) return done("No desktop notification service is running.");
    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    // An id of 0 replaces no earlier notification, and -1 leaves the display time to the service.
    // g_variant_new consumes both builders, so they need no clearing.
    GVariant* parameters = g_variant_new("(susssasa{sv}i)", state->app_name.c_str(), 0u, "", title.c_str(),
                                         body.c_str(), &actions, &hints, -1);
    state->call(bus, "Notify", parameters, [done](GVariant* answer, const std::string& failure) {
      if (answer == nullptr) return done("The desktop notification could not be shown: " + failure);
      done(std::nullopt);
    });
  });
}

}  // namespace qv::shell
