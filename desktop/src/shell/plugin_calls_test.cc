/*
 * Checks how answer_plugin_call turns a page's plugin command into a permission decision, a host
 * action and one answer. A test hands a command key, arguments, window label and page origin to
 * Fixture::call, which runs it against a FakeHost and returns the answer. What the host was asked
 * to do is then read from its log, its titles and its saved dialog options, while the outcome of
 * dialogs and notifications is set beforehand through its fields. Each test gets a fresh fixture,
 * so the log holds that test's calls alone.
 */
#include "shell/plugin_calls.h"

#include <gtest/gtest.h>

#include <map>

namespace qv::shell {
namespace {

// Replies run inside the call that asks for them, so no event loop is needed. Titles go only into
// their map and not into the log, so a test that expects no effect has to look at both.
class FakeHost : public PluginHost {
 public:
  std::string app_name() const override { return "Quorvane"; }
  std::string app_version() const override { return "0.1.29"; }
  std::string app_identifier() const override { return "com.quorvane.desktop"; }
  std::string window_title(std::string_view label) const override {
    auto it = titles.find(std::string(label));
    return it == titles.end() ? "" : it->second;
  }
  void set_window_title(std::string_view label, const std::string& title) override { titles[std::string(label)] = title; }
  void close_window(std::string_view label) override { record("close", label); }
  void destroy_window(std::string_view label) override { record("destroy", label); }
  void hide_window(std::string_view label) override { record("hide", label); }
  void show_window(std::string_view label) override { record("show", label); }
  void focus_window(std::string_view label) override { record("set_focus", label); }
  void unminimize_window(std::string_view label) override { record("unminimize", label); }
  void toggle_maximize_window(std::string_view label) override { record("toggle_maximize", label); }
  void start_dragging_window(std::string_view label) override { record("start_dragging", label); }
  void request_user_attention(std::string_view label, bool wanted) override {
    record(wanted ? "attention" : "no-attention", label);
  }
  // No theme, meaning the desktop's own, is logged as "theme system"; the "*" marks an effect that
  // belongs to no single window.
  void set_theme(std::optional<std::string> theme) override { record("theme " + theme.value_or("system"), "*"); }
  void listen(std::string_view label, const std::string& event, long long id) override {
    record("listen " + event + " " + std::to_string(id), label);
  }
  void unlisten(std::string_view label, const std::string& event, long long id) override {
    record("unlisten " + event + " " + std::to_string(id), label);
  }
  void emit_to_all(const std::string& event, const Json& payload) override { record("emit " + event + " " + payload.dump(), "*"); }
  void emit_to_window(const std::string& target, const std::string& event, const Json& payload) override {
    record("emit " + event + " " + payload.dump(), target);
  }
  // The trailing slash on "/tmp/" lets PathCalls check that adding "x" gives "/tmp/x" with a
  // single slash. Other names have no folder, which must come back to the page as an error.
  std::optional<std::string> base_directory(std::string_view name) const override {
    if (name == "temp") return "/tmp/";
    return std::nullopt;
  }
  std::string current_directory() const override { return "/work"; }
  void open_dialog(std::string_view label, const OpenDialogOptions& options, PathsReply reply) override {
    record("open", label);
    last_open = options;
    reply(chosen);
  }
  void save_dialog(std::string_view label, const SaveDialogOptions& options, PathsReply reply) override {
    record("save", label);
    last_save = options;
    reply(chosen);
  }
  void message_dialog(std::string_view label, const MessageOptions& options, std::function<void()> done) override {
    record("message " + options.title + ": " + options.message, label);
    done();
  }
  void notification_service_present(std::function<void(bool)> reply) override { reply(service_present); }
  void notify(const std::string& title, const std::string& body,
              std::function<void(std::optional<std::string>)> done) override {
    record("notify " + title + " / " + body, "*");
    done(service_present ? std::nullopt : std::optional<std::string>("No notification service is running."));
  }
  void restart() override { record("restart", "*"); }

  void record(const std::string& what, std::string_view label) { log.push_back(what + " @" + std::string(label)); }

