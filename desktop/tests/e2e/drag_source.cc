// A window that offers files for dragging, as a file manager does: the end-to-end tests press the
// pointer on it and let go over one of the program's windows.
//
//   qv_e2e_drag_source X Y READY_FILE PATH...
//
// The window sits at X, Y (the test display has no window manager to move it) and offers the
// paths as a "text/uri-list". It reports how far it is to READY_FILE, a line at a time, for the
// test to wait on: "ready" once its first frame is on screen, "dragging" once a drag has begun.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/drag_source.h"

namespace {

struct Offer {
  std::vector<std::string> uris;
  std::string ready_file;
  bool drawn = false;
};

void report(const Offer& offer, const char* line) {
  if (FILE* out = std::fopen(offer.ready_file.c_str(), "a")) {
    std::fputs(line, out);
    std::fputc('\n', out);
    std::fclose(out);
  }
}

void give_uris(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer user) {
  auto* offer = static_cast<Offer*>(user);
  std::vector<gchar*> uris;
  for (auto& uri : offer->uris) uris.push_back(uri.data());
  uris.push_back(nullptr);
  gtk_selection_data_set_uris(data, uris.data());
}

// Run after the window's own drawing, so the frame is done when the line is written.
gboolean on_drawn(GtkWidget* widget, cairo_t*, gpointer user) {
  auto* offer = static_cast<Offer*>(user);
  if (!offer->drawn && gtk_widget_get_mapped(widget)) {
    offer->drawn = true;
    gdk_display_flush(gtk_widget_get_display(widget));
    report(*offer, "ready");
  }
  return FALSE;
}

void on_drag_begin(GtkWidget*, GdkDragContext*, gpointer user) { report(*static_cast<Offer*>(user), "dragging"); }

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc < 5) {
    std::fputs("usage: qv_e2e_drag_source X Y READY_FILE PATH...\n", stderr);
    return 2;
  }
  Offer offer{.uris = {}, .ready_file = argv[3]};
  for (int i = 4; i < argc; ++i) {
    gchar* uri = g_filename_to_uri(argv[i], nullptr, nullptr);
    if (uri == nullptr) return 2;
    offer.uris.emplace_back(uri);
    g_free(uri);
  }

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Files to drop");
  gtk_window_set_default_size(GTK_WINDOW(window), qv::e2e::kDragSourceSize, qv::e2e::kDragSourceSize);
  gtk_window_move(GTK_WINDOW(window), std::atoi(argv[1]), std::atoi(argv[2]));
  GtkWidget* box = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(box), gtk_label_new("Files"));
  gtk_container_add(GTK_CONTAINER(window), box);
  GtkTargetEntry target{const_cast<gchar*>("text/uri-list"), 0, 0};
  gtk_drag_source_set(box, GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_COPY);
  g_signal_connect(box, "drag-data-get", G_CALLBACK(give_uris), &offer);
  g_signal_connect_after(box, "drag-begin", G_CALLBACK(on_drag_begin), &offer);
  g_signal_connect_after(window, "draw", G_CALLBACK(on_drawn), &offer);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
