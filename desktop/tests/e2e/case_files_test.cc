// Files dragged onto a case window from the desktop: kept in the case's folder on the firm drive
// and registered with the service, or uploaded to it in chunks with the progress on screen.

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "tests/e2e/drag_source.h"
#include "tests/e2e/service_session.h"

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class CaseFilesTest : public ServiceSessionTest {
 protected:
  // Drags `file` from a file manager's window onto the middle of the current window and lets go
  // there, with the pointer on the display as a user moves it.
  void drop_onto_window(const fs::path& file) {
    Json rect = program->command("GET", "/window/rect");
    ASSERT_TRUE(rect.is_object()) << rect;
    int left = rect["x"], top = rect["y"], width = rect["width"], height = rect["height"];
    // The file manager's window opens over the lower left corner of the window, well away from
    // its middle where the file is let go.
    ASSERT_GT(width, 4 * kDragSourceSize) << rect;
    ASSERT_GT(height, 4 * kDragSourceSize) << rect;
    int source_x = left + 20;
    int source_y = top + height - 20 - kDragSourceSize;
    fs::path status = program->temp() / ("drag-source-" + std::to_string(++drags_));
    ChildProcess source = ChildProcess::start(
        {QV_DRAG_SOURCE_PATH, std::to_string(source_x), std::to_string(source_y), status.string(), file.string()},
        {{"DISPLAY", program->display()}, {"GDK_BACKEND", "x11"}, {"NO_AT_BRIDGE", "1"}});
    auto reported = [&](const std::string& line) {
      return until([&] { return read_file(status).find(line + "\n") != std::string::npos; });
    };
    ASSERT_TRUE(reported("ready")) << "the file manager's window did not show";

    // Each step waits for what the last one set off: GTK starts a drag only once the pointer has
    // moved past its threshold with the button down, and the window takes the files only while
    // the drag is over it. The pointer's moves are xdotool's, not WebDriver's: the drag is the
    // display's, between two programs.
    int from_x = source_x + kDragSourceSize / 2, from_y = source_y + kDragSourceSize / 2;
    int to_x = left + width / 2, to_y = top + height / 2;
    auto pointer = [&](const std::string& steps) {
      std::string line = "DISPLAY=" + program->display() + " xdotool" + steps;
      return std::system(line.c_str()) == 0;
    };
    auto at = [](int x, int y) { return " mousemove " + std::to_string(x) + " " + std::to_string(y); };
    ASSERT_TRUE(pointer(at(from_x, from_y) + " mousedown 1" + at(from_x + 10, from_y - 5) + at(from_x + 20, from_y - 10)));
    ASSERT_TRUE(reported("dragging")) << "no drag began on the file manager's window";

    program->execute("window.__dragOver = 0;"
                     "window.__QUORVANE_INTERNALS__.listen('window-drag-over', () => window.__dragOver++);");
    ASSERT_TRUE(pointer(at(to_x + 20, to_y)));
    ASSERT_TRUE(program->eventually("return document.querySelector('.drop-overlay') !== null;"))
        << "the window showed no sign of the files over it";
    // The last move's own report, so the drop lands where the pointer now is.
    int seen = program->execute("return window.__dragOver;").get<int>();
    ASSERT_TRUE(pointer(at(to_x, to_y)));
    ASSERT_TRUE(program->eventually("return window.__dragOver > arguments[0];", Json::array({seen})));
    ASSERT_TRUE(pointer(" mouseup 1"));
    ASSERT_TRUE(program->eventually("return document.querySelector('form.sheet li')?.textContent === arguments[0];",
                                    Json::array({file.filename().string()})))
        << "the drop opened no sheet for " << file;
  }

  // Notes every value the status bar's progress bar takes from now on.
  void record_progress() {
    program->execute(
        "window.__progress = [];"
        "new MutationObserver(() => {"
        "  const bar = document.querySelector('[role=progressbar]');"
        "  const value = bar && Number(bar.getAttribute('aria-valuenow'));"
        "  if (bar && window.__progress.at(-1) !== value) window.__progress.push(value);"
        "}).observe(document.body, {subtree: true, childList: true, attributes: true});");
  }

  bool status_says(const std::string& text) {
    return program->eventually("return [...document.querySelectorAll('.status-btn')]"
                               ".some((button) => button.textContent.trim() === arguments[0]);",
                               Json::array({text}), 30s);
  }

  Json status_text() {
    return program->execute("return [...document.querySelectorAll('.status-btn')].map((b) => b.textContent);");
  }

  int drags_ = 0;
};

