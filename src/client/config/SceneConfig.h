#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

// The scene list and the record of one scene. Positions are cells of the scene's grid.
namespace ostrel {

struct SceneListRow {
  int id = 0;
  std::string name;  // Never shown: players see the name in the scene's record.
  int res_id = 0;    // The folder of the scene's pictures; 0 when the row names none.
};

// Nothing for a scene that does not exist.
std::optional<SceneListRow> FindSceneListRow(int scene_id);

struct SceneDoor {
  int x = 0;
  int y = 0;
  std::optional<int> to_scene_id;  // Absent only in faulty data.
  std::string to_scene_name;
  int to_x = 0;
  int to_y = 0;
  bool isHide = false;  // The door has no mark on the scene map.
};

struct SceneDoors {
  int scene_id = 0;
  std::string scene_name;
  std::vector<SceneDoor> door_list;
};

struct SceneNpc {
  int npc_id = 0;
  std::string name;
  int x = 0;
  int y = 0;
};

// Where a monster or a decoration stands.
struct ScenePlacement {
  int id = 0;
  std::string name;
  int x = 0;
  int y = 0;
};

struct SceneConfig {
  static SceneConfig FromJson(const Json& record);

  int id = 0;
  std::string name;
  std::string music;  // A file of the background music folder; empty for the default music.
  int width = 0;      // Of the map picture, in pixels.
  int height = 0;
  bool autoFight = false;  // Auto-battle starts on entry.
  std::vector<ScenePlacement> monsters;
  std::vector<SceneNpc> npcs;
  std::map<std::string, ScenePlacement> decorations;  // By the key of the object in the scene.
  SceneDoors doors;
};

}  // namespace ostrel
