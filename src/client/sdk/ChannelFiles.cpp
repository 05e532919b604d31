/*
 * Finds a channel's own files by putting SDK_CHANNEL into a path and testing that the path exists,
 * with a fallback when it does not.
 */
#include "client/sdk/ChannelFiles.h"

#include "client/config/BuildFlags.h"
#include "client/config/ModuleRegistry.h"
#include "native/FileUtils.h"

namespace ostrel {

std::string getLogoPath() {
  const std::string own = fmt::format("res/xui/login/channel/{}/logo.png", SDK_CHANNEL);
  return FileUtils::Instance->isFileExist(own) ? own : "res/xui/login/logo.png";
}

// The test comes before Load so that a channel without the module yields a default Json, which
// FullSdkPlatform::IsShowSuperMember indexes without a check.
Json loadSdkConfig() {
  const std::string module_path = fmt::format("sdk/channel/{}/sdkConfig", SDK_CHANNEL);
  return ModuleRegistry::Exists(module_path) ? ModuleRegistry::Load(module_path) : Json();
}

}  // namespace ostrel
