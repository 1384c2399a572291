// The folder order of the source checked on its own, before anything of the program is built
// (scripts/check-layers): every include under <project>/src and every link of its CMake files.
// Prints each breach and exits 1 when there is one, 2 when the tree cannot be read.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/unit/include_rules.h"
#include "tests/unit/link_rules.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <project folder>\n", argv[0]);
    return 2;
  }
  const fs::path project(argv[1]);
  auto includes = qv::include_rules::scan(project / "src");
  if (!includes) {
    std::fprintf(stderr, "check-layers: %s\n", includes.error().c_str());
    return 2;
  }
  auto links = qv::link_rules::scan(project);
  if (!links) {
    std::fprintf(stderr, "check-layers: %s\n", links.error().c_str());
    return 2;
  }
  // Each line names its file from where the check was started, so that it can be opened as it is.
  for (qv::folder_order::Breach breach : includes->breaches) {
    breach.file = (project / "src" / breach.file).generic_string();
    std::fprintf(stderr, "%s\n", describe(breach).c_str());
  }
  for (qv::folder_order::Breach breach : links->breaches) {
    breach.file = (project / breach.file).generic_string();
    std::fprintf(stderr, "%s\n", describe(breach).c_str());
  }
  const std::size_t breaches = includes->breaches.size() + links->breaches.size();
  if (breaches > 0) {
    std::fprintf(stderr, "check-layers: %zu breach%s of the folder order (desktop/tests/unit/folder_order.cc)\n",
                 breaches, breaches == 1 ? "" : "es");
    return 1;
  }
  std::printf("check-layers: %zu files and %zu links keep to the folder order\n", includes->files.size(),
              links->links.size());
  return 0;
}
