#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/config/SceneConfig.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// What the map window needs of a scene's map definition file. `id` and `res_id` are the scene's own id;
// each other value is absent when its element is missing or does not hold a number.
struct MapXmlConfig {
  int id = 0;
  int res_id = 0;
  std::optional<double>
      res_x;  // Where a scene drawn on another scene's pictures lies in that map, in its tiles.
  std::optional<double> res_y;
  std::optional<double> pixel_width;
  std::optional<double> pixel_height;
  std::optional<double> logic_width;  // The size in tiles.
  std::optional<double> logic_height;
};

// A boss drawn on the map of a scene, at its tile.
struct MapBossLabel {
  std::string name;  // The boss's name with its level.
  int BossId = 0;    // The boss's monster id.
  int x = 0;
  int y = 0;
};

// The layout of the world beyond the screen: the doors of the scenes entered so far, the NPCs of a scene,
// the boss labels and the map definition values. Its central job is the door search, which picks the door of
// a scene to walk to on the way to another scene; a walk across scenes repeats it in every scene it reaches.
class MapData : public Singleton<MapData> {
 public:
  MapData() : Singleton(this, "MapData") {}

  // Keeps a scene's doors for the rest of the run, over those kept before.
  void AddDoorInfo(int scene_id, SceneDoors door_scene_cfg);
  // Replaces every kept door set, keyed by scene id.
  void SetDoorInfo(std::map<int, SceneDoors> door_scene_list);
  // The kept doors of a scene in their order; empty when none are kept.
  std::vector<SceneDoor> GetDoorList(int scene_id) const;

  // The door of `scene_id` to walk to on the way to `to_scene_id`, found in the scenes' records whether they
  // have been entered or not: nothing for the same scene, for a target that no chain of doors reaches and for
  // faulty data, which is logged. The search is depth first, a scene's own doors to the target before any
  // detour and the detours in the doors' order, so the route need not be the shortest.
  std::optional<SceneDoor> GetDoorCfg(int scene_id, int to_scene_id) const;

  // The server's list is kept apart; the map draws the NPCs of the scene's record.
  void SetNpcList(int scene_id, std::vector<NpcConfigEntry> npc_list);
  const std::map<int, std::vector<NpcConfigEntry>>& GetServerNpcLists() const { return npc_scene_list_; }
  // The NPCs of the scene's record; empty, with a logged error, for a scene without one.
  std::vector<SceneNpc> GetNpcList(int scene_id) const;

  // The boss labels of a scene, from the first row of the label table for it; empty when it has none.
  static std::vector<MapBossLabel> GetMapBossList(int scene_id);
  // The tile of a boss's first label in that list, or (-1, -1).
  static std::pair<int, int> GetMapBossPos(int scene_id, int boss_id);

  // Read from "config/map/<scene id>.xml" on the first request and kept for the run, also when the file is
  // missing.
  const MapXmlConfig& GetMapXmlConfig(int scene_id);

  // The text between the first "<name>" and the first "</name>" after it; "" without such a pair. Nothing
  // else of XML is understood: attributes, nesting and entities are not.
  static std::string GetXmlValue(std::string_view xml_str, std::string_view name);

 private:
  std::map<int, SceneDoors> door_scene_list_;
  std::map<int, std::vector<NpcConfigEntry>> npc_scene_list_;
  std::map<int, MapXmlConfig> map_xml_cfg_list_;
};

}  // namespace ostrel
