/*
 * Answers page calls such as "plugin:window|set_title" by checking permission, splitting the key
 * into plugin and command, validating the JSON arguments and then driving a PluginHost. Control
 * runs from answer_plugin_call to answer_checked, which hands window, event and path commands to
 * helpers and deals with the others itself. Helpers return their answer at once, while dialogs,
 * notifications and the updater pass the reply on to the host for later. Bad arguments become
 * error answers, and a shared flag lets only the first answer through to the page.
 */
#include "shell/plugin_calls.h"

#include <memory>

#include "lib/expected_try.h"
#include "shell/path_calls.h"

namespace qv::shell {
namespace {

constexpr std::string_view kPrefix = "plugin:";

// Takes the key before the command, the reverse of invalid_argument_text. Both are string views,
// so swapped arguments would still compile and only garble the message.
Json bad_argument(std::string_view key, std::string_view command, std::string_view reason) {
  return Json(invalid_argument_text(command, key, reason));
}

// The options object of a dialog call; absent is empty.
std::expected<Json, Json> options_of(const Args& args) {
  QV_TRY(options, args.optional_value("options"));
  if (!options) return Json::object();
  if (!options->is_object()) return std::unexpected(bad_argument("options", args.command(), "expected an object"));
  return *options;
}

// An absent or null member reads as the empty string, so callers cannot tell it from an explicit
// "". A wrong type is reported against the member itself: {"title": 5} names "title", not
// "options".
std::expected<std::string, Json> text_member(const Json& object, std::string_view key, const Args& args) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::string();
  if (!it->is_string()) return std::unexpected(bad_argument(key, args.command(), "expected a string"));
  return it->get<std::string>();
}

// Absent and null both mean false. Numbers and strings are refused rather than converted, so 1 or
// "true" is an error.
std::expected<bool, Json> flag_member(const Json& object, std::string_view key, const Args& args) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return false;
  if (!it->is_boolean()) return std::unexpected(bad_argument(key, args.command(), "expected a boolean"));
  return it->get<bool>();
}

// One malformed entry rejects the whole list instead of being skipped, so a dialog never opens
// with part of its filters. Absent, null and empty lists all give no filters.
std::expected<std::vector<FileFilter>, Json> filters_member(const Json& object, const Args& args) {
  std::vector<FileFilter> filters;
  auto it = object.find("filters");
  if (it == object.end() || it->is_null()) return filters;
  auto invalid = [&] {
    return std::unexpected(bad_argument("filters", args.command(), "expected a list of {name, extensions}"));
  };
  if (!it->is_array()) return invalid();
  for (const Json& entry : *it) {
    // The order matters: value() throws on a JSON value that is not an object, so is_object() has
    // to come first. The defaults are null and fail the type tests, which also catches missing
    // members and makes the const lookups below valid.
    if (!entry.is_object() || !entry.value("name", Json()).is_string() ||
        !entry.value("extensions", Json()).is_array()) {
      return invalid();
    }
    FileFilter filter{entry["name"].get<std::string>(), {}};
    for (const Json& extension : entry["extensions"]) {
      if (!extension.is_string()) return invalid();
      std::string text = extension.get<std::string>();
      // Removes one leading dot, as FileFilter stores extensions without it: ".pdf" becomes "pdf"
      // and "tar.gz" is unchanged. An extension of "" or "." ends up empty and is dropped, which
      // may leave a filter with a name and no extensions.
      if (text.starts_with('.')) text.erase(0, 1);
      if (!text.empty()) filter.extensions.push_back(std::move(text));
    }
    filters.push_back(std::move(filter));
  }
  return filters;
}

// The list itself may be empty, but a single item that is not a string fails the call.
std::expected<std::vector<std::string>, Json> text_list(const Args& args, std::string_view key) {
  QV_TRY(value, args.value(key));
  if (!value.is_array()) return std::unexpected(bad_argument(key, args.command(), "expected a list of strings"));
  std::vector<std::string> out;
  for (const Json& item : value) {
    if (!item.is_string()) return std::unexpected(bad_argument(key, args.command(), "expected a list of strings"));
    out.push_back(item.get<std::string>());
  }
  return out;
}

