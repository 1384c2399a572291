#include "drive/sha256_file.h"

#include <fcntl.h>
#include <openssl/sha.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Every edge of the 1 MiB buffer, with and without a limit, from the start and from the middle.
TEST(Sha256File, HashesFromWhereTheDescriptorStandsUpToTheLimit) {
  constexpr std::size_t kMiB = 1024 * 1024;
  TestFolder folder;
  std::string bytes(5 * kMiB + 3, '\0');
  std::mt19937 random(11);
  for (char& byte : bytes) byte = static_cast<char>(random());
  auto file = folder.write("large.bin", bytes);
  struct Case {
    std::size_t from;
    std::optional<std::uint64_t> limit;
  };
  const Case cases[] = {
      {0, std::nullopt}, {0, kMiB - 1},   {0, kMiB},       {0, kMiB + 1},           {0, 100 * kMiB},
      {kMiB / 2, std::nullopt}, {3, 2 * kMiB + 1}, {4 * kMiB, std::nullopt}, {bytes.size(), std::nullopt},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << test.from << " limit " << test.limit.value_or(0));
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::lseek(fd, static_cast<off_t>(test.from), SEEK_SET), static_cast<off_t>(test.from));
    std::string_view expected = std::string_view(bytes).substr(test.from);
    if (test.limit) expected = expected.substr(0, *test.limit);
    EXPECT_EQ(sha256_fd_hex(fd, test.limit).value(), whole_buffer_sha256(expected));
    // The descriptor stands after what was hashed.
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), static_cast<off_t>(test.from + expected.size()));
    ::close(fd);
  }
}

// A file of several pieces is read ahead on a second thread while the piece before is hashed:
// the same digest, the limit kept to the byte, and the descriptor left after what was hashed,
// whether the end, the limit or a buffer's edge stops the reading.
TEST(Sha256File, ReadingAheadGivesTheSameDigestAndStopsWhereReadingInTurnDoes) {
  constexpr std::size_t kMiB = 1024 * 1024;
  TestFolder folder;
  std::string bytes(11 * kMiB + 5, '\0');
  std::mt19937 random(13);
  for (char& byte : bytes) byte = static_cast<char>(random());
  auto file = folder.write("longer.bin", bytes);
  struct Case {
    std::size_t from;
    std::optional<std::uint64_t> limit;
  };
  const Case cases[] = {
      {0, std::nullopt},      {0, 5 * kMiB},          {0, 5 * kMiB + 1},      {0, 8 * kMiB - 1},
      {0, 11 * kMiB + 4},     {0, 11 * kMiB + 6},     {kMiB + 7, std::nullopt}, {6 * kMiB + 5, std::nullopt},
      {2 * kMiB, 6 * kMiB},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << test.from << " limit " << test.limit.value_or(0));
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::lseek(fd, static_cast<off_t>(test.from), SEEK_SET), static_cast<off_t>(test.from));
    std::string_view expected = std::string_view(bytes).substr(test.from);
    if (test.limit) expected = expected.substr(0, *test.limit);
    EXPECT_EQ(sha256_fd_hex(fd, test.limit).value(), whole_buffer_sha256(expected));
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), static_cast<off_t>(test.from + expected.size()));
    ::close(fd);
  }
}

TEST(Sha256File, ReportsTheReadFailureOfADescriptor) {
  TestFolder folder;
  int fd = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  auto hashed = sha256_fd_hex(fd);
  ::close(fd);
  ASSERT_FALSE(hashed.has_value());
  EXPECT_EQ(hashed.error().text(), "Is a directory (os error 21)");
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
