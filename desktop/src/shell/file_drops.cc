// Files dragged from other programs onto a window, relayed to its page as drag events.

#include "shell/application_internal.h"
#include "shell/callback_guard.h"

namespace qv::shell {
namespace {

constexpr std::string_view kDragEnter = "window-drag-enter";
constexpr std::string_view kDragOver = "window-drag-over";
constexpr std::string_view kDragDrop = "window-drag-drop";
constexpr std::string_view kDragLeave = "window-drag-leave";

// Atoms are interned, so equal names give the same atom and comparing them is enough.
bool has_uri_list(GdkDragContext* context) {
  GdkAtom uri_list = gdk_atom_intern_static_string("text/uri-list");
  for (GList* target = gdk_drag_context_list_targets(context); target != nullptr; target = target->next) {
    if (GDK_POINTER_TO_ATOM(target->data) == uri_list) return true;
  }
  return false;
}

std::vector<std::string> dropped_paths(GtkSelectionData* data) {
  std::vector<std::string> paths;
  gchar** uris = gtk_selection_data_get_uris(data);
  for (gchar** uri = uris; uri != nullptr && *uri != nullptr; ++uri) {
    GCharPtr path(g_filename_from_uri(*uri, nullptr, nullptr));
    if (path.get() != nullptr) paths.emplace_back(path.get());
  }
  g_strfreev(uris);
  return paths;
}

}  // namespace

// The first motion of a file drag only marks it as begun and asks for the paths; on_drag_data
// reports the enter once they arrive. Later motions report "over" with the paths known so far,
// which are empty until then.
gboolean Application::Impl::on_drag_motion(GtkWidget* widget, GdkDragContext* drag, gint x, gint y, guint time,
                                           gpointer data) {
  return guarded<gboolean>("drag-motion", FALSE, [&]() -> gboolean {
    auto* window = static_cast<Window*>(data);
    // Drags inside the page (and drags that carry no files) stay the page's own HTML drags.
    if (!window->dragging && (gtk_drag_get_source_widget(drag) != nullptr || !has_uri_list(drag))) return FALSE;
    // A handler that returns TRUE must answer the motion itself; this tells the source that a drop
    // here would copy.
    gdk_drag_status(drag, GDK_ACTION_COPY, time);
    // The pointer is back before the delayed leave ran, so the leave is called off and the drag
    // goes on without a second enter.
    if (window->drag_leave_idle != 0) g_source_remove(std::exchange(window->drag_leave_idle, 0));
    if (!window->dragging) {
      window->dragging = true;
      window->dropping = false;
      window->drag_paths.clear();
      gtk_drag_get_data(widget, drag, gdk_atom_intern_static_string("text/uri-list"), time);
    } else {
      window->owner->emit_to_window(window->label, std::string(kDragOver),
                                    Json{{"paths", window->drag_paths}, {"position", {{"x", x}, {"y", y}}}});
    }
    return TRUE;
  });
}

// Delays the leave event to an idle callback, which a following motion or drop can still cancel.
void Application::Impl::on_drag_leave(GtkWidget* widget, GdkDragContext*, guint, gpointer data) {
  guarded("drag-leave", [&] {
    auto* window = static_cast<Window*>(data);
    // Not a drag taken up here, so the signal goes on to the page's own handling.
    if (!window->dragging) return;
    g_signal_stop_emission_by_name(widget, "drag-leave");
    // GTK also leaves just before a drop; only a leave that no drop follows is one.
    if (window->drag_leave_idle != 0) return;
    // The callback carries the window's serial, since the window may close before the loop gets to
    // it. The destroy notify frees the pair whether the callback runs or is removed first.
    window->drag_leave_idle = g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer data) -> gboolean {
          guarded("drag leave", [&] {
            auto& [impl, serial] = *static_cast<std::pair<Impl*, std::uint64_t>*>(data);
            if (Window* window = impl->find_serial(serial)) {
              // The source ends with this call, so its id is forgotten; a later g_source_remove
              // would otherwise be given a dead id.
              window->drag_leave_idle = 0;
              if (!window->dropping) {
                window->dragging = false;
                window->drag_paths.clear();
                impl->emit_to_window(window->label, std::string(kDragLeave), nullptr);
              }
            }
          });
          return G_SOURCE_REMOVE;
        },
        new std::pair<Impl*, std::uint64_t>(window->owner, window->serial),
        [](gpointer data) { delete static_cast<std::pair<Impl*, std::uint64_t>*>(data); });
  });
}

// Asks for the data again and sets `dropping`, by which on_drag_data tells the drop's answer from
// the first motion's. The drop is reported there, not here.
gboolean Application::Impl::on_drag_drop(GtkWidget* widget, GdkDragContext* drag, gint, gint, guint time,
                                         gpointer data) {
  return guarded<gboolean>("drag-drop", FALSE, [&]() -> gboolean {
    auto* window = static_cast<Window*>(data);
    if (!window->dragging) return FALSE;
    if (window->drag_leave_idle != 0) g_source_remove(std::exchange(window->drag_leave_idle, 0));
    window->dropping = true;
    gtk_drag_get_data(widget, drag, gdk_atom_intern_static_string("text/uri-list"), time);
    return TRUE;
  });
}

void Application::Impl::on_drag_data(GtkWidget* widget, GdkDragContext* drag, gint x, gint y,
                                     GtkSelectionData* selection, guint, guint time, gpointer data) {
  guarded("drag-data-received", [&] {
    auto* window = static_cast<Window*>(data);
    if (!window->dragging) return;
    g_signal_stop_emission_by_name(widget, "drag-data-received");
    std::vector<std::string> paths = dropped_paths(selection);
    Json position = {{"x", x}, {"y", y}};
    Impl* impl = window->owner;
    if (window->dropping) {
      // The state is reset before the event goes out, so the next drag starts afresh with an
      // enter. The event uses the local `paths`, which clearing the window's copy does not touch.
      window->dragging = false;
      window->dropping = false;
      window->drag_paths.clear();
      // Reports success without asking the source to delete its files, in keeping with the copy
      // action.
      gtk_drag_finish(drag, TRUE, FALSE, time);
      impl->emit_to_window(window->label, std::string(kDragDrop), Json{{"paths", paths}, {"position", position}});
      return;
    }
    // Kept for the "over" events, which have no selection data of their own.
    window->drag_paths = paths;
    impl->emit_to_window(window->label, std::string(kDragEnter), Json{{"paths", paths}, {"position", position}});
  });
}

}  // namespace qv::shell
