#include "client/preload/RequireList.h"

#include "client/config/ConfigRoot.h"
#include "client/config/ModuleRegistry.h"

namespace ostrel {

std::optional<ModuleList> RequireList() {
  // An asset update may have replaced what was read before it.
  ModuleRegistry::RemoveAll();

  ModuleList steps;
  for (const std::string& path : StartupConfigList()) steps.push_back([path] { ModuleRegistry::Load(path); });
  if (steps.empty()) return std::nullopt;
  steps.push_back(loadChargeConfig);
  return steps;
}

}  // namespace ostrel
