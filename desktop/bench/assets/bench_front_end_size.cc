// The size of the front end as embedded: the asset table's compressed streams against the raw
// bytes of the build folder the table was made from.
#include <filesystem>
#include <string>

#include "bench/common/bench_report.h"
#include "context/asset_table.h"

int main() {
  namespace fs = std::filesystem;
  double stored = 0;
  std::size_t entries = 0;
  for (const qv::AssetEntry& entry : qv::AssetTable::embedded().entries()) {
    stored += static_cast<double>(entry.stored.size());
    ++entries;
  }
  double raw = 0;
  std::size_t files = 0;
  std::error_code error;
  for (const auto& item : fs::recursive_directory_iterator(QV_DIST_DIR, error)) {
    if (!item.is_regular_file()) continue;
    raw += static_cast<double>(item.file_size());
    ++files;
  }
  if (files == 0) {
    qv::bench::print_skipped("front end as embedded", "the build folder " QV_DIST_DIR " is empty or gone");
    return 0;
  }
  std::string note = std::to_string(entries) + " entries against " + std::to_string(files) + " files";
  qv::bench::print_ratio("front end as embedded", {"compressed asset table", stored / 1024, "KiB"},
                         {"raw build folder", raw / 1024, "KiB"}, std::nullopt, note);
  return 0;
}
