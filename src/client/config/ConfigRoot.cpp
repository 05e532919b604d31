/*
 * Reads start-up settings through ModuleRegistry::Load, which keeps the modules it could read.
 */
#include "client/config/ConfigRoot.h"

#include "client/config/BuildFlags.h"
#include "client/config/JsonRows.h"
#include "client/config/ModulePaths.h"
#include "client/config/ModuleRegistry.h"

namespace ostrel {
namespace {

std::string ChargeConfigPath(int channel) {
  return fmt::format("{}/vip/{}/ChargeConfig", ModulePath::SERVER_FOLDER, channel);
}

}  // namespace

std::vector<std::string> StartupConfigList() {
  return ReadTexts(ModuleRegistry::Load(ModulePath::STARTUP_LIST));
}

Json loadChargeConfig() {
  if (SDK_CHANNEL <= 0) return {};
  const std::string own = ChargeConfigPath(SDK_CHANNEL);
  // Asking Exists first keeps a channel without its own file from being logged as an error; it
  // gets the default channel's path instead.
  return ModuleRegistry::Load(ModuleRegistry::Exists(own) ? own : ChargeConfigPath(DEFAULT_SDK_CHANNEL));
}

ServerConstants ServerConstants::Load() {
  const Json table = ModuleRegistry::Load(ModulePath::SERVER_CONSTANTS);
  // The values are matched to the members by position, so this order must follow the declaration
  // in ServerConstants.
  return {table["TombstoneMonsterID"].AsInt(), table["MapTransmiShoesLv"].AsInt(),
          ReadNumbers(table["MapTransmiShoesTaskId"]), ReadNumbers(table["UseCloseBagItemId"]),
          table["MapTransmiShoesCoin"].AsInt()};
}

}  // namespace ostrel
