// The permission check on the page's plugin calls, from a program window and from a window
// whose label no permission covers.
#include <chrono>
#include <thread>

#include "tests/e2e/harness.h"

namespace qv::e2e {
namespace {

std::string refusal(const std::string& key) { return "Command " + key + " not allowed by ACL"; }

class PermissionsTest : public ProgramTest {
 protected:
  // No session bus: the notification calls must still answer, at once.
  // The update endpoint is a loopback port where nothing listens.
  ProgramOptions options() override {
    return {.env = {{"DBUS_SESSION_BUS_ADDRESS", ""},
                    {"QV_UPDATE_ENDPOINT",
                     "http://127.0.0.1:" + std::to_string(free_loopback_port()) + "/desktop/latest.json"}}};
  }
};

TEST_F(PermissionsTest, ACaseWindowMayUseTheGrantedCallsAndNoOthers) {
  ASSERT_EQ(program->invoke("open_case", {{"matterId", "m1"}, {"title", "Stone v Hill"}})["ok"], true);
  auto case_window = program->wait_for_window("view=case&matter=m1");
  ASSERT_TRUE(case_window.has_value());
  program->switch_to(*case_window);
  program->wait_for_page();

  // The page owns its window's title: it titles the window for the tab it shows once it has
  // loaded. Wait for that, so the title set below is not overwritten by the page's first one.
  std::string page_title;
  Json native_title;
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
       std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
    page_title = program->execute("return document.title;");
    native_title = program->invoke("plugin:window|title")["value"];
    if (native_title == page_title && page_title.find(" \u2014 ") != std::string::npos) break;
  }
  // "<case> — <tab title>", with the case's name as the page has it.
  ASSERT_NE(page_title.find(" \u2014 "), std::string::npos) << page_title;
  EXPECT_EQ(program->invoke("plugin:window|title")["value"], page_title);
  EXPECT_EQ(program->invoke("plugin:window|set_title", {{"value", "Stone v Hill (2)"}})["ok"], true);
  EXPECT_EQ(program->invoke("plugin:window|title")["value"], "Stone v Hill (2)");
  EXPECT_EQ(program->invoke("plugin:window|toggle_maximize")["ok"], true);
  EXPECT_EQ(program->invoke("plugin:window|set_badge_count", {{"value", 3}})["ok"], true);
  EXPECT_EQ(program->invoke("plugin:window|request_user_attention", {{"value", 2}})["ok"], true);
  EXPECT_EQ(program->invoke("plugin:app|version")["value"], "0.1.29");
  EXPECT_EQ(program->invoke("plugin:app|name")["value"], "Quorvane");
  EXPECT_EQ(program->invoke("plugin:path|join", {{"paths", {"/cases", "m1", "..", "m2", "brief.docx"}}})["value"],
            "/cases/m2/brief.docx");
  EXPECT_EQ(program->invoke("plugin:path|basename", {{"path", "/a/brief.docx"}})["value"], "brief.docx");
  EXPECT_EQ(program->invoke("plugin:event|emit", {{"event", "matters-changed"}, {"payload", nullptr}})["ok"], true);

  // Without a notification service the answers say so, and nothing waits.
  EXPECT_EQ(program->invoke("plugin:notification|is_permission_granted")["value"], false);
  EXPECT_EQ(program->invoke("plugin:notification|request_permission")["value"], "denied");
  EXPECT_EQ(program->invoke("plugin:notification|notify", {{"options", {{"title", "t"}, {"body", "b"}}}})["ok"], false);

  Json update = program->invoke("plugin:updater|check");
  EXPECT_EQ(update["ok"], false);
  EXPECT_NE(update["value"].get<std::string>().find("127.0.0.1"), std::string::npos) << update;
  EXPECT_EQ(program->invoke("plugin:updater|download_and_install", {{"rid", 1}})["value"],
            "That update is no longer available.");
  Json tray = program->invoke("plugin:tray|new");
  EXPECT_EQ(tray, (Json{{"ok", false}, {"value", "plugin:tray|new is not available in this program."}}));

  for (const std::string key : {"plugin:process|exit", "plugin:window|maximize", "plugin:window|set_size",
                                "plugin:dialog|confirm", "plugin:dialog|ask", "plugin:window|set_position",
                                "plugin:nothing|at_all"}) {
    Json refused = program->invoke(key, {{"width", 10}, {"height", 10}, {"message", "m"}});
    EXPECT_EQ(refused, (Json{{"ok", false}, {"value", refusal(key)}})) << key;
  }
  // No refused call touched the title: it is the one set above, or the page's own again when
  // the page re-titled its window after "matters-changed".
  Json title = program->invoke("plugin:window|title")["value"];
  EXPECT_TRUE(title == "Stone v Hill (2)" || title == page_title) << title;
  EXPECT_EQ(program->window_handles().size(), 2u);
}

TEST_F(PermissionsTest, AWindowNoPatternCoversIsRefusedEveryPluginCallButKeepsTheCommands) {
  // The driver's own new window carries a label that the program never gives a window.
  Json made = program->command("POST", "/window/new", {{"type", "window"}});
  ASSERT_TRUE(made.is_object() && made.contains("handle")) << made;
  program->switch_to(made["handle"].get<std::string>());
  program->wait_for_page();
  std::string label = program->execute("return window.__QUORVANE_INTERNALS__.metadata.windowLabel;");
  ASSERT_TRUE(label.starts_with("automation-")) << label;

  for (const std::string key : {"plugin:window|title", "plugin:window|set_title", "plugin:window|close",
                                "plugin:event|listen", "plugin:event|emit", "plugin:app|version",
                                "plugin:path|join", "plugin:dialog|open", "plugin:notification|notify",
                                "plugin:process|restart", "plugin:updater|check", "plugin:process|exit"}) {
    Json refused = program->invoke(key, {{"value", "x"}, {"event", "menu"}, {"id", 1}, {"paths", {"a"}}});
    EXPECT_EQ(refused, (Json{{"ok", false}, {"value", refusal(key)}})) << key;
  }
  // The program's own commands are not in the table: they still answer this window.
  EXPECT_EQ(program->invoke("show_cases"), (Json{{"ok", true}, {"value", nullptr}}));
  Json drive = program->invoke("drive_allow", {{"root", (program->temp() / "nowhere").string()}});
  EXPECT_EQ(drive["ok"], false);
  EXPECT_TRUE(drive["value"].is_object()) << drive;
  EXPECT_EQ(program->invoke("open_new_case")["ok"], true);
  EXPECT_TRUE(program->wait_for_window("index.html?view=newcase").has_value());
}

}  // namespace
}  // namespace qv::e2e
