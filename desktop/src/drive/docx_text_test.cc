/*
 * Checks the text rules on small XML snippets and the package reader on zip files built for each
 * case. The reader tests go through read_part, which opens a package and passes its descriptor on.
 * Failures are compared with exact texts, several of them libzip's own, so a change in its wording
 * would show here.
 */
#include "drive/docx_text.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include "drive/test_documents.h"
#include "drive/test_folder.h"
#include "lib/unique_fd.h"

namespace qv {
namespace {

using testing::TestFolder;

TEST(DocumentXmlToText, FollowsTheStringRules) {
  struct Case {
    std::string_view xml;
    std::string_view text;
  } cases[] = {
      {"<w:p><w:r><w:t>A</w:t></w:r></w:p><w:p><w:r><w:t>x</w:t><w:tab/><w:t>y</w:t></w:r></w:p>", "A\nx\ty\n"},
      {"<w:t>&amp;lt;b&amp;gt;</w:t>", "&lt;b&gt;"},
      {"<w:t>salt &amp; pepper</w:t>", "salt & pepper"},
      {"<w:t>&lt;&gt;&quot;&apos;&amp;amp;</w:t>", "<>\"'&amp;"},
      {"<w:t>a&#160;b &nbsp; &#x41;</w:t>", "a&#160;b &nbsp; &#x41;"},
      {"<w:t>a</w:t><w:br/><w:t>b</w:t><w:tc>c</w:tc>", "abc"},
      {"<w:t xml:space=\"preserve\">  two  spaces\r\n</w:t>", "  two  spaces\r\n"},
      {"a > b <unclosed", "a  b "},
      {"<a </w:p> b>kept", "kept"},  // a paragraph end inside a tag goes with the tag
      {"<w:t>caf\xC3\xA9</w:t>", "caf\xC3\xA9"},
  };
  // The XML is streamed on failure to tell which row broke.
  for (const auto& c : cases) EXPECT_EQ(document_xml_to_text(std::string(c.xml)), c.text) << c.xml;
}

std::expected<std::string, std::string> read_part(const std::filesystem::path& package,
                                                  std::uint64_t max_size = 1 << 20) {
  UniqueFd fd(::open(package.c_str(), O_RDONLY | O_CLOEXEC));
  auto xml = read_document_xml(fd.get(), max_size);
  if (xml) (void)fd.release();  // the archive closed it
  return xml;
}

TEST(ReadDocumentXml, ReadsStoredAndDeflatedParts) {
  TestFolder folder;
  std::string xml = testing::document_xml({"First paragraph", "Second"});
  // Both methods must return identical XML, since the caller never learns how the part was
  // compressed.
  for (zip_int32_t method : {ZIP_CM_STORE, ZIP_CM_DEFLATE}) {
    testing::write_docx(folder / "a.docx", xml, method);
    EXPECT_EQ(read_part(folder / "a.docx").value(), xml) << method;
  }
}

TEST(ReadDocumentXml, RefusesBrokenPackagesWithTheReadersText) {
  TestFolder folder;
  // A valid archive that lacks word/document.xml fails at the name lookup.
  testing::write_zip(folder / "no-part.docx", {{"word/other.xml", "<x/>"}});
  EXPECT_EQ(read_part(folder / "no-part.docx").error(), "No such file");

  folder.write("plain.docx", "This is not a ZIP archive at all, just text.");
  EXPECT_EQ(read_part(folder / "plain.docx").error(), "Not a zip archive");

  // The entry is encrypted and the reader sets no password, so opening the entry fails although
  // the archive itself opens.
  testing::write_zip(folder / "locked.docx", {{"word/document.xml", "<w:t>secret</w:t>", ZIP_CM_DEFLATE, "pw"}});
  EXPECT_EQ(read_part(folder / "locked.docx").error(), "No password provided");

  // E9 followed by '<' is a broken UTF-8 sequence; the archive layer accepts it and only the final
  // check refuses it.
  testing::write_zip(folder / "bad-utf8.docx", {{"word/document.xml", "<w:t>caf\xE9</w:t>"}});
  EXPECT_EQ(read_part(folder / "bad-utf8.docx").error(), "stream did not contain valid UTF-8");
}

TEST(ReadDocumentXml, RefusesAPartWhoseChecksumDoesNotMatch) {
  TestFolder folder;
  // Stored without compression, so the marker appears literally in the package's bytes and can be
  // altered there.
  testing::write_docx(folder / "a.docx", "<w:t>MARKER-TEXT</w:t>", ZIP_CM_STORE);
  std::string bytes = testing::read_file(folder / "a.docx");
  std::size_t at = bytes.find("MARKER-TEXT");
  // Without the marker, the write below would index far outside the string.
  ASSERT_NE(at, std::string::npos);
  // One letter changes while the recorded CRC-32 stays, so only the checksum can reveal it.
  bytes[at] = 'N';
  folder.write("a.docx", bytes);
  EXPECT_EQ(read_part(folder / "a.docx").error(), "CRC error");
}

TEST(ReadDocumentXml, BoundsWhatThePartMayInflateTo) {
  TestFolder folder;
  // A few kilobytes on disk that inflate to 4 MiB.
  testing::write_docx(folder / "bomb.docx", std::string(4 << 20, '<'));
  // Confirms that the package really is small; otherwise the test would not show that the bound
  // applies to the inflated size.
  EXPECT_LT(std::filesystem::file_size(folder / "bomb.docx"), 64u * 1024);
  // The limit is 1048576 bytes, a quarter of the 4194304 the part holds.
  auto xml = read_part(folder / "bomb.docx", 1 << 20);
  ASSERT_FALSE(xml.has_value());
  EXPECT_NE(xml.error().find("more than 1048576 bytes"), std::string::npos);
}

}  // namespace
}  // namespace qv
