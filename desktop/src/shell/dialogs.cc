// The native open, save and message dialogs that pages ask for.

#include <algorithm>
#include <filesystem>

#include "shell/application_internal.h"
#include "shell/callback_guard.h"

namespace qv::shell {

namespace {

// An empty list adds no filter, so the chooser then shows every file. Each extension is expected
// without its dot, because "*." is put in front of it here.
void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const FileFilter& filter : filters) {
    GtkFileFilter* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    for (const std::string& extension : filter.extensions) {
      if (extension == "*") {
        gtk_file_filter_add_pattern(gtk_filter, "*");
        continue;
      }
      // The patterns are case-sensitive; offer both spellings that people use.
      std::string lower = extension;
      std::string upper = extension;
      // std::tolower is undefined for negative values, and a plain char holding a non-ASCII byte
      // may be negative, so the lambdas take unsigned char.
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
      gtk_file_filter_add_pattern(gtk_filter, ("*." + lower).c_str());
      // "png" gives *.png and *.PNG, whereas "7" is the same in both cases and needs one pattern.
      // A mixed spelling such as .Png matches neither.
      if (upper != lower) gtk_file_filter_add_pattern(gtk_filter, ("*." + upper).c_str());
    }
    gtk_file_chooser_add_filter(chooser, gtk_filter);  // takes the floating reference
  }
}

}  // namespace

// The reply comes at once with nullopt when no window has this label. Otherwise this only sets the
// chooser up, and the reply comes later from answer_chooser, after the user has responded.
void Application::Impl::open_dialog(std::string_view label, const OpenDialogOptions& options, PathsReply reply) {
  Window* window = find(label);
  if (window == nullptr) return reply(std::nullopt);
  GtkFileChooserAction action = options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
  std::string title = !options.title.empty() ? options.title : options.directory ? "Choose a Folder" : "Open";
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(title.c_str(), GTK_WINDOW(window->widget), action, nullptr, nullptr);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), options.multiple ? TRUE : FALSE);
  gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(chooser), TRUE);
  if (!options.directory) add_filters(GTK_FILE_CHOOSER(chooser), options.filters);
  if (!options.default_path.empty()) {
    std::error_code error;
    // A directory is opened to show its contents; any other path is taken as a file to preselect
    // in its folder. The error_code overload makes an unreadable path count as "not a directory"
    // instead of throwing.
    if (std::filesystem::is_directory(options.default_path, error)) {
      gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), options.default_path.c_str());
    } else {
      gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(chooser), options.default_path.c_str());
    }
  }
  run_chooser(window, chooser, std::move(reply));
}

// Follows the same path as open_dialog, with the same immediate nullopt for an unknown label. GTK
// itself asks before an existing file is chosen, so the reply comes after that confirmation.
void Application::Impl::save_dialog(std::string_view label, const SaveDialogOptions& options, PathsReply reply) {
  Window* window = find(label);
  if (window == nullptr) return reply(std::nullopt);
  std::string title = options.title.empty() ? "Save" : options.title;
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(title.c_str(), GTK_WINDOW(window->widget),
                                                              GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
  gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(chooser), TRUE);
  add_filters(GTK_FILE_CHOOSER(chooser), options.filters);
  if (!options.default_path.empty()) {
    std::filesystem::path path(options.default_path);
    std::error_code error;
    // "/home/a/report.txt" sets the folder /home/a and the name report.txt. A bare "report.txt"
    // has no parent and sets the name alone, and "/home/a/" has no file name and sets the folder
    // alone.
    if (path.has_parent_path() && std::filesystem::is_directory(path.parent_path(), error)) {
      gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), path.parent_path().c_str());
    }
    if (path.has_filename()) gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), path.filename().c_str());
  }
  run_chooser(window, chooser, std::move(reply));
}

