/*
 * Turns benchmark figures into single lines on standard output. A caller reduces its rounds with
 * median and hands the results to print_ratio, which formats both sides through format_value, or
 * calls print_skipped when there is nothing to compare. No state is kept between calls, and each
 * line is flushed as soon as it is printed.
 */
#include "bench/common/bench_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv::bench {

std::string format_value(double value, std::string_view unit) {
  char buffer[64];
  double magnitude = std::fabs(value);
  // Decimals shrink as the value grows, keeping about three significant digits: 412.3 gives 412,
  // 39.84 gives 39.8, 1.5 gives 1.50 and 0.0421 gives 0.042.
  int decimals = magnitude >= 100 ? 0 : magnitude >= 10 ? 1 : magnitude >= 1 ? 2 : 3;
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  if (!unit.empty()) text += " " + std::string(unit);
  return text;
}

void print_ratio(std::string_view what, const Figure& program, const Figure& reference, std::optional<double> target,
                 std::string_view note) {
  std::string line = std::string(what) + ": " + program.label + " " + format_value(program.value, program.unit) +
                     " ÷ " + reference.label + " " + format_value(reference.value, reference.unit) + " = ";
  char ratio[32];
  // A zero reference, such as the median of no samples, has no ratio.
  if (reference.value > 0) {
    std::snprintf(ratio, sizeof ratio, "%.2fx", program.value / reference.value);
  } else {
    std::snprintf(ratio, sizeof ratio, "n/a");
  }
  line += ratio;
  std::string brackets;
  if (target) {
    char text[32];
    std::snprintf(text, sizeof text, "target ≤ %.2fx", *target);
    brackets = text;
  }
  if (!note.empty()) brackets += (brackets.empty() ? "" : "; ") + std::string(note);
  if (!brackets.empty()) line += " (" + brackets + ")";
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void print_skipped(std::string_view what, std::string_view reason) {
  std::printf("%.*s: not measured (%.*s)\n", static_cast<int>(what.size()), what.data(), static_cast<int>(reason.size()),
              reason.data());
  std::fflush(stdout);
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t middle = values.size() / 2;
  // With four values middle is 2, so sorted items 1 and 2 are averaged.
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace qv::bench
