/*
 * Gathers the few values the revive code needs from three server config tables into one plain
 * struct that is passed by value.
 */
#include "client/game/fuhuo/FuhuoTables.h"

#include "client/config/ConfigManager.h"

namespace ostrel {
namespace {

// An absent column gives an empty optional, not 0, so it can't be mistaken for a scene id.
std::optional<int> SceneIdOf(const Json& table) {
  if (!table.Has("sceneId")) return std::nullopt;
  return table["sceneId"].AsInt();
}

}  // namespace

FuhuoTables FuhuoTables::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  ConfigManager& config = *ConfigManager::Instance;
  const Json relive = config.GetServerConfig("relive/ReliveConfig");
  const Json camp_war = config.GetServerConfig("camp/CampWarConfig");
  const Json warfare = config.GetServerConfig("warfare/WarfareFieldCfg");
  return {.yuanbao = relive["yuanbao"].AsInt(),
          .warfare_scene_id = SceneIdOf(warfare),
          .camp_war_scene_id = SceneIdOf(camp_war),
          .camp_war_relive_need_yb = camp_war["reliveNeedYb"].AsInt()};
}

}  // namespace ostrel
