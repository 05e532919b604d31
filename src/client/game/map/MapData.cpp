/*
 * Answers questions about scenes from several sources: doors and server NPC lists kept by scene
 * id, the scene records of ConfigManager, a label module and the map definition files. Absent or
 * faulty data becomes an empty result, a (-1, -1) tile or an absent value, so callers must test
 * for those. Boss labels are looked up through the module registry on each request, while a map
 * definition is parsed once and then served from the cache.
 */
#include "client/game/map/MapData.h"

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/config/ModulePaths.h"
#include "client/config/ModuleRegistry.h"
#include "client/config/SceneRoute.h"
#include "client/game/common/ResPath.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "native/UtilEx.h"

namespace ostrel {
namespace {

// The label's name is the key of its text in the server's sheet of scene names.
constexpr std::string_view LABEL_NAMES = "SceneName";

// Empty both when the cell holds no number and when ToInt yields nothing for it.
std::optional<int> ReadInt(const Json& cell) {
  const auto number = cell.ToNumber();
  return number ? ToInt(*number) : std::nullopt;
}

std::optional<MapBossLabel> ReadLabel(const Json& row, int scene_id) {
  const auto boss_id = ReadInt(row["BossId"]);
  const auto x = ReadInt(row["x"]);
  const auto y = ReadInt(row["y"]);
  // Drops this label only; the scene's other labels are still read.
  if (!boss_id || !x || !y) {
    ErrorLog("[MapData] map label without a boss or a tile, scene_id:", scene_id, row.Dump());
    return std::nullopt;
  }
  return MapBossLabel{Lang::Text(LABEL_NAMES, row["name"].AsString()), *boss_id, *x, *y};
}

// The table's first row for the scene; null when it has none.
Json FindLabelRow(int scene_id) {
  const Json table = ModuleRegistry::Load(ModulePath::MAP_LABELS);
  if (!table.IsArray()) {
    // A missing or malformed module has been logged by the registry.
    if (!table.IsNull()) ErrorLog("[MapData] the map labels are not a list");
    return {};
  }
  for (const Json& row : table.Items()) {
    // A row without a numeric sceneId gives an empty optional, which equals no id, so it is passed
    // over.
    if (row["sceneId"].ToNumber() == scene_id) return row;
  }
  return {};
}

std::optional<double> ReadXmlNumber(std::string_view xml_str, std::string_view name, int scene_id) {
  const std::string text = MapData::GetXmlValue(xml_str, name);
  // A missing or empty element is passed over silently; only text that fails to parse is logged.
  if (text.empty()) return std::nullopt;
  const auto number = ParseNumber(text);
  if (!number) ErrorLog("[MapData] map value is not a number, scene_id:", scene_id, name, text);
  return number;
}

}  // namespace

void MapData::AddDoorInfo(int scene_id, SceneDoors door_scene_cfg) {
  door_scene_list_[scene_id] = std::move(door_scene_cfg);
}

void MapData::SetDoorInfo(std::map<int, SceneDoors> door_scene_list) {
  door_scene_list_ = std::move(door_scene_list);
}

std::vector<SceneDoor> MapData::GetDoorList(int scene_id) const {
  const auto found = door_scene_list_.find(scene_id);
  // Hands out a copy, so changing the result does not touch the kept doors.
  return found != door_scene_list_.end() ? found->second.door_list : std::vector<SceneDoor>{};
}

std::optional<SceneDoor> MapData::GetDoorCfg(int scene_id, int to_scene_id) const {
  if (scene_id == to_scene_id) return std::nullopt;
  if (ConfigManager::Instance == nullptr) {
    ErrorLog("[MapData] no configuration manager for the door search");
    return std::nullopt;
  }
  // Scenes are fetched by id as the search reaches them; the doors kept in door_scene_list_ play
  // no part.
  const std::vector<SceneDoor> route = FindSceneRoute(
      scene_id, to_scene_id, [](int id) { return ConfigManager::Instance->GetSceneConfig(id); });
  if (route.empty()) return std::nullopt;
  // Only the first step is returned: on a route from scene 1 through 2 to 3, the caller gets the
  // door to 2 and has to ask again from there.
  return route.front();
}

void MapData::SetNpcList(int scene_id, std::vector<NpcConfigEntry> npc_list) {
  npc_scene_list_[scene_id] = std::move(npc_list);
}

std::vector<SceneNpc> MapData::GetNpcList(int scene_id) const {
  // A missing configuration manager is treated like a missing scene, with the same log entry and
  // an empty list.
  const auto scene =
      ConfigManager::Instance != nullptr ? ConfigManager::Instance->GetSceneConfig(scene_id) : nullptr;
  if (!scene) {
    ErrorLog("[MapData] no scene config for its npcs, scene_id:", scene_id);
    return {};
  }
  return scene->npcs;
}

std::vector<MapBossLabel> MapData::GetMapBossList(int scene_id) {
  std::vector<MapBossLabel> labels;
  for (const Json& row : FindLabelRow(scene_id)["labels"].Items()) {
    if (auto label = ReadLabel(row, scene_id)) labels.push_back(std::move(*label));
  }
  return labels;
}

std::pair<int, int> MapData::GetMapBossPos(int scene_id, int boss_id) {
  // Builds the whole label list for each call, and the first label with the boss's id wins.
  for (const MapBossLabel& label : GetMapBossList(scene_id)) {
    if (label.BossId == boss_id) return {label.x, label.y};
  }
  return {-1, -1};
}

const MapXmlConfig& MapData::GetMapXmlConfig(int scene_id) {
  // A record made from a missing file is found here too, so that file is tried and logged once per
  // scene.
  if (const auto cached = map_xml_cfg_list_.find(scene_id); cached != map_xml_cfg_list_.end()) {
    return cached->second;
  }
  // The native map's own file, which lies below data/ like every table.
  const std::string path = "data/" + ResPath::GetGameMapConfigPath(scene_id);
  const std::string text = UtilEx::Instance != nullptr ? UtilEx::Instance->readText(path) : std::string();
  if (text.empty()) ErrorLog("[MapData] no map definition file", path);

  // Creates the cache entry in place. References into a std::map survive later insertions, so the
  // returned one stays valid when other scenes are added.
  MapXmlConfig& record = map_xml_cfg_list_[scene_id];
  record.id = scene_id;
  record.res_id = scene_id;
  // With an empty text this and the reads below all give absent values and log nothing further.
  record.res_x = ReadXmlNumber(text, "res_x", scene_id);
  record.res_y = ReadXmlNumber(text, "res_y", scene_id);
  record.pixel_width = ReadXmlNumber(text, "pixel_width", scene_id);
  record.pixel_height = ReadXmlNumber(text, "pixel_height", scene_id);
  record.logic_width = ReadXmlNumber(text, "logic_width", scene_id);
  record.logic_height = ReadXmlNumber(text, "logic_height", scene_id);
  return record;
}

std::string MapData::GetXmlValue(std::string_view xml_str, std::string_view name) {
  const std::string open = fmt::format("<{}>", name);
  const std::string close = fmt::format("</{}>", name);
  const size_t begin = xml_str.find(open);
  if (begin == std::string_view::npos) return "";
  // For "res_x" in "<res_x>12</res_x>" the opening tag starts at 0 and is 7 long, so the text
  // starts at 7, the closing tag is found at 9 and the result is "12".
  const size_t text_begin = begin + open.size();
  // Searching from the text's start ignores a closing tag that stands before the opening one.
  const size_t end = xml_str.find(close, text_begin);
  if (end == std::string_view::npos) return "";
  return std::string(xml_str.substr(text_begin, end - text_begin));
}

}  // namespace ostrel
