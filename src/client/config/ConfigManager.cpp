/*
 * Serves data modules from two caches, one of JSON records by module path and one of typed scenes
 * by id. The JSON getters build a path and end in GetConfig, which runs the module through
 * ModuleRegistry on a miss. A hit renews the entry's time, and a repeating timer sweeps out
 * entries left unused for longer than KEEP_TIME. Failed loads are not cached, so the next request
 * tries the file again.
 */
#include "client/config/ConfigManager.h"

#include "client/config/ModulePaths.h"
#include "client/config/ModuleRegistry.h"
#include "client/config/SceneConfig.h"
#include "client/config/ServerModules.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

std::string ScenePath(int scene_id) {
  return fmt::format("{}/scene_{}", ModulePath::SCENE_FOLDER, scene_id);
}

template <class Entry>
auto Touch(Entry& entry) {
  entry.time = Status.NowTime;
  return entry.cfg;
}

// The comparison is strict: an entry last requested at 100 survives a sweep at 220 and goes at the
// first one after it.
template <class Cache>
void DropUnused(Cache& cache) {
  std::erase_if(
      cache, [&](const auto& item) { return item.second.time + ConfigManager::KEEP_TIME < Status.NowTime; });
}

}  // namespace

ConfigManager::ConfigManager()
    : Singleton(this, "ConfigManager"),
      timer_quest_(GlobalTimerQuest->AddRunQuest([this] { Sweep(); }, SWEEP_INTERVAL)) {}

Json ConfigManager::GetConfig(std::string_view module_path) {
  if (const auto held = cfg_list_.find(module_path); held != cfg_list_.end()) return Touch(held->second);
  Json record = ModuleRegistry::Run(module_path);
  if (!record.IsNull()) cfg_list_[std::string(module_path)] = {record, Status.NowTime};
  return record;
}

Json ConfigManager::GetAutoConfig(std::string_view name) {
  return GetFromFolder(ModulePath::AUTO_FOLDER, name);
}

Json ConfigManager::GetAutoItemConfig(std::string_view name) {
  return GetFromFolder(ModulePath::AUTO_ITEM_FOLDER, name);
}

Json ConfigManager::GetUiConfig(std::string_view name) {
  return GetFromFolder(ModulePath::UI_FOLDER, name);
}

Json ConfigManager::GetServerConfig(std::string_view path) {
  Json module = GetFromFolder(ModulePath::SERVER_FOLDER, path);
  return ServerModules::FormOf(module) == ServerModules::Form::GLOBAL ? ServerModules::RanMarker() : module;
}

Json ConfigManager::GetServerGlobal(std::string_view path, std::string_view name) {
  // Called for its side effect: running a global-form module assigns its globals in the registry.
  // If the record is still cached, the globals of the earlier run answer.
  GetServerConfig(path);
  Json global = ModuleRegistry::Global(name);
  if (global.IsNull()) ErrorLog("server module", path, "assigns no global", name);
  return global;
}

std::shared_ptr<const SceneConfig> ConfigManager::GetSceneConfig(int scene_id) {
  if (const auto held = scene_cfg_list_.find(scene_id); held != scene_cfg_list_.end()) {
    return Touch(held->second);
  }
  if (!FindSceneListRow(scene_id)) return nullptr;

  const Json record = ModuleRegistry::Run(ScenePath(scene_id));
  // A missing id reads as -1, so a file without a record of this scene is refused before it can be
  // converted and cached.
  if (record["id"].AsInt(-1) != scene_id) {
    ErrorLog("the scene file holds no record of scene", scene_id);
    return nullptr;
  }
  auto scene = std::make_shared<const SceneConfig>(SceneConfig::FromJson(record));
  scene_cfg_list_[scene_id] = {scene, Status.NowTime};
  return scene;
}

Json ConfigManager::GetFromFolder(std::string_view folder, std::string_view name) {
  return GetConfig(fmt::format("{}/{}", folder, name));
}

void ConfigManager::Sweep() {
  DropUnused(cfg_list_);
  DropUnused(scene_cfg_list_);
}

}  // namespace ostrel
