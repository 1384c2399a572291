// drive_fingerprint's hash of a 1 GiB file against `openssl dgst -sha256` on the same file.
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

#include "bench_timing.h"
#include "drive/sha256_file.h"

int main() {
  using namespace qv;
  bench::ScratchFolder scratch;
  std::filesystem::path file = scratch.path() / "one-gib.bin";
  {
    std::vector<char> block(1 << 20);
    std::mt19937_64 random(42);
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 1024; ++i) {
      for (char& byte : block) byte = static_cast<char>(random());
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
  }
  constexpr double kGib = 1.0;
  std::string ours, theirs;
  // Both read from the page cache after the first pass; the best of three is compared.
  double our_seconds = bench::best_seconds(3, [&] { ours = sha256_file_hex(file).value_or("failed"); });
  double openssl_seconds = bench::best_seconds(3, [&] {
    theirs = bench::run_command("openssl dgst -sha256 -r '" + file.string() + "'");
  });
  theirs = theirs.substr(0, theirs.find(' '));

  std::printf("drive_fingerprint, 1 GiB file\n");
  std::printf("  ours (sha256_file_hex): %.3f s  %.2f GiB/s\n", our_seconds, kGib / our_seconds);
  std::printf("  openssl dgst -sha256:   %.3f s  %.2f GiB/s\n", openssl_seconds, kGib / openssl_seconds);
  std::printf("  speed ratio ours/openssl: %.2fx (target 0.90x or better)\n", openssl_seconds / our_seconds);
  std::printf("  digests %s\n", ours == theirs ? "agree" : "DIFFER");
  return 0;
}
