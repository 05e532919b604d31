#include "client/preload/RequireList.h"

#include <stdexcept>

#include "client/config/ConfigRoot.h"
#include "client/config/ModuleRegistry.h"

namespace ostrel {

std::optional<ModuleList> RequireList() {
  // An asset update may have replaced what was read before it.
  ModuleRegistry::RemoveAll();

  ModuleList steps;
  for (const std::string& path : StartupConfigList()) {
    // A module that fails here (a missing file, or a sheet that its texts name) leaves the loader for the
    // host's error hook: the game would otherwise start without it.
    steps.push_back([path] {
      if (ModuleRegistry::Load(path).IsNull()) throw std::runtime_error("start-up module failed: " + path);
    });
  }
  if (steps.empty()) return std::nullopt;
  steps.push_back(loadChargeConfig);
  return steps;
}

}  // namespace ostrel