// Shared by listening and emitting, so a name that cannot be emitted cannot be listened for
// either.
std::expected<std::string, Json> event_name(const Args& args) {
  QV_TRY(event, args.text("event"));
  if (!valid_event_name(event)) {
    return std::unexpected(Json("Event name must include only alphanumeric characters, '-', '/', ':' and '_'."));
  }
  return event;
}

std::expected<long long, Json> listener_id(const Args& args) {
  QV_TRY(value, args.value("id"));
  // A number stored as floating point is refused even when it is whole, so 3 passes and 3.0 does
  // not.
  if (!value.is_number_integer()) return std::unexpected(bad_argument("id", args.command(), "expected an integer"));
  return value.get<long long>();
}

Json not_provided(std::string_view key) {
  return Json(std::string(key) + " is not available in this program.");
}

using Immediate = std::expected<Json, Json>;

// The window calls, on the calling window.
std::optional<Immediate> window_call(PluginHost& host, std::string_view command, const Args& args,
                                     std::string_view label) {
  // Three outcomes are kept apart in this and the next two helpers: nullopt means the command is
  // unknown here, an unexpected value means it is known but its arguments are bad, and a JSON
  // value is success. Commands with nothing to return answer null.
  if (command == "title") return Json(host.window_title(label));
  if (command == "set_title") {
    auto value = args.text("value");
    if (!value) return std::unexpected(value.error());
    host.set_window_title(label, *value);
    return Json(nullptr);
  }
  if (command == "request_user_attention") {
    auto value = args.optional_value("value");
    if (!value) return std::unexpected(value.error());
    // Only the presence of a value counts; its content is not looked at.
    host.request_user_attention(label, value->has_value());
    return Json(nullptr);
  }
  if (command == "set_theme") {
    auto value = args.optional_text("value");
    if (!value) return std::unexpected(value.error());
    // Both levels are tested: the outer one for a bad argument, the inner one for an absent theme.
    // No theme is valid and reaches the host as nullopt, meaning the system's.
    if (*value && **value != "light" && **value != "dark") {
      return std::unexpected(bad_argument("value", args.command(), "expected \"light\", \"dark\" or null"));
    }
    host.set_theme(std::move(*value));
    return Json(nullptr);
  }
  if (command == "set_badge_count") {
    // The desktop has no application badge here; the count is taken and shown nowhere.
    auto value = args.optional_value("value");
    if (!value) return std::unexpected(value.error());
    if (value->has_value() && !(*value)->is_number_integer()) {
      return std::unexpected(bad_argument("value", args.command(), "expected an integer"));
    }
    return Json(nullptr);
  }
  using Action = void (PluginHost::*)(std::string_view);
  // Commands that need only the window label are rows of this table, so a new one of that shape
  // needs a row and no branch. Two names may share an action, as the two maximize commands do.
  static const std::pair<std::string_view, Action> kActions[] = {
      {"close", &PluginHost::close_window},
      {"destroy", &PluginHost::destroy_window},
      {"hide", &PluginHost::hide_window},
      {"show", &PluginHost::show_window},
      {"set_focus", &PluginHost::focus_window},
      {"unminimize", &PluginHost::unminimize_window},
      {"toggle_maximize", &PluginHost::toggle_maximize_window},
      {"internal_toggle_maximize", &PluginHost::toggle_maximize_window},
      {"start_dragging", &PluginHost::start_dragging_window},
  };
  for (const auto& [name, action] : kActions) {
    if (command == name) {
      (host.*action)(label);
      return Json(nullptr);
    }
  }
  return std::nullopt;
}

