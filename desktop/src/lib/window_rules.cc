/*
 * Derives window labels and addresses from ids and opens windows so that each label exists once.
 * The two builders only fill in a definition; `open_or_focus_window` then decides between creating
 * and focusing by asking the application for the label. Ids go into the label with characters
 * dropped but into the address fully encoded, so the page can recover the exact id.
 */
#include "lib/window_rules.h"

namespace qv {

std::string sanitize_label(std::string_view text) {
  std::string out;
  for (char c : text) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (keep) out.push_back(c);
  }
  return out;
}

std::string form_encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Reading bytes as unsigned keeps the shift below within 0 to 15. For "ü", bytes C3 BC, the
  // first gives index 12 and 3, hence "%C3", and the whole "%C3%BC".
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
                 c == '-' || c == '.' || c == '_';
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

std::expected<void, std::string> open_or_focus_window(AppHandle& app, const WindowDefinition& definition) {
  if (app.has_window(definition.label)) {
    // All three calls are needed, since an existing window may be minimized, hidden or merely
    // behind others.
    app.unminimize_window(definition.label);
    app.show_window(definition.label);
    app.focus_window(definition.label);
    return {};
  }
  return app.create_window(definition);
}

void focus_main_window(AppHandle& app) {
  if (!app.has_window(kMainWindow)) return;
  app.unminimize_window(kMainWindow);
  app.show_window(kMainWindow);
  app.focus_window(kMainWindow);
}

// The label starts with the prefix that `count_case_windows` looks for, which is what makes this
// window keep "main" alive. Item windows start with "item-" and are not counted.
WindowDefinition case_window(std::string_view matter_id, std::string_view title) {
  return WindowDefinition{
      .label = std::string(kCaseWindowPrefix) + sanitize_label(matter_id),
      .url = "index.html?view=case&matter=" + form_encode(matter_id),
      .title = std::string(title),
      .width = 1440,
      .height = 900,
      .min_width = 1040,
      .min_height = 640,
  };
}

WindowDefinition item_window(std::string_view matter_id, std::string_view kind, std::string_view id,
                             std::string_view title) {
  return WindowDefinition{
      .label = "item-" + sanitize_label(matter_id) + "-" + sanitize_label(kind) + "-" + sanitize_label(id),
      .url = "index.html?view=item&matter=" + form_encode(matter_id) + "&kind=" + form_encode(kind) +
             "&id=" + form_encode(id),
      .title = std::string(title),
      .width = 1180,
      .height = 820,
      .min_width = 720,
      .min_height = 480,
  };
}

}  // namespace qv
