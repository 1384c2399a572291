#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

// How the text extractor helper is run.
struct ExtractorLimits {
  std::filesystem::path helper;          // the quorvane-extract executable
  std::chrono::seconds time = std::chrono::seconds(60);  // wall clock, and as much processor time
  std::uint64_t memory = 1024ull * 1024 * 1024;           // address space
};

// How many helpers run at once; further extractions wait for one of them to end. Each may take
// its whole memory limit, and the pages ask for many files at a time.
inline constexpr std::ptrdiff_t kConcurrentExtractors = 4;

// quorvane-extract beside the running executable.
[[nodiscard]] std::filesystem::path default_extractor_helper();

// Runs the helper on an open document: `kind` is "pdf" or "docx", `enough` how many bytes of
// text are needed. Answers the first `keep` bytes of what it wrote, or the reason it failed:
// its own text, or how it ended (a signal, the time limit). The helper is killed and reaped
// whatever happens here. Waits while kConcurrentExtractors helpers are running.
[[nodiscard]] std::expected<std::string, std::string> run_extractor(const ExtractorLimits& limits, std::string_view kind,
                                                                    int document_fd, std::size_t enough,
                                                                    std::size_t keep);

}  // namespace qv