std::optional<Immediate> event_call(PluginHost& host, std::string_view command, const Args& args,
                                    std::string_view label) {
  if (command == "listen" || command == "unlisten") {
    auto event = event_name(args);
    // The event is checked before the id, and both before the host is called, so a bad call leaves
    // the listeners unchanged.
    if (!event) return std::unexpected(event.error());
    auto id = listener_id(args);
    if (!id) return std::unexpected(id.error());
    if (command == "listen") {
      host.listen(label, *event, *id);
    } else {
      host.unlisten(label, *event, *id);
    }
    return Json(nullptr);
  }
  if (command == "emit" || command == "emit_to") {
    auto event = event_name(args);
    if (!event) return std::unexpected(event.error());
    auto payload = args.optional_value("payload");
    if (!payload) return std::unexpected(payload.error());
    // An event sent without a payload still carries one, JSON null, so the host always has a value
    // to deliver.
    Json value = payload->value_or(Json(nullptr));
    if (command == "emit") {
      host.emit_to_all(*event, value);
      return Json(nullptr);
    }
    auto target = args.value("target");
    if (!target) return std::unexpected(target.error());
    std::string window;
    // The target may be a plain label or an object holding one: "main" and {"label": "main"}
    // address the same window. Other members of the object are ignored.
    if (target->is_string()) {
      window = target->get<std::string>();
    } else if (target->is_object() && target->value("label", Json()).is_string()) {
      window = (*target)["label"].get<std::string>();
    } else {
      return std::unexpected(bad_argument("target", args.command(), "expected a window label"));
    }
    host.emit_to_window(window, *event, value);
    return Json(nullptr);
  }
  return std::nullopt;
}

std::optional<Immediate> path_call(PluginHost& host, std::string_view command, const Args& args) {
  // Wraps the commands that take one "path" and return one value. The function's result, string or
  // boolean, is turned into JSON here, and a missing or mistyped path is reported before the
  // function runs.
  auto one = [&](auto&& f) -> Immediate {
    auto path = args.text("path");
    if (!path) return std::unexpected(path.error());
    return Json(f(*path));
  };
  if (command == "join" || command == "resolve") {
    auto parts = text_list(args, "paths");
    if (!parts) return std::unexpected(parts.error());
    // Only resolving asks the host for the working directory; joining depends on the parts alone.
    return Json(command == "join" ? join_paths(*parts) : resolve_paths(*parts, host.current_directory()));
  }
  if (command == "normalize") return one([](const std::string& p) { return normalize_path(p); });
  if (command == "dirname") return one([](const std::string& p) { return path_dirname(p); });
  if (command == "extname") return one([](const std::string& p) { return path_extname(p); });
  if (command == "is_absolute") return one([](const std::string& p) { return path_is_absolute(p); });
  if (command == "basename") {
    auto ext = args.optional_text("ext");
    if (!ext) return std::unexpected(ext.error());
    // The extension is captured by reference, which holds because the lambda runs before this
    // statement ends. Without one, "" is passed and path_basename strips nothing.
    return one([&](const std::string& p) { return path_basename(p, ext->value_or("")); });
  }
  if (command == "resolve_directory") {
    auto directory = args.text("directory");
    if (!directory) return std::unexpected(directory.error());
    auto sub = args.optional_text("path");
    if (!sub) return std::unexpected(sub.error());
    std::optional<std::string> base = host.base_directory(*directory);
    if (!base) return std::unexpected(Json("Unknown base directory " + *directory + "."));
    // The sub-path is joined, not resolved, so a leading slash does not start afresh: "/home/u"
    // with "/x" gives "/home/u/x". Without a sub-path the base is still normalized, so both forms
    // come back in the same style.
    return Json(sub->has_value() ? join_paths({*base, **sub}) : normalize_path(*base));
  }
  return std::nullopt;
}

// A cancelled dialog and an empty selection both answer null. Otherwise the shape follows what was
// asked, not how many paths were chosen: with `many`, one path is still a list; without it, the
// first path is sent as a plain string.
Json paths_answer(const std::optional<std::vector<std::string>>& paths, bool many) {
  if (!paths || paths->empty()) return Json(nullptr);
  if (many) return Json(*paths);
  return Json(paths->front());
}

