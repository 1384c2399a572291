#pragma once

#include "context/asset_table.h"
#include "context/configuration.h"

namespace qv {

// What the program is built with: its configuration and its embedded front end.
struct AppContext {
  AppConfig config;
  const AssetTable* assets = nullptr;
};

// Straight-line construction from the values compiled into the program.
[[nodiscard]] AppContext generated_context();

}  // namespace qv
