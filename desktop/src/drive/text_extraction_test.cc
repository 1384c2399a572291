/*
 * Runs extract_text on real files written to a throwaway folder and checks the text or error that
 * comes back. The PDF cases take the pdftotext command, which must be on the path, as their
 * yardstick, while the DOCX and plain cases compare against literal strings. Documents first go
 * through the real helper. The fixture further down replaces it with shell scripts that hang,
 * crash or flood, and its last test returns to the real helper under a tight memory limit.
 */
#include "drive/text_extraction.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>
#include <memory>
#include <sstream>

#include "drive/test_documents.h"
#include "drive/test_folder.h"

namespace qv {
namespace {

using testing::TestFolder;

// QV_EXTRACT_HELPER has to be defined by the build as the helper's path; the other limits keep
// their defaults.
ExtractorLimits helper_limits() { return ExtractorLimits{.helper = QV_EXTRACT_HELPER}; }

Result<std::string> extract(const std::filesystem::path& path) { return extract_text(path, helper_limits()); }

// Splits on whitespace, line and page breaks included, so two texts that differ only in layout
// compare equal.
std::vector<std::string> words_of(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The single quotes carry a path with spaces through the shell, but the path itself must hold no
// single quote. If the command can't run, the answer is empty and the comparisons fail.
std::string pdftotext(const std::filesystem::path& pdf) {
  std::string command = "pdftotext -q '" + pdf.string() + "' -";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  return out;
}

TEST(DocumentKind, ByTheLastExtensionInAnyAsciiCase) {
  struct Case {
    std::string_view name;
    DocumentKind kind;
  } cases[] = {
      {"REPORT.PDF", DocumentKind::pdf}, {"Report.Pdf", DocumentKind::pdf},   {"a.docx", DocumentKind::docx},
      {"letter.docm", DocumentKind::other}, {"scan.tiff", DocumentKind::other}, {"notes", DocumentKind::other},
      {".txt", DocumentKind::other},     {"x.tar.JSON", DocumentKind::plain}, {"mail.eml", DocumentKind::plain},
      {"page.HTM", DocumentKind::plain}, {"a.md", DocumentKind::plain},       {"b.csv", DocumentKind::plain},
  };
  for (const auto& c : cases) EXPECT_EQ(document_kind(c.name), c.kind) << c.name;
}

TEST(ExtractText, OtherKindsAreEmptyWithoutLookingAtTheDisk) {
  TestFolder folder;
  // None of these files is created, so an empty text where a "file" error would otherwise come
  // shows that the kind is settled before any open.
  for (std::string_view name : {"letter.docm", "scan.tiff", "notes", ".txt"}) {
    EXPECT_EQ(extract(folder / name).value(), "") << name;
  }
}

TEST(ExtractText, PdfGivesTheSameWordsAsPdftotext) {
  TestFolder folder;
  auto pdf = folder / "two pages.PDF";
  testing::write_pdf(pdf, {{"Deposition of the first witness", "taken on 3 March 2024"},
                           {"Exhibit B: the signed lease", "Café receipts total €1,042.50"}});
  auto text = extract(pdf);
  ASSERT_TRUE(text.has_value()) << text.error().message;
  EXPECT_EQ(words_of(*text), words_of(pdftotext(pdf)));
  // Two empty texts would also have equal words, so this pins real content, with its accented
  // letter in UTF-8.
  EXPECT_NE(text->find("Café receipts"), std::string::npos);
  EXPECT_LT(text->find("witness"), text->find("Exhibit"));
}

// One text device reads every page in turn: no page's text is lost, repeated or run into the
// next, each ends with its page break, byte for byte as pdftotext writes them.
TEST(ExtractText, PdfTextIsPdftotextsPageAfterPage) {
  TestFolder folder;
  auto pdf = folder / "three pages.pdf";
  testing::write_pdf(pdf, {{"First page, first line", "First page, second line"},
                           {"Second page alone"},
                           {"Third page: Zoë's €40 receipt", "and its last line"}});
  auto text = extract(pdf);
  ASSERT_TRUE(text.has_value()) << text.error().message;
  EXPECT_EQ(*text, pdftotext(pdf));
  EXPECT_EQ(std::count(text->begin(), text->end(), '\f'), 3);
}

TEST(ExtractText, PdfFailuresAreFileErrors) {
  TestFolder folder;
  auto missing = extract(folder / "missing.pdf");
  EXPECT_EQ(missing.error(), api_error(0, "file", "No such file or directory (os error 2)"));

  // This one opens as a regular file, so the failure has to come back from the helper; its wording
  // is left free.
  folder.write("fake.pdf", "not a PDF, only text that claims to be one");
  auto fake = extract(folder / "fake.pdf");
  ASSERT_FALSE(fake.has_value());
  EXPECT_EQ(fake.error().code, "file");
  EXPECT_FALSE(fake.error().message.empty());

  // A PDF cut off halfway, and one with its cross-reference table overwritten.
  testing::write_pdf(folder / "whole.pdf", {{"Some text on the page"}});
  std::string whole = testing::read_file(folder / "whole.pdf");
  folder.write("cut.pdf", whole.substr(0, whole.size() / 2));
  std::string scrambled = whole;
  // Overwrites every seventh byte from a third of the way in: a 900-byte file changes at 300, 307,
  // 314 and so on, and its header stays whole.
  for (std::size_t i = scrambled.size() / 3; i < scrambled.size(); i += 7) scrambled[i] = '\x01';
  folder.write("scrambled.pdf", scrambled);
  // A reader may still recover text from a damaged file, so both outcomes pass; a failure must
  // carry the code "file".
  for (std::string_view name : {"cut.pdf", "scrambled.pdf"}) {
    auto text = extract(folder / name);
    EXPECT_TRUE(text.has_value() || text.error().code == "file") << name;
  }

  // Opening a pipe that has no writer can block for good. The .pdf name gets it past the kind
  // check, so the open itself has to turn it away without waiting.
  ASSERT_EQ(::mkfifo((folder / "pipe.pdf").c_str(), 0600), 0);
  EXPECT_EQ(extract(folder / "pipe.pdf").error(), errors::not_a_file());
}

TEST(ExtractText, DocxThroughTheHelper) {
  TestFolder folder;
  testing::write_docx(folder / "a.docx",
                      "<w:p><w:r><w:t>A</w:t></w:r></w:p><w:p><w:r><w:t>x</w:t><w:tab/><w:t>y</w:t></w:r></w:p>"
                      "<w:p><w:t>salt &amp; pepper &amp;lt;b&amp;gt;</w:t></w:p>");
  // Each paragraph ends in a newline and entities are decoded once only: "&amp;lt;" becomes
  // "&lt;", not "<".
  EXPECT_EQ(extract(folder / "a.docx").value(), "A\nx\ty\nsalt & pepper &lt;b&gt;\n");

  // Any ZIP archive named .docx that holds the part is read like one.
  testing::write_zip(folder / "plain-zip.DOCX", {{"word/document.xml", "just text", ZIP_CM_STORE}});
  EXPECT_EQ(extract(folder / "plain-zip.DOCX").value(), "just text");

  testing::write_zip(folder / "no-part.docx", {{"word/other.xml", "<x/>"}});
  // The helper's own message has no "(os error 2)", which tells a missing part from a missing
  // document.
  EXPECT_EQ(extract(folder / "no-part.docx").error(), api_error(0, "file", "No such file"));
  folder.write("text.docx", "not a zip");
  EXPECT_EQ(extract(folder / "text.docx").error(), api_error(0, "file", "Not a zip archive"));
  EXPECT_EQ(extract(folder / "missing.docx").error(), api_error(0, "file", "No such file or directory (os error 2)"));
}

TEST(ExtractText, PlainTextIsDecodedWithReplacement) {
  TestFolder folder;
  folder.write("cp1252.txt", "caf\xE9 \x93quoted\x94\r\n");
  // Each of the three high bytes is invalid UTF-8 by itself and becomes one U+FFFD (EF BF BD); the
  // line ending stays as it was.
  EXPECT_EQ(extract(folder / "cp1252.txt").value(), "caf\xEF\xBF\xBD \xEF\xBF\xBDquoted\xEF\xBF\xBD\r\n");
  folder.write("bom.md", "\xEF\xBB\xBF# Title");
  EXPECT_EQ(extract(folder / "bom.md").value(), "\xEF\xBB\xBF# Title");
  EXPECT_EQ(extract(folder / "missing.txt").error(), api_error(0, "file", "No such file or directory (os error 2)"));
}

TEST(ExtractText, CutsLongTextOnACharacterBoundary) {
  TestFolder folder;
  folder.write("exact.txt", std::string(kMaxTextBytes, 'a'));
  EXPECT_EQ(extract(folder / "exact.txt").value().size(), kMaxTextBytes);

  // 400,001 bytes whose last character, two bytes long, starts at byte 399,999.
  folder.write("over.txt", std::string(kMaxTextBytes - 1, 'a') + "\xC3\xA9");
  // A cut at 400,000 would split the last character, so all of it goes.
  EXPECT_EQ(extract(folder / "over.txt").value(), std::string(kMaxTextBytes - 1, 'a'));

  // Invalid bytes grow as they are replaced; the cut falls where the replaced text reaches.
  folder.write("grows.csv", std::string(kMaxTextBytes, '\xE9'));
  std::string grown = extract(folder / "grows.csv").value();
  // Each byte becomes three, and 133,333 replacements make 399,999 bytes; one more would reach
  // 400,002.
  EXPECT_EQ(grown.size(), 399'999u);
  EXPECT_EQ(grown.substr(0, 3), "\xEF\xBF\xBD");

  std::string paragraphs;
  // The paragraphs come to 558,890 bytes of text, well past the limit.
  for (int i = 0; i < 30'000; ++i) paragraphs += "<w:p><w:t>paragraph \xE2\x82\xAC" + std::to_string(i) + "</w:t></w:p>";
  testing::write_docx(folder / "long.docx", paragraphs);
  std::string text = extract(folder / "long.docx").value();
  // A UTF-8 character has at most four bytes, so backing up to a boundary costs at most three.
  EXPECT_GE(text.size(), kMaxTextBytes - 3);
  EXPECT_LE(text.size(), kMaxTextBytes);
  // The literal is split because "\xAC0" would be read as one longer hex escape.
  EXPECT_EQ(text.substr(0, 15), "paragraph \xE2\x82\xAC" "0\n");
}

class ExtractorFailures : public ::testing::Test {
 protected:
  // A stand-in helper: a script that misbehaves as a helper beaten by a document might.
  ExtractorLimits script(std::string_view body, std::chrono::seconds time = std::chrono::seconds(60)) {
    auto helper = folder.write("helper.sh", "#!/bin/sh\n" + std::string(body) + "\n");
    // A script needs the execute bit to be started, and a newly written file lacks it.
    std::filesystem::permissions(helper, std::filesystem::perms::owner_all);
    return ExtractorLimits{.helper = helper, .time = time};
  }

  TestFolder folder;
  // Must stay below folder, since members are initialized in order and this one writes into it.
  // The scripts ignore the content; it only has to open as a regular file of the PDF kind.
  std::filesystem::path pdf = folder.write("a.pdf", "%PDF-1.4");
};

TEST_F(ExtractorFailures, AHelperThatHangsIsStoppedAtTheTimeLimit) {
  // With exec the sleep takes over the shell's process, so stopping the helper leaves no child
  // behind.
  auto text = extract_text(pdf, script("exec sleep 600", std::chrono::seconds(1)));
  EXPECT_EQ(text.error(), api_error(0, "file", "the text extractor took longer than 1 seconds"));
}

TEST_F(ExtractorFailures, AHelperThatCrashesIsAFileError) {
  auto text = extract_text(pdf, script("kill -SEGV $$"));
  EXPECT_EQ(text.error(), api_error(0, "file", "the text extractor stopped on signal 11 (Segmentation fault)"));
}

TEST_F(ExtractorFailures, AHelperThatFloodsItsOutputIsReadWithinBounds) {
  auto text = extract_text(pdf, script("exec head -c 50000000 /dev/zero | tr '\\0' 'x'"));
  ASSERT_TRUE(text.has_value());
  // Too much output is cut, not refused.
  EXPECT_EQ(text->size(), kMaxTextBytes);
}

TEST_F(ExtractorFailures, AMissingHelperIsAFileError) {
  auto text = extract_text(pdf, ExtractorLimits{.helper = folder / "no-such-helper"});
  EXPECT_EQ(text.error(),
            api_error(0, "file", "the text extractor could not be started: No such file or directory (os error 2)"));
}

TEST_F(ExtractorFailures, NoMoreThanABoundedNumberOfHelpersRunAtOnce) {
  // Each helper notes how many are running as it starts, and waits until the test lets them
  // go; one that finds itself above the bound goes at once, so the test ends either way.
  auto board = folder / "board";
  std::filesystem::create_directory(board);
  std::string dir = board.string();
  std::string bound = std::to_string(kConcurrentExtractors);
  // The marker is made before the count, so a helper counts itself along with those already
  // running. Appending keeps the counts of helpers that start together.
  ExtractorLimits limits = script("d='" + dir + "'\n"
                                  "touch \"$d/running.$$\"\n"
                                  "ls \"$d\" | grep -c '^running' >> \"$d/counts\"\n"
                                  "while [ ! -e \"$d/release\" ] && [ $(ls \"$d\" | grep -c '^running') -le " +
                                  bound + " ]; do sleep 0.01; done\n"
                                  "rm -f \"$d/running.$$\"\n"
                                  "printf done");
  auto running = [&] {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(board)) n += entry.path().filename().string().starts_with("running");
    return n;
  };
  constexpr int kCalls = 10;
  std::vector<Result<std::string>> results(kCalls);
  std::vector<std::thread> calls;
  // Each thread writes only its own element of a vector that is never resized, so no lock is
  // needed; i is copied because the loop goes on changing it.
  for (int i = 0; i < kCalls; ++i) calls.emplace_back([&, i] { results[i] = extract_text(pdf, limits); });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (running() < kConcurrentExtractors && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  // Released only once the bound is reached or the deadline passes, so the helpers really overlap;
  // those started later find the file and go straight through.
  std::ofstream(board / "release").close();
  for (auto& call : calls) call.join();
  for (const auto& result : results) EXPECT_EQ(result, std::string("done"));
  std::ifstream counts(board / "counts");
  int starts = 0, most = 0;
  for (int n; counts >> n;) {
    ++starts;
    most = std::max(most, n);
  }
  // Calls above the bound have to wait their turn, not fail: all ten must have started a helper.
  EXPECT_EQ(starts, kCalls);
  EXPECT_LE(most, kConcurrentExtractors);
}

TEST_F(ExtractorFailures, TheMemoryLimitHoldsInTheRealHelper) {
  // A document part that inflates to 200 MiB within the part bound, under a 64 MiB limit.
  testing::write_docx(folder / "big.docx", std::string(200 << 20, 'a'));
  ExtractorLimits limits = helper_limits();
  limits.memory = 64ull << 20;
  auto text = extract_text(folder / "big.docx", limits);
  ASSERT_FALSE(text.has_value());
  EXPECT_EQ(text.error().code, "file");
}

}  // namespace
}  // namespace qv