// A branch either fills `immediate` and falls through to the common reply at the end, or replies
// or hands over `reply` and returns. A deferred branch that forgot to return would reach the end
// with `immediate` empty and send the "not available" error before the real answer.
void answer_checked(PluginHost& host, std::string_view plugin, std::string_view command, const PluginCall& call,
                    const Args& args, const Reply& reply) {
  const std::string& label = call.window_label;
  std::optional<Immediate> immediate;
  if (plugin == "window") {
    immediate = window_call(host, command, args, label);
  } else if (plugin == "event") {
    immediate = event_call(host, command, args, label);
  } else if (plugin == "path") {
    immediate = path_call(host, command, args);
  } else if (plugin == "app") {
    if (command == "name") immediate = Json(host.app_name());
    if (command == "version") immediate = Json(host.app_version());
    if (command == "identifier") immediate = Json(host.app_identifier());
    if (command == "supports_multiple_windows") immediate = Json(true);
  } else if (plugin == "process" && command == "restart") {
    host.restart();
    immediate = Json(nullptr);
  } else if (plugin == "updater") {
    // The host receives the reply itself and decides when to answer. Its default versions answer
    // with an error straight away.
    if (command == "check") return host.updater_check(reply);
    if (command == "download_and_install") {
      auto rid = args.value("rid");
      if (!rid) return reply(std::unexpected(rid.error()));
      return host.updater_download_and_install(label, *rid, reply);
    }
  } else if (plugin == "dialog") {
    if (command == "open") {
      auto options = parse_open_options(args);
      if (!options) return reply(std::unexpected(options.error()));
      // Copied out because the callback may run after this function has returned and `options` is
      // gone. The callbacks in this function capture by value for the same reason.
      bool many = options->multiple;
      host.open_dialog(label, *options, [reply, many](auto paths) { reply(paths_answer(paths, many)); });
      return;
    }
    if (command == "save") {
      auto options = parse_save_options(args);
      if (!options) return reply(std::unexpected(options.error()));
      // A save dialog has one destination, so the answer is a single string or null.
      host.save_dialog(label, *options, [reply](auto paths) { reply(paths_answer(paths, false)); });
      return;
    }
    if (command == "message") {
      auto message = args.text("message");
      if (!message) return reply(std::unexpected(message.error()));
      auto title = args.optional_text("title");
      if (!title) return reply(std::unexpected(title.error()));
      auto kind = args.optional_text("kind");
      if (!kind) return reply(std::unexpected(kind.error()));
      // The application name stands in for a missing title. The kind starts as info, so an absent
      // or unknown kind is shown as info rather than refused.
      MessageOptions options{*message, title->value_or(host.app_name()), MessageKind::info};
      if (*kind == "warning") options.kind = MessageKind::warning;
      if (*kind == "error") options.kind = MessageKind::error;
      host.message_dialog(label, options, [reply] { reply(Json(nullptr)); });
      return;
    }
  } else if (plugin == "notification") {
    // Answers with a boolean, while the permission commands below put the same question to the
    // host and answer with a word.
    if (command == "is_permission_granted") {
      host.notification_service_present([reply](bool present) { reply(Json(present)); });
      return;
    }
    if (command == "request_permission" || command == "permission_state" || command == "check_permissions") {
      // The desktop asks nobody: a running notification service is the permission.
      host.notification_service_present([reply](bool present) { reply(Json(present ? "granted" : "denied")); });
      return;
    }
    if (command == "notify" || command == "show") {
      auto options = args.value("options");
      if (!options) return reply(std::unexpected(options.error()));
      if (!options->is_object()) return reply(std::unexpected(bad_argument("options", args.command(), "expected an object")));
      // Title and body are optional and default to "", but the options object holding them is
      // required.
      auto title = text_member(*options, "title", args);
      if (!title) return reply(std::unexpected(title.error()));
      auto body = text_member(*options, "body", args);
      if (!body) return reply(std::unexpected(body.error()));
      // The host reports a failure as text, which becomes the error answer; nullopt means the
      // notification went out and answers null.
      host.notify(*title, *body, [reply](std::optional<std::string> failure) {
        if (failure) return reply(std::unexpected(Json(*failure)));
        reply(Json(nullptr));
      });
      return;
    }
  }
  // Reached without an answer when the plugin or the command is unknown here, even though the
  // permission table allowed it. The message quotes the full key.
  if (!immediate) immediate = std::unexpected(not_provided(call.key));
  reply(std::move(*immediate));
}

}  // namespace