// The window's list owns the PendingChooser, and the signal handler gets only a raw pointer to it.
// That pointer is good just as long as the entry exists, so whatever drops an entry must also keep
// its handler from running afterwards.
void Application::Impl::run_chooser(Window* window, GtkFileChooserNative* chooser, PathsReply reply) {
  auto pending = std::make_unique<PendingChooser>();
  // A native chooser is not a widget, so GTK's list of toplevels does not keep it alive. This
  // takes over the reference its constructor returned.
  pending->chooser = GObjectPtr<GtkFileChooserNative>::adopt(chooser);
  pending->reply = std::move(reply);
  pending->window = window;
  PendingChooser* raw = pending.get();
  window->choosers.push_back(std::move(pending));
  g_signal_connect(chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer data) {
                     guarded("file chooser response", [&] { answer_chooser(dialog, response, data); });
                   }),
                   raw);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

// Takes the request out of its window, then replies. The order matters: the reply is foreign code
// and may open another dialog on the same window, which changes the list.
void Application::Impl::answer_chooser(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* pending = static_cast<PendingChooser*>(data);
  Window* window = pending->window;
  auto it = std::find_if(window->choosers.begin(), window->choosers.end(),
                         [&](const auto& p) { return p.get() == pending; });
  if (it == window->choosers.end()) return;
  // Moving the entry out before the erase keeps the chooser and the reply alive until this
  // function returns. Erasing it in place would free both while the dialog is still being read.
  std::unique_ptr<PendingChooser> done = std::move(*it);
  window->choosers.erase(it);
  // The handler's data is the entry that is about to be freed, so it must not be called with it
  // again.
  g_signal_handlers_disconnect_by_data(dialog, pending);
  // Stays nullopt for cancel or close, which tells the caller that nothing was chosen. An accepted
  // choice is a vector even for a single path.
  std::optional<std::vector<std::string>> paths;
  if (response == GTK_RESPONSE_ACCEPT) {
    paths.emplace();
    GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    for (GSList* name = names; name != nullptr; name = name->next) {
      paths->emplace_back(static_cast<const char*>(name->data));
    }
    // Both the list and its strings belong to the caller, and the paths were copied above.
    g_slist_free_full(names, g_free);
  }
  done->reply(std::move(paths));
}

// Does not wait for the answer: `done` runs when the dialog is destroyed, or right away when the
// label names no window.
void Application::Impl::message_dialog(std::string_view label, const MessageOptions& options, std::function<void()> done) {
  Window* window = find(label);
  if (window == nullptr) return done();
  GtkMessageType type = options.kind == MessageKind::error     ? GTK_MESSAGE_ERROR
                        : options.kind == MessageKind::warning ? GTK_MESSAGE_WARNING
                                                               : GTK_MESSAGE_INFO;
  // The message goes through "%s" because the parameter is a printf format; a text such as "100%
  // sure" would otherwise be read as a conversion.
  GtkWidget* dialog = gtk_message_dialog_new(GTK_WINDOW(window->widget), GTK_DIALOG_MODAL, type, GTK_BUTTONS_OK,
                                             "%s", options.message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), options.title.c_str());
  window->messages.push_back(dialog);
  // Holds the window's serial and not its pointer, because the dialog may be destroyed when the
  // window is already gone. The lookup then finds nothing and the list is left alone.
  struct Pending {
    Impl* impl;
    std::uint64_t serial;
    std::function<void()> done;
  };
  // Every response, be it OK or closing the dialog, only destroys it; the "destroy" handler below
  // does the rest.
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* d, gint, gpointer) { gtk_widget_destroy(GTK_WIDGET(d)); }),
                   nullptr);
  // However it ends (answered, or its window gone), the caller hears once.
  g_signal_connect_data(
      dialog, "destroy", G_CALLBACK(+[](GtkWidget* d, gpointer data) {
        guarded("message dialog destroyed", [&] {
          auto* pending = static_cast<Pending*>(data);
          if (Window* owner = pending->impl->find_serial(pending->serial)) {
            std::erase(owner->messages, d);
          }
          // GTK may emit "destroy" more than once for a widget. The exchange empties the callback
          // before calling it, so a second emission finds nothing to run.
          if (pending->done) std::exchange(pending->done, nullptr)();
        });
      }),
      new Pending{this, window->serial, std::move(done)},
      [](gpointer data, GClosure*) { delete static_cast<Pending*>(data); }, GConnectFlags{});
  gtk_widget_show_all(dialog);
}

}  // namespace qv::shell