  std::map<std::string, std::string> titles;
  std::vector<std::string> log;
  // The paths picked in either dialog; nullopt stands for a cancelled one.
  std::optional<std::vector<std::string>> chosen;
  OpenDialogOptions last_open;
  SaveDialogOptions last_save;
  bool service_present = true;
};

struct Fixture : ::testing::Test {
  // The reply captures locals by reference, so it must run before answer_plugin_call returns,
  // which holds because FakeHost replies at once. Counting replies catches a call answered twice,
  // which the optional alone would hide by keeping the last answer. With no reply the count check
  // fails and the caller still gets an error value.
  Answer call(const std::string& key, Json args = Json::object(), const std::string& label = "case-m1",
              PageOrigin origin = PageOrigin::local) {
    std::optional<Answer> answer;
    int replies = 0;
    answer_plugin_call(host, resolved_permissions(),
                       PluginCall{key, std::move(args), label, origin, [&](Answer a) {
                                    ++replies;
                                    answer = std::move(a);
                                  }});
    EXPECT_EQ(replies, 1) << key;
    return answer.value_or(std::unexpected(Json("no answer")));
  }
  FakeHost host;
};

// Permission hangs on the pair of command and label: set_title is refused here for "other" yet
// works for "case-m1" in the next test, and restart is refused for "automation-1" but granted to
// "case-m1" in the last one.
TEST_F(Fixture, RefusedCallsNeverReachTheHost) {
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"plugin:process|exit", "main"},         {"plugin:window|maximize", "case-m1"},
      {"plugin:window|set_size", "prefs"},     {"plugin:dialog|confirm", "main"},
      {"plugin:window|set_title", "other"},    {"plugin:event|listen", "automation-1"},
      {"plugin:process|restart", "automation-1"},
  };
  for (const auto& [key, label] : refused) {
    // The arguments supply a value, an event and an id, and the exact error text shows that the
    // refusal came from the permission check, not from parsing.
    Answer answer = call(key, {{"value", "x"}, {"event", "menu"}, {"id", 1}}, label);
    ASSERT_FALSE(answer) << key;
    EXPECT_EQ(answer.error(), "Command " + key + " not allowed by ACL");
  }
  Answer remote = call("plugin:window|set_title", {{"value", "x"}}, "main", PageOrigin::remote);
  EXPECT_FALSE(remote);
  // Titles bypass the log, so an empty log alone would miss a set_title that got through.
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(host.titles.empty());
}

TEST_F(Fixture, WindowCallsActOnTheCallingWindow) {
  // Setting a title answers null; reading it back shows that both calls reached the same window
  // and that the non-ASCII text survived.
  EXPECT_EQ(call("plugin:window|set_title", {{"value", "Müller v Stone"}}), Answer(Json(nullptr)));
  EXPECT_EQ(call("plugin:window|title"), Answer(Json("Müller v Stone")));
  for (const char* command : {"close", "destroy", "hide", "show", "set_focus", "unminimize", "toggle_maximize",
                              "start_dragging"}) {
    EXPECT_TRUE(call(std::string("plugin:window|") + command)) << command;
  }
  EXPECT_TRUE(call("plugin:window|request_user_attention", {{"value", 2}}));
  EXPECT_TRUE(call("plugin:window|request_user_attention", {{"value", nullptr}}));
  // A badge count is checked for its type but leaves no log entry: a number or nothing is
  // accepted, a string is not.
  EXPECT_TRUE(call("plugin:window|set_badge_count", {{"value", 6}}));
  EXPECT_TRUE(call("plugin:window|set_badge_count"));
  EXPECT_FALSE(call("plugin:window|set_badge_count", {{"value", "six"}}));
  // The whole log is compared, so an extra or reordered host call fails too. Eight commands and
  // two attention requests give ten entries; the title and badge calls add none.
  EXPECT_EQ(host.log, (std::vector<std::string>{"close @case-m1", "destroy @case-m1", "hide @case-m1", "show @case-m1",
                                                "set_focus @case-m1", "unminimize @case-m1",
                                                "toggle_maximize @case-m1", "start_dragging @case-m1",
                                                "attention @case-m1", "no-attention @case-m1"}));
  // The error names the missing argument. ASSERT_FALSE has to come first, since error() is
  // undefined on an answer that holds a value.
  Answer missing = call("plugin:window|set_title");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().get<std::string>().find("`value`"), std::string::npos);
}

