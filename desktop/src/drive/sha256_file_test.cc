#include "drive/sha256_file.h"

#include <openssl/sha.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <random>

#include "drive/test_folder.h"

namespace qv {
namespace {

using testing::TestFolder;

std::string whole_buffer_sha256(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  std::string hex;
  char pair[3];
  for (unsigned char byte : digest) {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

TEST(Sha256File, MatchesADigestOfTheWholeBuffer) {
  TestFolder folder;
  EXPECT_EQ(sha256_file_hex(folder.write("empty", "")).value(),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // Three reads and a bit through the 1 MiB buffer.
  std::string bytes(3 * 1024 * 1024 + 17, '\0');
  std::mt19937 random(7);
  for (char& byte : bytes) byte = static_cast<char>(random());
  EXPECT_EQ(sha256_file_hex(folder.write("big.bin", bytes)).value(), whole_buffer_sha256(bytes));
  // A limit counts only the bytes the size check saw, even when the file has grown since.
  auto grown = folder.write("grown.bin", bytes);
  EXPECT_EQ(sha256_file_hex(grown, 1024 * 1024 + 5).value(),
            whole_buffer_sha256(std::string_view(bytes).substr(0, 1024 * 1024 + 5)));
}

TEST(Sha256File, ReportsMissingFilesAndRefusesWhatIsNotAFile) {
  TestFolder folder;
  auto missing = sha256_file_hex(folder / "missing.pdf");
  ASSERT_FALSE(missing.has_value());
  EXPECT_TRUE(missing.error().not_found());
  EXPECT_EQ(missing.error().text(), "No such file or directory (os error 2)");

  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  auto fifo = sha256_file_hex(folder / "pipe");
  ASSERT_FALSE(fifo.has_value());
  EXPECT_EQ(fifo.error().text(), "That isn't a file.");
  EXPECT_FALSE(sha256_file_hex(folder.path()).has_value());
}

}  // namespace
}  // namespace qv
