#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::bench {

// One measured quantity: a value in a unit ("ms", "µs", "s", "MiB", "bytes").
struct Figure {
  std::string label;  // who produced it: "quorvane", "bare webview", "pdftotext"
  double value = 0;
  std::string unit;
};

// Every benchmark prints each comparison as one line, program ÷ reference (below 1 is better):
//   startup to first view: quorvane 412 ms ÷ bare webview 398 ms = 1.04x (target ≤ 1.10x)
// A note, when given, follows in brackets (for instance that two outputs agree).
void print_ratio(std::string_view what, const Figure& program, const Figure& reference,
                 std::optional<double> target = std::nullopt, std::string_view note = {});

// A comparison that could not be made, and why, in the same place as its line.
void print_skipped(std::string_view what, std::string_view reason);

[[nodiscard]] std::string format_value(double value, std::string_view unit);

[[nodiscard]] double median(std::vector<double> values);

}  // namespace qv::bench
