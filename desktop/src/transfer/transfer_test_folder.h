#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace qv::testing {

// A folder of the test's own under the system's temporary folder, removed with everything in it.
class TransferTestFolder {
 public:
  TransferTestFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("qv-transfer-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~TransferTestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TransferTestFolder(const TransferTestFolder&) = delete;
  TransferTestFolder& operator=(const TransferTestFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  std::filesystem::path write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  // A file of `size` bytes that takes no room on the disk.
  std::filesystem::path sparse(const std::string& name, std::uintmax_t size) const {
    std::filesystem::path file = write(name, "");
    std::filesystem::resize_file(file, size);
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace qv::testing
