#pragma once

#include <atomic>

// Helpers for the updater's tests: a private folder, and key pairs and signatures made by the
// minisign tool itself.

#include <fcntl.h>
#include <httplib.h>
#include <sodium.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "updater/manifest.h"

namespace qv::updater::testing {

// A folder of its own under the system temporary folder, removed with its contents.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-updater-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_text(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The permission bits of a file, as an installed program's are checked.
inline mode_t mode_of(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// Runs a program with no input and its output discarded; true when it exits with status 0.
inline bool run_quietly(const std::vector<std::string>& argv) {
  pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An unencrypted minisign key pair made for one test, in a folder of its own.
class MinisignKeyPair {
 public:
  MinisignKeyPair()
      : ok_(run_quietly({"minisign", "-G", "-W", "-f", "-p", (dir_.path() / "key.pub").string(), "-s",
                         (dir_.path() / "key.sec").string()})) {}

  [[nodiscard]] bool ok() const { return ok_; }
  // The key file's two lines, and their base64 as the configuration carries it.
  [[nodiscard]] std::string public_key_text() const { return read_text(dir_.path() / "key.pub"); }
  [[nodiscard]] std::string public_key_base64() const { return base64(public_key_text()); }

  enum class Form { prehashed, legacy };
  // The text of the .minisig file for `file`, or empty when minisign failed.
  [[nodiscard]] std::string sign(const std::filesystem::path& file, Form form = Form::prehashed,
                                 const std::string& trusted_comment = "release") const {
    std::filesystem::path out = dir_.path() / ("sig-" + std::to_string(++count_) + ".minisig");
    std::vector<std::string> argv{"minisign", "-S",         "-s", (dir_.path() / "key.sec").string(),
                                  "-x",       out.string(), "-t", trusted_comment,
                                  "-m",       file.string()};
    if (form == Form::legacy) argv.insert(argv.begin() + 2, "-l");
    return run_quietly(argv) ? read_text(out) : std::string();
  }

  static std::string base64(const std::string& bytes) {
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating zero
    return out;
  }

  static std::string unbase64(const std::string& text) {
    std::string out(text.size(), '\0');
    std::size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                          &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
      return {};
    }
    out.resize(length);
    return out;
  }

 private:
  TempDir dir_;
  bool ok_ = false;
  mutable int count_ = 0;
};

// An update server on 127.0.0.1: the manifest at /desktop/latest.json and the files of a folder
// under /files/.
class UpdateServer {
 public:
  explicit UpdateServer(std::filesystem::path files) : files_(std::move(files)) {
    server_.Get("/desktop/latest.json", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      response.status = manifest_status_;
      response.set_content(manifest_, "application/json");
    });
    server_.Get(R"(/files/([A-Za-z0-9._-]+))", [this](const httplib::Request& request, httplib::Response& response) {
      ++downloads_;
      std::filesystem::path file = files_ / request.matches[1].str();
      if (!std::filesystem::is_regular_file(file)) {
        response.status = 404;
        return;
      }
      response.set_content(read_text(file), "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  UpdateServer(const UpdateServer&) = delete;
  UpdateServer& operator=(const UpdateServer&) = delete;
  ~UpdateServer() {
    server_.stop();
    thread_.join();
  }

  void set_manifest(std::string manifest, int status = 200) {
    std::lock_guard lock(mutex_);
    manifest_ = std::move(manifest);
    manifest_status_ = status;
  }
  // How many installer downloads were asked for.
  [[nodiscard]] int downloads() const { return downloads_.load(); }
  [[nodiscard]] std::string endpoint() const { return base() + "/desktop/latest.json"; }
  [[nodiscard]] std::string file_url(const std::string& name) const { return base() + "/files/" + name; }
  [[nodiscard]] std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  std::filesystem::path files_;
  std::atomic<int> downloads_{0};
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::string manifest_ = "{}";
  int manifest_status_ = 200;
};

// A manifest for one version with the entry for this platform.
inline std::string manifest_json(const std::string& version, const std::string& url, const std::string& signature,
                                 const std::string& notes = "Faster uploads.",
                                 const std::string& date = "2025-06-01T09:30:00Z") {
  nlohmann::json manifest = {{"version", version},
                             {"notes", notes},
                             {"pub_date", date},
                             {"platforms", {{std::string(kUpdatePlatform), {{"url", url}, {"signature", signature}}}}}};
  return manifest.dump();
}

}  // namespace qv::updater::testing
