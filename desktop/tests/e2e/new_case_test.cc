// The new-case wizard against the local service: "New Case" in the cases window opens it, a
// pleading dragged from the desktop is read for its caption through the program's multipart
// post, and reading it makes one case, uploads the file into it in chunks, streams the reading
// and shows the case, which then opens in its own window. A refused reading still opens the one
// case made.
#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "tests/e2e/drag_source.h"
#include "tests/e2e/new_case_routes.h"
#include "tests/e2e/read_in_routes.h"
#include "tests/e2e/service_session.h"

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A one-page PDF whose text is the complaint's heading, carrying `padding` bytes of an image
// stream so that its upload takes several chunks. The cross-reference table holds each object's
// true offset, so PDF readers take it as it is.
std::string pleading_pdf(std::size_t padding) {
  std::string noise(padding, '\0');
  std::mt19937 random(11);
  for (char& c : noise) c = static_cast<char>(random());
  const std::string content = "BT /F1 18 Tf 72 720 Td (VERIFIED COMPLAINT) Tj ET";
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> "
      "/XObject << /Im1 6 0 R >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Type /XObject /Subtype /Image /Width 1 /Height " + std::to_string(padding / 3) +
          " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Length " + std::to_string(padding) + " >>\nstream\n" + noise +
          "\nendstream",
  };
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    std::string digits = std::to_string(offset);
    pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

class NewCaseTest : public ServiceSessionTest {
 protected:
  void SetUp() override {
    ServiceSessionTest::SetUp();
    if (HasFatalFailure()) return;
    routes.emplace(service);
    pdf = pleading_pdf(9 * 1024 * 1024 + 4321);
    file = program->home() / "Documents" / "Complaint.pdf";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << pdf;
  }

  // Drags `path` from a file manager's window onto the middle of the current window and lets go
  // there, waiting at each step for what the last one set off (see case_files_test.cc).
  void drop_onto_window(const fs::path& path) {
    Json rect = program->command("GET", "/window/rect");
    ASSERT_TRUE(rect.is_object()) << rect;
    int left = rect["x"], top = rect["y"], width = rect["width"], height = rect["height"];
    ASSERT_GT(width, 4 * kDragSourceSize) << rect;
    ASSERT_GT(height, 4 * kDragSourceSize) << rect;
    int source_x = left + 20;
    int source_y = top + height - 20 - kDragSourceSize;
    fs::path status = program->temp() / "drag-source";
    ChildProcess source = ChildProcess::start(
        {QV_DRAG_SOURCE_PATH, std::to_string(source_x), std::to_string(source_y), status.string(), path.string()},
        {{"DISPLAY", program->display()}, {"GDK_BACKEND", "x11"}, {"NO_AT_BRIDGE", "1"}});
    auto reported = [&](const std::string& line) {
      return until([&] { return read_file(status).find(line + "\n") != std::string::npos; });
    };
    ASSERT_TRUE(reported("ready")) << "the file manager's window did not show";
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
    ASSERT_TRUE(program->eventually("return document.querySelector('.nc-drop.over') !== null;"))
        << "the drop zone showed no sign of the file over the window";
    int seen = program->execute("return window.__dragOver;").get<int>();
    ASSERT_TRUE(pointer(at(to_x, to_y)));
    ASSERT_TRUE(program->eventually("return window.__dragOver > arguments[0];", Json::array({seen})));
    ASSERT_TRUE(pointer(" mouseup 1"));
    // The file manager hands the file over only while it runs: it stays until the drop is taken.
    ASSERT_TRUE(program->eventually("return document.querySelector('.nc-file-name')?.textContent === arguments[0];",
                                    Json::array({path.filename().string()})))
        << "the drop was not taken: " << program->execute("return document.body.innerText;");
  }

  bool heading_is(const std::string& text, std::chrono::milliseconds limit = 10s) {
    return program->eventually("return document.querySelector('.nc-step h1')?.textContent === arguments[0];",
                               Json::array({text}), limit);
  }

  std::string foot_button(const std::string& label) {
    return program->find("//footer[contains(@class,'nc-foot')]//button[normalize-space()=" + Json(label).dump() + "]");
  }

