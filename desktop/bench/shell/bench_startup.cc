// Cold start: from spawning the program to its cases window painted, against a bare WebKitGTK
// window showing a page of the same size. Both are timed the same way, from outside: the
// window's area is read from the X server until something other than the blank background
// appears.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/shell/bench_support.h"
#include "tests/e2e/child_process.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using qv::e2e::ChildProcess;

// True once the centred 880 x 600 area shows a pixel that is neither the black root window nor
// a blank white page.
bool painted(Display* display) {
  int screen = DefaultScreen(display);
  int width = DisplayWidth(display, screen);
  int height = DisplayHeight(display, screen);
  int x = (width - 880) / 2;
  int y = (height - 600) / 2;
  XImage* image = XGetImage(display, RootWindow(display, screen), x, y, 880, 600, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool found = false;
  for (int row = 0; row < 600 && !found; row += 2) {
    for (int col = 0; col < 880; col += 2) {
      unsigned long pixel = XGetPixel(image, col, row) & 0xFFFFFF;
      if (pixel != 0 && pixel != 0xFFFFFF) {
        found = true;
        break;
      }
    }
  }
  XDestroyImage(image);
  return found;
}

double time_to_paint(Display* display, const std::vector<std::string>& argv,
                     const std::map<std::string, std::string>& env) {
  XSync(display, False);
  auto start = Clock::now();
  ChildProcess child = ChildProcess::start(argv, env);
  while (Clock::now() - start < std::chrono::seconds(20)) {
    if (painted(display)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  child.stop();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return ms;
}

}  // namespace

int main() {
  auto owned = qv::bench::Environment::start();
  qv::bench::Environment& environment = *owned;
  Display* display = XOpenDisplay(environment.display.c_str());
  if (display == nullptr) {
    std::fprintf(stderr, "bench_startup: no display\n");
    return 0;
  }
  // The reference page: visible text, padded to the bytes our cases window loads.
  std::size_t page_bytes = qv::bench::served_page_bytes();
  fs::path page = environment.root / "reference.html";
  {
    std::ofstream out(page);
    std::string head = "<!doctype html><html><body style='margin:0;display:grid;place-items:center;height:100vh'>"
                       "<h1 style='font:600 48px sans-serif;color:#1d2330'>Quorvane</h1><!--";
    std::string tail = "--></body></html>";
    out << head << std::string(page_bytes > head.size() + tail.size() ? page_bytes - head.size() - tail.size() : 0, 'x')
        << tail;
  }
  std::vector<double> ours, bare;
  constexpr int kRuns = 8;
  for (int i = 0; i < kRuns; ++i) {
    bare.push_back(time_to_paint(display, {QV_BARE_WEBVIEW, "page", page.string()}, environment.env));
    ours.push_back(time_to_paint(display, {QV_PROGRAM_PATH}, environment.env));
  }
  XCloseDisplay(display);
  double ours_median = qv::bench::percentile(ours, 0.5);
  double bare_median = qv::bench::percentile(bare, 0.5);
  std::printf("startup: cases window painted  median %.0f ms (min %.0f)\n", ours_median,
              *std::min_element(ours.begin(), ours.end()));
  std::printf("startup: bare WebKitGTK window median %.0f ms (min %.0f), page of %zu bytes\n", bare_median,
              *std::min_element(bare.begin(), bare.end()), page_bytes);
  std::printf("startup: ratio %.2fx (target 1.0x or less)\n", ours_median / bare_median);
  return 0;
}
