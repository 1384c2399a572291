#include "tests/e2e/reports_routes.h"

#include <nlohmann/json.hpp>

namespace qv::e2e {

using Json = nlohmann::json;

std::string export_part_path(const std::string& matter_id, int part) {
  return "/api/v1/matters/" + matter_id + "/export/parts/" + std::to_string(part);
}

std::string report_path(const std::string& matter_id, const std::string& slug) {
  return "/api/v1/matters/" + matter_id + "/reports/" + slug;
}

void route_reports(DesktopService& service, const ReportsFiles& files) {
  const DesktopService::Case& matter = DesktopService::kHarlow;
  // The manifest's sizes are taken from the bytes that are served, so the two agree: parts of
  // 300,000 and 4,096 bytes give a total of 304,096.
  const auto size = [](const std::string& bytes) { return static_cast<long long>(bytes.size()); };
  service.on_case_read(matter, "/export",
                       {{"documents", 3},
                        {"bytes", size(files.part_one) + size(files.part_two)},
                        {"parts", Json::array({{{"part", 1}, {"first", "HB-1"}, {"last", "HB-2"}, {"documents", 2}, {"bytes", size(files.part_one)}},
                                               {{"part", 2}, {"first", "HB-3"}, {"last", "HB-3"}, {"documents", 1}, {"bytes", size(files.part_two)}}})},
                        {"firmDrive", {{"count", 1}}}});
  // The captured bytes are constant within the handler and copied into each response, so a part
  // can be fetched again with the same result.
  const auto serve = [&service](std::string path, std::string bytes, std::string type) {
    service.http().on("GET", path, [&service, bytes = std::move(bytes), type = std::move(type)](const httplib::Request& request, httplib::Response& response) {
      if (!service.authorized(request, response)) return;
      response.set_content(bytes, type);
    });
  };
  serve(export_part_path(matter.id, 1), files.part_one, "application/zip");
  serve(export_part_path(matter.id, 2), files.part_two, "application/zip");

  // The second row ends in null, a cell without a value, beside a row that has all three.
  Json report = {{"slug", kFirstReport},
                 {"title", kFirstReportTitle},
                 {"blurb", "Each document the pleadings name."},
                 {"capability", "fact.edit"},
                 {"workProduct", false},
                 {"tables", Json::array({{{"caption", "Complaint"},
                                          {"columns", {"¶", "Document", "Status"}},
                                          {"rows", Json::array({Json::array({"12", "Master services agreement", "In the vault"}),
                                                                Json::array({"19", "Rate confirmation", nullptr})})}}})}};
  service.http().on("GET", report_path(matter.id, kFirstReport),
                    [&service, report, docx = files.report_docx](const httplib::Request& request, httplib::Response& response) {
                      if (!service.authorized(request, response)) return;
                      // An absent parameter reads as an empty string, so a request without a
                      // format gets the JSON.
                      if (request.get_param_value("format") == "docx") {
                        response.set_content(docx, "application/vnd.openxmlformats-officedocument.wordprocessingml.document");
                      } else {
                        response.set_content(report.dump(), "application/json");
                      }
                    });
}

}  // namespace qv::e2e
