// drive_text, helper process included, against pdftotext on the same file in the same run, on
// the project's own 300-page PDF and on real-world manuals made by other programs (those that
// Debian's documentation packages ship). Two comparisons per file:
//   cut:   drive_text as the page gets it, which stops at 400,000 bytes of text, against
//          pdftotext reading the whole file; not like for like, and labelled so;
//   whole: the whole text through the same helper against pdftotext, output compared word for
//          word, as wall time and as processor time (this process and the processes it started,
//          pdftotext started directly, with no shell between).
// The three runs alternate round by round; each figure is the median of seven.
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/common/bench_report.h"
#include "bench/common/bench_timing.h"
#include "drive/regular_file.h"
#include "drive/test_documents.h"
#include "drive/text_extraction.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 7;
constexpr double kTarget = 1.0;

// Manuals that Debian's documentation packages install (`scripts/setup bench`), each made by a
// different program or with a different page structure, each read as it is or gzipped.
struct RealWorld {
  fs::path path;
  std::string label;
  std::string package;
};
const std::vector<RealWorld> kRealWorld = {
    {"/usr/share/doc/valgrind/valgrind_manual.pdf", "Valgrind manual (Apache FOP)", "valgrind"},
    {"/usr/share/doc/nettle-dev/nettle.pdf", "Nettle manual (pdfTeX)", "nettle-dev"},
    {"/usr/share/doc/gnucobol3/gnucobol.pdf", "GnuCOBOL manual (pdfTeX)", "gnucobol3"},
    {"/usr/share/doc/libtasn1-doc/libtasn1.pdf", "Libtasn1 manual (pdfTeX with hyperref)", "libtasn1-doc"},
};

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string word_comparison(const std::string& ours, const std::string& theirs) {
  std::vector<std::string> a = words_of(ours), b = words_of(theirs);
  std::size_t common = std::min(a.size(), b.size());
  std::size_t first = 0;
  while (first < common && a[first] == b[first]) ++first;
  char text[160];
  if (first == common && a.size() == b.size()) {
    std::snprintf(text, sizeof text, "output agrees word for word, %zu words", a.size());
  } else {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < common; ++i) differing += a[i] != b[i];
    std::snprintf(text, sizeof text, "output DIFFERS: %zu against %zu words, first difference at word %zu, %zu differ",
                  a.size(), b.size(), first + 1, differing + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()));
  }
  return text;
}

// Wall and processor seconds of one run of `work`.
struct Took {
  double wall = 0;
  double cpu = 0;
};
template <typename Work>
Took timed(Work work) {
  double cpu_before = qv::bench::self_and_children_cpu_seconds();
  double wall = qv::bench::best_seconds(1, work);
  return {wall, qv::bench::self_and_children_cpu_seconds() - cpu_before};
}

void compare(const fs::path& pdf, const std::string& label) {
  qv::ExtractorLimits limits{.helper = QV_EXTRACT_HELPER};
  std::vector<double> cut, whole, whole_cpu, theirs, their_cpu;
  std::string cut_text, whole_text, their_text;
  for (int round = 0; round < kRounds; ++round) {
    cut.push_back(timed([&] { cut_text = qv::extract_text(pdf, limits).value_or(""); }).wall);
    Took ours = timed([&] {
      auto fd = qv::open_regular_file(pdf);
      if (fd) whole_text = qv::run_extractor(limits, "pdf", fd->get(), SIZE_MAX, SIZE_MAX).value_or("");
    });
    whole.push_back(ours.wall);
    whole_cpu.push_back(ours.cpu);
    Took reference = timed([&] { their_text = qv::bench::run_program({"pdftotext", "-q", pdf.string(), "-"}); });
    theirs.push_back(reference.wall);
    their_cpu.push_back(reference.cpu);
  }
  if (their_text.empty()) {
    qv::bench::print_skipped("drive_text, " + label, "pdftotext gave no text");
    return;
  }
  double their_median = qv::bench::median(theirs);
  char note[160];
  std::snprintf(note, sizeof note, "cut: ours answers %zu bytes and stops, pdftotext reads all %zu", cut_text.size(),
                their_text.size());
  qv::bench::print_ratio("drive_text, " + label + ", answer cut at 400,000 bytes",
                         {"quorvane", qv::bench::median(cut), "s"}, {"pdftotext, whole file", their_median, "s"},
                         std::nullopt, note);
  qv::bench::print_ratio("drive_text, " + label + ", whole text", {"quorvane", qv::bench::median(whole), "s"},
                         {"pdftotext", their_median, "s"}, kTarget, word_comparison(whole_text, their_text));
  qv::bench::print_ratio("drive_text, " + label + ", whole text, processor time",
                         {"quorvane", qv::bench::median(whole_cpu), "s"},
                         {"pdftotext", qv::bench::median(their_cpu), "s"}, kTarget);
}

}  // namespace

int main() {
  qv::bench::ScratchFolder scratch;
  fs::path project = scratch.path() / "three-hundred-pages.pdf";
  std::vector<std::vector<std::string>> pages(300);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    for (int line = 0; line < 48; ++line) {
      pages[page].push_back("Page " + std::to_string(page + 1) + ", line " + std::to_string(line + 1) +
                            ": the witness stated that the lease was signed on the third of March.");
    }
  }
  qv::testing::write_pdf(project, pages);
  compare(project, "project's 300-page PDF");

  for (const RealWorld& manual : kRealWorld) {
    fs::path pdf = scratch.path() / manual.path.filename();
    fs::path gzipped = manual.path.string() + ".gz";
    if (fs::exists(manual.path)) {
      fs::copy_file(manual.path, pdf, fs::copy_options::overwrite_existing);
    } else if (fs::exists(gzipped)) {
      (void)qv::bench::run_command("gzip -dc '" + gzipped.string() + "' > '" + pdf.string() + "'");
    } else {
      qv::bench::print_skipped("drive_text, " + manual.label,
                               "not installed; `scripts/setup bench` installs " + manual.package + ", which ships it");
      continue;
    }
    std::string pages_line = qv::bench::run_command("pdfinfo '" + pdf.string() + "' | grep '^Pages:'");
    std::string count = pages_line.size() > 6 ? std::to_string(std::stoi(pages_line.substr(6))) : "?";
    compare(pdf, manual.label + ", " + count + " pages");
  }
  return 0;
}
