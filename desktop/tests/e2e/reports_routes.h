#pragma once

#include <string>

#include "tests/e2e/desktop_service.h"

namespace qv::e2e {

// What the stand-in serves for Harlow's reports and export: the files are fixed bytes (not
// valid ZIP or Word files: the program only carries them), so that a saved copy can be compared
// byte for byte.
struct ReportsFiles {
  std::string part_one;
  std::string part_two;
  std::string report_docx;
};

// The report the Reports sheet offers first to Harlow's default rights.
inline constexpr const char* kFirstReport = "documents-referred-to";
inline constexpr const char* kFirstReportTitle = "Documents referred to in the pleadings";

// GET .../export (a manifest of two parts), .../export/parts/1 and /2, and
// .../reports/documents-referred-to (JSON, or the Word file with ?format=docx).
void route_reports(DesktopService& service, const ReportsFiles& files);

std::string export_part_path(const std::string& matter_id, int part);
std::string report_path(const std::string& matter_id, const std::string& slug);

}  // namespace qv::e2e
