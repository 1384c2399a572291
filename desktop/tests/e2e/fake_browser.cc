/*
 * Installs a shell script as the handler of web addresses in a home folder and reads back what the
 * script was given. The script runs as a process of its own and appends each address to a log,
 * which is its only link to this class. next_address() polls that log and hands out each line
 * once, in order; visit() then fetches an address over HTTP.
 */
#include "tests/e2e/fake_browser.h"

#include <httplib.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;

// The whole lines of `file`: a line still being written is left for the next look.
std::vector<std::string> lines_of(const fs::path& file) {
  // A log that does not exist yet reads as empty text, so there are no lines until the first
  // address arrives.
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string all = text.str();
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(all.substr(start, end - start));
  }
  return lines;
}

}  // namespace

FakeBrowser::FakeBrowser(const fs::path& home) : log_(home / "browser-addresses") {
  fs::path program = home / "fake-browser";
  // The newline is printed last and marks the address as whole for lines_of(). The temporary
  // stream closes at the end of the statement, so the script is complete before it is made
  // executable.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log_.string() << "'\n";
  fs::permissions(program, fs::perms::owner_all);
  fs::create_directories(home / ".local/share/applications");
  std::ofstream(home / ".local/share/applications/qv-test-browser.desktop")
      << "[Desktop Entry]\nType=Application\nName=Test Browser\nExec=" << program.string()
      << " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\nNoDisplay=true\n";
  fs::create_directories(home / ".config");
  std::ofstream(home / ".config/mimeapps.list")
      << "[Default Applications]\nx-scheme-handler/http=qv-test-browser.desktop\n"
         "x-scheme-handler/https=qv-test-browser.desktop\n";
}

std::optional<std::string> FakeBrowser::next_address(std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    auto lines = lines_of(log_);
    // seen_ counts the lines already handed out: with two lines and seen_ at 1, the second is
    // returned and seen_ becomes 2.
    if (lines.size() > seen_) return lines[seen_++];
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

FakeBrowser::Page FakeBrowser::visit(const std::string& address) {
  // "http://host:port" and the rest.
  std::size_t path_at = address.find('/', address.find("//") + 2);
  std::string origin = address.substr(0, path_at);
  std::string target = path_at == std::string::npos ? "/" : address.substr(path_at);
  httplib::Client client(origin);
  client.set_follow_location(true);
  client.set_read_timeout(30, 0);
  auto reply = client.Get(target);
  // When no reply arrives the page keeps status 0, which sets it apart from an HTTP error.
  if (!reply) return {};
  return {reply->status, reply->body};
}

}  // namespace qv::e2e