TEST_F(CaseFilesTest, ADroppedFileLandsInTheCaseFolderAndABigOneIsUploadedWithProgress) {
  sign_in();
  // The case's folder on this computer already holds an invoice of that name.
  const fs::path folder = program->home() / "Firm drive" / "Harlow";
  write_file(folder / "Evidence" / "Invoice 4471.pdf", "%PDF-1.4 the earlier invoice\n");
  program->execute("localStorage.setItem(arguments[0], arguments[1]);",
                   Json::array({"qv.drive." + DesktopService::kHarlow.id, folder.string()}));
  ASSERT_TRUE(open_case(DesktopService::kHarlow).has_value());

  const std::string invoice = "%PDF-1.4 the invoice the client sent\n%%EOF\n";
  const fs::path downloads = program->home() / "Downloads";
  write_file(downloads / "Invoice 4471.pdf", invoice);
  ASSERT_NO_FATAL_FAILURE(drop_onto_window(downloads / "Invoice 4471.pdf"));
  EXPECT_TRUE(program->eventually("return document.querySelector('form.sheet h2')?.textContent === arguments[0];",
                                  Json::array({"Add 1 file to evidence"})));
  program->type(program->find("//label[contains(., 'Custodian')]//input"), "Dana Harlow");
  program->click(program->find("//label[contains(., 'Firm drive')]/input"));
  program->click(program->find("//form//button[@type='submit']"));

  // The copy takes the next free name beside the earlier file, which stays as it was.
  ASSERT_TRUE(status_says("1 added")) << status_text();
  const fs::path copy = folder / "Evidence" / "Invoice 4471 (2).pdf";
  EXPECT_EQ(read_file(copy), invoice);
  EXPECT_EQ(read_file(folder / "Evidence" / "Invoice 4471.pdf"), "%PDF-1.4 the earlier invoice\n");
  EXPECT_EQ(read_file(downloads / "Invoice 4471.pdf"), invoice);
  auto registered = service.registered();
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0], Json({{"custodian", "Dana Harlow"},
                                 {"filename", "Invoice 4471 (2).pdf"},
                                 {"mimeType", "application/pdf"},
                                 {"relativePath", "Evidence/Invoice 4471 (2).pdf"},
                                 {"sha256", sha256_hex(invoice)},
                                 {"size", invoice.size()}}));

  // A file of 9 MiB goes to the service in chunks that it takes slowly; the status bar shows
  // how far it is until it is in.
  std::string video(9 * 1024 * 1024, '\0');
  std::mt19937 random(7);
  for (char& c : video) c = static_cast<char>(random());
  write_file(downloads / "Site survey.mp4", video);
  service.slow_chunks(400ms);
  ASSERT_NO_FATAL_FAILURE(drop_onto_window(downloads / "Site survey.mp4"));
  program->click(program->find("//label[contains(., 'Upload to Quorvane')]/input"));
  program->record_event_members("upload");
  record_progress();
  program->click(program->find("//form//button[@type='submit']"));

  // A new batch starts the list afresh, the finished item of the last one gone.
  until([&] { return service.uploads_completed() > 0; }, 30s);
  ASSERT_EQ(service.uploads_completed(), 1) << status_text();
  EXPECT_TRUE(status_says("1 added")) << status_text();
  EXPECT_EQ(service.uploaded_bytes(), video.size());
  EXPECT_EQ(program->event_members("upload"), (std::vector<std::vector<std::string>>{{"id", "stage", "sent", "total"}}));
  auto started = service.uploads_started();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].value("filename", ""), "Site survey.mp4");
  EXPECT_EQ(started[0].value("size", 0u), video.size());
  EXPECT_EQ(started[0].value("sha256", ""), sha256_hex(video));
  Json progress = program->execute("return window.__progress;");
  ASSERT_TRUE(progress.is_array()) << progress;
  bool partway = std::any_of(progress.begin(), progress.end(), [](const Json& v) { return v > 10 && v < 95; });
  EXPECT_TRUE(partway) << "progress seen: " << progress;
  EXPECT_EQ(service.registered().size(), 1u);  // an upload is not a registration
}

}  // namespace
}  // namespace qv::e2e
