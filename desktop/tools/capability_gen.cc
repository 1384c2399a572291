// Turns config/capabilities.json (the permission manifests and the program's capabilities)
// into the resolved permission table as C++ literals. Any unknown permission fails the build.
//
// usage: capability_gen <capabilities.json> <output.cc>
#include "cpp_literal.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

std::string kebab(std::string name) {
  for (char& c : name) {
    if (c == '_') c = '-';
  }
  return name;
}

// "core:window" -> "window"; "dialog" -> "dialog"; "core" has no commands of its own.
std::string plugin_of(const std::string& manifest) {
  return manifest.starts_with("core:") ? manifest.substr(5) : manifest;
}

struct Resolved {
  std::set<std::string> allow;
  std::set<std::string> deny;
};

class Resolver {
 public:
  explicit Resolver(const json& manifests) : manifests_(manifests) {}

  // A full permission id: "<manifest>:<permission>", the manifest itself may hold ':'.
  void add(const std::string& id, Resolved& out, int depth = 0) {
    if (depth > 16) throw std::runtime_error("permission sets nest too deeply at " + id);
    std::size_t colon = id.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("permission without a manifest: " + id);
    add_in(id.substr(0, colon), id.substr(colon + 1), out, depth);
  }

 private:
  void add_in(const std::string& manifest_name, const std::string& permission, Resolved& out, int depth) {
    auto manifest = manifests_.find(manifest_name);
    if (manifest == manifests_.end()) throw std::runtime_error("unknown manifest: " + manifest_name);
    const auto commands = manifest->value("commands", std::vector<std::string>{});
    const auto aliases = manifest->value("aliases", std::map<std::string, std::string>{});
    const std::string plugin = plugin_of(manifest_name);
    auto key = [&](const std::string& command) { return "plugin:" + plugin + "|" + command; };

    if (permission == "default") {
      const json& set = manifest->at("default");
      if (set.is_string() && set.get<std::string>() == "all") {
        for (const auto& command : commands) out.allow.insert(key(command));
        return;
      }
      for (const auto& entry : set.get<std::vector<std::string>>()) {
        if (entry.find(':') != std::string::npos) {
          add(entry, out, depth + 1);
        } else if (entry.starts_with("allow-") || entry.starts_with("deny-")) {
          add_in(manifest_name, entry, out, depth + 1);
        } else {
          add_in(manifest_name, "allow-" + kebab(entry), out, depth + 1);
        }
      }
      return;
    }
    for (bool allow : {true, false}) {
      const std::string prefix = allow ? "allow-" : "deny-";
      if (!permission.starts_with(prefix)) continue;
      const std::string name = permission.substr(prefix.size());
      std::string command;
      for (const auto& c : commands) {
        if (kebab(c) == name) command = c;
      }
      for (const auto& [alias, target] : aliases) {
        if (kebab(alias) == name) command = target;
      }
      if (command.empty()) break;
      (allow ? out.allow : out.deny).insert(key(command));
      return;
    }
    throw std::runtime_error("unknown permission: " + manifest_name + ":" + permission);
  }

  const json& manifests_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: capability_gen <capabilities.json> <output.cc>\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    const json file = json::parse(in);
    Resolver resolver(file.at("manifests"));

    std::multimap<std::string, std::size_t> allowed;  // key -> grant
    std::set<std::string> denied;
    std::ostringstream grants;
    std::ostringstream windows;
    std::size_t index = 0;
    for (const json& capability : file.at("capabilities")) {
      Resolved resolved;
      for (const auto& id : capability.at("permissions").get<std::vector<std::string>>()) resolver.add(id, resolved);
      const auto patterns = capability.at("windows").get<std::vector<std::string>>();
      if (patterns.empty()) throw std::runtime_error("a capability names no windows");
      windows << "constexpr std::array<std::string_view, " << patterns.size() << "> kWindows" << index << "{";
      for (const auto& pattern : patterns) windows << quoted(pattern) << ", ";
      windows << "};\n";
      grants << "    PermissionGrant{.local_only = " << (capability.value("local", true) ? "true" : "false")
             << ", .windows = kWindows" << index << "},\n";
      for (const auto& key : resolved.allow) {
        if (!resolved.deny.contains(key)) allowed.emplace(key, index);
      }
      denied.insert(resolved.deny.begin(), resolved.deny.end());
      ++index;
    }

    std::ofstream out(argv[2]);
    out << "// Generated by capability_gen from config/capabilities.json. Do not edit.\n"
           "#include <array>\n\n#include \"context/permission_table.h\"\n\nnamespace qv {\nnamespace {\n\n"
        << windows.str() << "\nconstexpr std::array<PermissionGrant, " << index << "> kGrants{\n"
        << grants.str() << "};\n\nconstexpr std::array<PermissionEntry, " << allowed.size() << "> kAllowed{\n";
    for (const auto& [key, grant] : allowed) out << "    PermissionEntry{" << quoted(key) << ", " << grant << "},\n";
    out << "};\n\nconstexpr std::array<std::string_view, " << denied.size() << "> kDenied{";
    for (const auto& key : denied) out << quoted(key) << ", ";
    out << "};\n\n}  // namespace\n\nconst PermissionTable& resolved_permissions() {\n"
           "  static constexpr PermissionTable kTable{kAllowed, kDenied, kGrants};\n  return kTable;\n}\n\n"
           "}  // namespace qv\n";
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& failure) {
    std::cerr << "capability_gen: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