TEST_F(Fixture, EveryWindowSetsTheThemeOfTheNativeParts) {
  // Repeats are not filtered at this level: five windows asking for "dark" give five log entries.
  for (const char* label : {"main", "case-m1", "item-m1-d4", "newcase", "prefs"}) {
    EXPECT_EQ(call("plugin:window|set_theme", {{"value", "dark"}}, label), Answer(Json(nullptr))) << label;
  }
  EXPECT_TRUE(call("plugin:window|set_theme", {{"value", "light"}}));
  EXPECT_TRUE(call("plugin:window|set_theme", {{"value", nullptr}}));
  EXPECT_TRUE(call("plugin:window|set_theme"));
  // Names are matched exactly, so "Dark" fails, and "system" is only the fake's log word: the
  // desktop's theme is asked for with null or no value.
  for (const Json& wrong : {Json("Dark"), Json("system"), Json(1), Json::object()}) {
    EXPECT_FALSE(call("plugin:window|set_theme", {{"value", wrong}})) << wrong;
  }
  Answer refused = call("plugin:window|set_theme", {{"value", "dark"}}, "automation-1");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "Command plugin:window|set_theme not allowed by ACL");
  EXPECT_EQ(host.log, (std::vector<std::string>{"theme dark @*", "theme dark @*", "theme dark @*", "theme dark @*",
                                                "theme dark @*", "theme light @*", "theme system @*",
                                                "theme system @*"}));
}

TEST_F(Fixture, EventsAndAppInformation) {
  EXPECT_TRUE(call("plugin:event|listen", {{"event", "window-close-requested"}, {"id", 3}}));
  EXPECT_TRUE(call("plugin:event|unlisten", {{"event", "window-close-requested"}, {"id", 3}}));
  EXPECT_TRUE(call("plugin:event|emit", {{"event", "matters-changed"}, {"payload", {{"id", "m1"}}}}));
  // The target may be a bare label or an object with a label, and a payload left out is delivered
  // as null.
  EXPECT_TRUE(call("plugin:event|emit_to", {{"target", "main"}, {"event", "x"}}));
  EXPECT_TRUE(call("plugin:event|emit_to", {{"target", {{"kind", "WebviewWindow"}, {"label", "prefs"}}}, {"event", "y"}}));
  EXPECT_FALSE(call("plugin:event|emit", {{"event", "bad name!"}}));
  EXPECT_FALSE(call("plugin:event|listen", {{"event", "menu"}}));  // no id
  EXPECT_EQ(host.log, (std::vector<std::string>{"listen window-close-requested 3 @case-m1",
                                                "unlisten window-close-requested 3 @case-m1",
                                                "emit matters-changed {\"id\":\"m1\"} @*", "emit x null @main",
                                                "emit y null @prefs"}));
  EXPECT_EQ(call("plugin:app|version"), Answer(Json("0.1.29")));
  EXPECT_EQ(call("plugin:app|name"), Answer(Json("Quorvane")));
}

TEST_F(Fixture, PathCalls) {
  // The parts join to "/tmp/quorvane-1/../x/a.pdf", and the ".." then removes "quorvane-1".
  EXPECT_EQ(call("plugin:path|join", {{"paths", {"/tmp", "quorvane-1", "../x", "a.pdf"}}}), Answer(Json("/tmp/x/a.pdf")));
  EXPECT_EQ(call("plugin:path|resolve", {{"paths", {"a", "b"}}}), Answer(Json("/work/a/b")));
  EXPECT_EQ(call("plugin:path|basename", {{"path", "/a/b.pdf"}, {"ext", ".pdf"}}), Answer(Json("b")));
  EXPECT_EQ(call("plugin:path|dirname", {{"path", "/a/b.pdf"}}), Answer(Json("/a")));
  EXPECT_EQ(call("plugin:path|extname", {{"path", "/a/b.pdf"}}), Answer(Json(".pdf")));
  EXPECT_EQ(call("plugin:path|is_absolute", {{"path", "a"}}), Answer(Json(false)));
  EXPECT_EQ(call("plugin:path|normalize", {{"path", "/a/./b/.."}}), Answer(Json("/a")));
  EXPECT_EQ(call("plugin:path|resolve_directory", {{"directory", "temp"}, {"path", "x"}}), Answer(Json("/tmp/x")));
  // The host has no folder called "nowhere"; in the next call, one number among the paths makes
  // the whole list invalid.
  EXPECT_FALSE(call("plugin:path|resolve_directory", {{"directory", "nowhere"}}));
  EXPECT_FALSE(call("plugin:path|join", {{"paths", {"a", 1}}}));
}