// Compares ASCII ranges directly, so the result does not depend on the locale and bytes of
// non-ASCII letters fail. "updater-download" passes; "a b" and the empty name do not.
bool valid_event_name(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '/' ||
              c == ':' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Members are read in a fixed order and the first bad one ends the parse, so the page hears of one
// error at a time. Without an options object the result is an untitled dialog for one file, with
// no filters.
std::expected<OpenDialogOptions, Json> parse_open_options(const Args& args) {
  QV_TRY(options, options_of(args));
  OpenDialogOptions out;
  QV_TRY(title, text_member(options, "title", args));
  QV_TRY(default_path, text_member(options, "defaultPath", args));
  QV_TRY(multiple, flag_member(options, "multiple", args));
  QV_TRY(directory, flag_member(options, "directory", args));
  QV_TRY(filters, filters_member(options, args));
  return OpenDialogOptions{title, default_path, multiple, directory, std::move(filters)};
}

// Takes the same members as the open dialog apart from "multiple" and "directory", which are
// ignored if sent.
std::expected<SaveDialogOptions, Json> parse_save_options(const Args& args) {
  QV_TRY(options, options_of(args));
  QV_TRY(title, text_member(options, "title", args));
  QV_TRY(default_path, text_member(options, "defaultPath", args));
  QV_TRY(filters, filters_member(options, args));
  return SaveDialogOptions{title, default_path, std::move(filters)};
}

void answer_plugin_call(PluginHost& host, const PermissionTable& table, PluginCall&& call) {
  // Every path below answers exactly once; a throwing library call still gets its answer.
  auto answered = std::make_shared<bool>(false);
  Reply reply = [answered, reply = std::move(call.reply)](Answer answer) {
    // The flag is set before the reply runs, so an answer made from within it, or after it throws,
    // is dropped instead of reaching the page twice.
    if (*answered) return;
    *answered = true;
    reply(std::move(answer));
  };
  // Comes before any parsing or host call, so a refused call has no effect beyond its error
  // answer.
  if (auto allowed = check_plugin_call(table, call.key, call.window_label, call.origin); !allowed) {
    return reply(std::unexpected(Json(allowed.error())));
  }
  std::string_view key = call.key;
  std::size_t bar = key.find('|');
  if (!key.starts_with(kPrefix) || bar == std::string_view::npos) {
    return reply(std::unexpected(Json(not_allowed_text(key))));
  }
  // The prefix contains no '|', so the bar lies at or after its end and the subtraction cannot
  // wrap. For "plugin:window|set_title" the bar is at 13 and the prefix is 7 long, giving "window"
  // and "set_title". Both are views into call.key, which stays intact because only the reply was
  // moved out of `call`.
  std::string_view plugin = key.substr(kPrefix.size(), bar - kPrefix.size());
  std::string_view command = key.substr(bar + 1);
  Args args(call.key, call.payload);
  try {
    // The try block covers what is thrown before answer_checked returns. If an answer had already
    // been sent by then, the one from the catch block is discarded by the flag.
    answer_checked(host, plugin, command, call, args, reply);
  } catch (const std::exception& failure) {
    reply(std::unexpected(Json("command " + call.key + " failed: " + failure.what())));
  }
}

}  // namespace qv::shell
