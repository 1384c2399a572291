// drive_text, helper process included, against pdftotext on the same file in the same run, on
// the project's own 300-page PDF and on a real-world manual of hundreds of pages made by another
// program (one that a Debian documentation package ships). Two comparisons per file:
//   cut:   drive_text as the page gets it, which stops at 400,000 bytes of text, against
//          pdftotext reading the whole file; not like for like, and labelled so;
//   whole: the whole text through the same helper against pdftotext, output compared word for
//          word.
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

// Manuals that Debian's documentation packages install, each hundreds of pages long.
const std::vector<std::pair<fs::path, std::string>> kRealWorld = {
    {"/usr/share/doc/valgrind/valgrind_manual.pdf.gz", "Valgrind manual (Apache FOP)"},
    {"/usr/share/doc/valgrind/valgrind_manual.pdf", "Valgrind manual (Apache FOP)"},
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

void compare(const fs::path& pdf, const std::string& label) {
  qv::ExtractorLimits limits{.helper = QV_EXTRACT_HELPER};
  std::vector<double> cut, whole, theirs;
  std::string cut_text, whole_text, their_text;
  for (int round = 0; round < kRounds; ++round) {
    cut.push_back(qv::bench::best_seconds(1, [&] { cut_text = qv::extract_text(pdf, limits).value_or(""); }));
    whole.push_back(qv::bench::best_seconds(1, [&] {
      auto fd = qv::open_regular_file(pdf);
      if (fd) whole_text = qv::run_extractor(limits, "pdf", fd->get(), SIZE_MAX, SIZE_MAX).value_or("");
    }));
    theirs.push_back(qv::bench::best_seconds(
        1, [&] { their_text = qv::bench::run_command("pdftotext -q '" + pdf.string() + "' -"); }));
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
                         {"pdftotext", their_median, "s"}, std::nullopt, word_comparison(whole_text, their_text));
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

  for (const auto& [source, label] : kRealWorld) {
    if (!fs::exists(source)) continue;
    fs::path pdf = scratch.path() / "real-world.pdf";
    if (source.extension() == ".gz") {
      (void)qv::bench::run_command("gzip -dc '" + source.string() + "' > '" + pdf.string() + "'");
    } else {
      fs::copy_file(source, pdf, fs::copy_options::overwrite_existing);
    }
    std::string pages_line = qv::bench::run_command("pdfinfo '" + pdf.string() + "' | grep '^Pages:'");
    std::string count = pages_line.size() > 6 ? std::to_string(std::stoi(pages_line.substr(6))) : "?";
    compare(pdf, label + ", " + count + " pages");
    return 0;
  }
  qv::bench::print_skipped("drive_text, real-world PDF",
                           "no Debian documentation PDF found; `scripts/setup bench` installs valgrind, whose manual is one");
  return 0;
}
