/*
 * Turns scene JSON into plain structs. `FindSceneListRow` fetches one row of the scene list
 * through the module registry, while `SceneConfig::FromJson` is handed a scene's record and loads
 * nothing itself. The row readers at the top supply the elements of its monster, decoration and
 * door collections.
 */
#include "client/config/SceneConfig.h"

#include "client/config/JsonRows.h"
#include "client/config/ModulePaths.h"
#include "client/config/ModuleRegistry.h"
#include "engine/base/TableFlag.h"

namespace ostrel {
namespace {

ScenePlacement ReadPlacement(const Json& row) {
  return {row["id"].AsInt(), row["name"].AsString(), row["x"].AsInt(), row["y"].AsInt()};
}

SceneDoor ReadDoor(const Json& row) {
  // `to_scene_id` stays optional so that a door without a target differs from a door to scene 0;
  // the route search treats the former as faulty data.
  return {.x = row["x"].AsInt(),
          .y = row["y"].AsInt(),
          .to_scene_id = ReadOptionalNumber(row["to_scene_id"]),
          .to_scene_name = row["to_scene_name"].AsString(),
          .to_x = row["to_x"].AsInt(),
          .to_y = row["to_y"].AsInt(),
          .isHide = TableFlag(row["isHide"])};
}

}  // namespace

std::optional<SceneListRow> FindSceneListRow(int scene_id) {
  const Json row = ModuleRegistry::Load(ModulePath::SCENE_LIST)[std::to_string(scene_id)];
  if (!row.IsObject()) return std::nullopt;
  return SceneListRow{scene_id, row["name"].AsString(), row["res_id"].AsInt()};
}

SceneConfig SceneConfig::FromJson(const Json& record) {
  SceneConfig scene;
  scene.id = record["id"].AsInt();
  scene.name = record["name"].AsString();
  scene.music = record["music"].AsString();
  scene.width = record["width"].AsInt();
  scene.height = record["height"].AsInt();
  scene.autoFight = TableFlag(record["autoFight"]);
  scene.monsters = ReadRows(record["monsters"], ReadPlacement);
  // NPC rows keep their id under `npc_id`, so `ReadPlacement`, which reads `id`, does not fit
  // them.
  for (const Json& row : record["npcs"].Items()) {
    scene.npcs.push_back({row["npc_id"].AsInt(), row["name"].AsString(), row["x"].AsInt(), row["y"].AsInt()});
  }
  for (const auto& [key, row] : record["decorations"].Members()) scene.decorations[key] = ReadPlacement(row);

  const Json doors = record["doors"];
  // The scene's own id is the fallback here, so `scene.id` must be read before the doors.
  scene.doors.scene_id = doors["scene_id"].AsInt(scene.id);
  scene.doors.scene_name = doors["scene_name"].AsString();
  scene.doors.door_list = ReadRows(doors["door_list"], ReadDoor);
  return scene;
}

}  // namespace ostrel