  // From the cases window to the wizard's side step with the dropped pleading's caption read.
  void read_the_pleading() {
    main = program->current_handle();
    program->click(program->find("//button[normalize-space()='New Case']"));
    auto handle = program->wait_for_window("view=newcase");
    ASSERT_TRUE(handle.has_value()) << "no new-case window";
    wizard = *handle;
    program->switch_to(wizard);
    program->wait_for_page();
    ASSERT_TRUE(heading_is("Open a Case from a Pleading")) << program->execute("return document.body.innerText;");
    EXPECT_EQ(program->invoke("plugin:window|title")["value"], "New Case");

    ASSERT_NO_FATAL_FAILURE(drop_onto_window(file));
    ASSERT_TRUE(program->eventually(
        "return [...document.querySelectorAll('.form-field')].some((f) => f.textContent.startsWith('Case Name') &&"
        " f.querySelector('input')?.value === arguments[0]);",
        Json::array({NewCaseRoutes::kNew.name})))
        << program->execute("return document.body.innerText;");
    EXPECT_EQ(program->execute("return [...document.querySelectorAll('.nc-chip')].map((c) => c.textContent);"),
              Json::array({"Verified Complaint", "5 paragraphs", "2 counts"}));
    EXPECT_EQ(program->execute("return document.querySelector('.nc-file-name').textContent;"), "Complaint.pdf");
    auto captions = routes->captions();
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].filename, "Complaint.pdf");
    EXPECT_EQ(captions[0].content_type, "application/pdf");
    EXPECT_TRUE(captions[0].content == pdf) << "the caption read got " << captions[0].content.size() << " bytes";

    program->click(foot_button("Continue"));
    ASSERT_TRUE(heading_is("Which Side Does the Firm Act For?"));
    program->click(program->find("//button[contains(@class,'nc-side')][strong[normalize-space()='Plaintiff']]"));
    program->double_click(foot_button("Read the Pleading"));
  }

  // "Open Case" opens the new case's window, and the wizard's closes.
  void open_the_case() {
    program->click_closing_window(foot_button("Open Case"));
    // The wizard's window is about to go; the search for the case's window starts elsewhere.
    program->switch_to(main);
    auto handle = program->wait_for_window("view=case&matter=" + NewCaseRoutes::kNew.id);
    ASSERT_TRUE(handle.has_value()) << "the new case's window did not open";
    ASSERT_TRUE(until([&] {
      auto handles = program->window_handles();
      return std::find(handles.begin(), handles.end(), wizard) == handles.end();
    })) << "the wizard stayed open";
    program->switch_to(*handle);
    program->wait_for_page();
    EXPECT_TRUE(program->eventually("return !!document.querySelector('[role=tablist] [role=tab]');"))
        << program->execute("return document.body.innerText;");
    EXPECT_EQ(routes->creates().size(), 1u);
  }

  std::optional<NewCaseRoutes> routes;
  std::string pdf;
  fs::path file;
  std::string main;
  std::string wizard;
};

TEST_F(NewCaseTest, ADroppedPleadingIsReadIntoOneNewCaseThatOpensAndIsListed) {
  route_read(service, NewCaseRoutes::kNew.id, NewCaseRoutes::kEvidenceId,
             {.pieces = reading_pieces(NewCaseRoutes::kIngestionId), .pause = 80ms});
  sign_in();
  ASSERT_NO_FATAL_FAILURE(read_the_pleading());

  ASSERT_TRUE(heading_is("Your Case", 90s)) << program->execute("return document.body.innerText;");
  EXPECT_EQ(program->execute("return [...document.querySelectorAll('.nc-figure')].map((f) => f.innerText.trim());"),
            Json::array({"2\nClaims", "3\nElements", "2\nPeople and Companies", "1\nDates", "1\nAllegations",
                         "$412,000\nSought · ¶5"}));
  EXPECT_EQ(program->execute("return document.querySelectorAll('.nc-claim').length;"), 2);
  EXPECT_EQ(program->execute("return [...document.querySelectorAll('.nc-finding strong')].map((f) => f.textContent);"),
            Json::array({"Unpleaded element"}));

  // One case, made from the caption with the side chosen, despite the double press.
  auto creates = routes->creates();
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0], Json({{"from", "pleading"},
                              {"name", "Abara v. Lund"},
                              {"plaintiffs", "Abara Ltd"},
                              {"defendants", "Lund GmbH"},
                              {"side", "PLAINTIFF"},
                              {"court", "D. Calder"},
                              {"caseNumber", "1:24-cv-00417"},
                              {"judge", "Hon. R. Ode"},
                              {"juryDemand", true}}));
  // The pleading went into the new case in chunks, whole, and its reading applied it there.
  EXPECT_TRUE(routes->uploaded() == pdf) << routes->uploaded().size() << " bytes of " << pdf.size();
  EXPECT_GE(routes->chunks(), 3);
  EXPECT_EQ(routes->completes(), 1);
  std::vector<std::string> reads;
  for (const auto& request : service.http().requests()) {
    if (request.path == read_path(NewCaseRoutes::kNew.id, NewCaseRoutes::kEvidenceId)) reads.push_back(request.target);
  }
  EXPECT_EQ(reads, std::vector<std::string>{read_path(NewCaseRoutes::kNew.id, NewCaseRoutes::kEvidenceId)});

  ASSERT_NO_FATAL_FAILURE(open_the_case());
  // The cases window heard of the new case and lists it.
  program->switch_to(main);
  program->wait_for_page();
  EXPECT_TRUE(lists(NewCaseRoutes::kNew.name)) << program->execute("return document.body.innerText;");
}

TEST_F(NewCaseTest, ARefusedReadingShowsTheServicesMessageAndOpensTheOneCaseMade) {
  route_read(service, NewCaseRoutes::kNew.id, NewCaseRoutes::kEvidenceId,
             {.refuse_status = 403, .refuse_message = "Reading pleadings is paused for this firm."});
  sign_in();
  ASSERT_NO_FATAL_FAILURE(read_the_pleading());

  ASSERT_TRUE(program->eventually("return document.querySelector('.ri-error')?.textContent === arguments[0];",
                                  Json::array({"Reading pleadings is paused for this firm."}), 60s))
      << program->execute("return document.body.innerText;");
  EXPECT_EQ(routes->completes(), 1);
  EXPECT_EQ(program->execute("return document.querySelector('.notice') === null;"), true);
  ASSERT_NO_FATAL_FAILURE(open_the_case());
}

}  // namespace
}  // namespace qv::e2e