TEST_F(Fixture, DialogsShapeTheirAnswers) {
  host.chosen = std::vector<std::string>{"/home/u/a.pdf", "/home/u/b.pdf"};
  Json open_options = {{"multiple", true},
                       {"filters", {{{"name", "Pleading"}, {"extensions", {"pdf", ".docx"}}}}},
                       {"defaultPath", "/home/u"}};
  // With multiple set, both chosen paths come back as an array. The filter's ".docx" reaches the
  // host as "docx", while "pdf" is unchanged.
  EXPECT_EQ(call("plugin:dialog|open", {{"options", open_options}}), Answer(Json({"/home/u/a.pdf", "/home/u/b.pdf"})));
  EXPECT_TRUE(host.last_open.multiple);
  EXPECT_FALSE(host.last_open.directory);
  EXPECT_EQ(host.last_open.filters, (std::vector<FileFilter>{{"Pleading", {"pdf", "docx"}}}));
  EXPECT_EQ(host.last_open.default_path, "/home/u");

  // Without multiple the answer is one bare string, the first path, though the fake still returns
  // two.
  EXPECT_EQ(call("plugin:dialog|open", {{"options", {{"directory", true}}}}), Answer(Json("/home/u/a.pdf")));
  EXPECT_TRUE(host.last_open.directory);
  EXPECT_EQ(call("plugin:dialog|save", {{"options", {{"defaultPath", "brief.txt"}}}}), Answer(Json("/home/u/a.pdf")));
  EXPECT_EQ(host.last_save.default_path, "brief.txt");

  host.chosen.reset();  // cancelled
  // Cancelling gives null even with multiple set, not an empty array.
  EXPECT_EQ(call("plugin:dialog|open", {{"options", {{"multiple", true}}}}), Answer(Json(nullptr)));
  EXPECT_EQ(call("plugin:dialog|save"), Answer(Json(nullptr)));
  // Options of the wrong shape are errors: a string where a boolean belongs, a filter with no
  // extensions.
  EXPECT_FALSE(call("plugin:dialog|open", {{"options", {{"multiple", "yes"}}}}));
  EXPECT_FALSE(call("plugin:dialog|save", {{"options", {{"filters", {{{"name", "x"}}}}}}}));

  EXPECT_EQ(call("plugin:dialog|message", {{"message", "Saved."}}), Answer(Json(nullptr)));
  // No title was given, so the application's name is used.
  EXPECT_EQ(host.log.back(), "message Quorvane: Saved. @case-m1");
}

// Permission is derived from whether a notification service is present, so flipping one flag
// changes "granted" to "denied" and makes notify fail.
TEST_F(Fixture, NotificationsFollowTheService) {
  EXPECT_EQ(call("plugin:notification|is_permission_granted"), Answer(Json(true)));
  EXPECT_EQ(call("plugin:notification|request_permission"), Answer(Json("granted")));
  EXPECT_EQ(call("plugin:notification|notify", {{"options", {{"title", "Uploads finished"}, {"body", "2 files"}}}}),
            Answer(Json(nullptr)));
  host.service_present = false;
  EXPECT_EQ(call("plugin:notification|is_permission_granted"), Answer(Json(false)));
  EXPECT_EQ(call("plugin:notification|request_permission"), Answer(Json("denied")));
  EXPECT_FALSE(call("plugin:notification|notify", {{"options", {{"title", "t"}}}}));
  EXPECT_FALSE(call("plugin:notification|notify"));
}

TEST_F(Fixture, GrantedButNotProvidedAndTheUpdater) {
  // This command passes the permission check but has nothing behind it, so its error differs from
  // the ACL text.
  Answer tray = call("plugin:tray|new");
  ASSERT_FALSE(tray);
  EXPECT_EQ(tray.error(), "plugin:tray|new is not available in this program.");
  Answer check = call("plugin:updater|check");
  ASSERT_FALSE(check);
  EXPECT_EQ(check.error(), "The updater is not available in this build.");
  EXPECT_FALSE(call("plugin:updater|download_and_install", {{"rid", 1}}));
  // The updater is still behind the table.
  EXPECT_EQ(call("plugin:updater|check", Json::object(), "automation-1").error(),
            "Command plugin:updater|check not allowed by ACL");
  EXPECT_TRUE(call("plugin:process|restart"));
  EXPECT_EQ(host.log.back(), "restart @*");
}

}  // namespace
}  // namespace qv::shell
