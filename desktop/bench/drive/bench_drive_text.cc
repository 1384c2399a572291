// drive_text of a 300-page PDF, helper process included, against pdftotext on the same file.
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>

#include "bench_timing.h"
#include "drive/regular_file.h"
#include "drive/test_documents.h"
#include "drive/text_extraction.h"

int main() {
  using namespace qv;
  bench::ScratchFolder scratch;
  std::filesystem::path pdf = scratch.path() / "three-hundred-pages.pdf";
  std::vector<std::vector<std::string>> pages(300);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    for (int line = 0; line < 48; ++line) {
      pages[page].push_back("Page " + std::to_string(page + 1) + ", line " + std::to_string(line + 1) +
                            ": the witness stated that the lease was signed on the third of March.");
    }
  }
  testing::write_pdf(pdf, pages);
  ExtractorLimits limits{.helper = QV_EXTRACT_HELPER};

  std::size_t answered = 0;
  double ours = bench::best_seconds(3, [&] { answered = extract_text(pdf, limits).value_or("").size(); });
  long our_peak_kib = bench::children_peak_kib();

  // The whole text, as pdftotext produces it, through the same helper.
  std::size_t whole = 0;
  double ours_whole = bench::best_seconds(3, [&] {
    auto fd = open_regular_file(pdf);
    if (!fd) return;
    whole = run_extractor(limits, "pdf", fd->get(), SIZE_MAX, SIZE_MAX).value_or("").size();
  });
  long whole_peak_kib = bench::children_peak_kib();

  std::size_t theirs_size = 0;
  double theirs = bench::best_seconds(3, [&] {
    theirs_size = bench::run_command("pdftotext -q '" + pdf.string() + "' -").size();
  });

  std::printf("drive_text, 300-page PDF (%.1f MB)\n", static_cast<double>(std::filesystem::file_size(pdf)) / 1e6);
  std::printf("  drive_text (helper, answer cut at %zu bytes): %.3f s, %zu bytes, ratio to pdftotext %.2fx\n",
              kMaxTextBytes, ours, answered, theirs / ours);
  std::printf("  whole text through the helper:               %.3f s, %zu bytes, ratio to pdftotext %.2fx\n",
              ours_whole, whole, theirs / ours_whole);
  std::printf("  pdftotext:                                   %.3f s, %zu bytes\n", theirs, theirs_size);
  std::printf("  helper peak resident memory: %ld KiB (cut), %ld KiB (whole)\n", our_peak_kib, whole_peak_kib);
  std::printf("  (ratio = pdftotext time / ours; 1.00x or more is no slower)\n");
  return 0;
}
