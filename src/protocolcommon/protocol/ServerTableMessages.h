#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/KeyedList.h"
#include "protocolcommon/records/ItemConfigRecord.h"

// System 65: tables that the client pulls from the server: items, NPCs, doors and the areas of scenes.
// Positions are tiles.
namespace ostrel {

// An NPC and where it stands.
struct NpcConfigEntry {
  int32_t npc_id = 0;
  std::string name;
  int32_t x = 0;
  int32_t y = 0;

  template <class IO>
  void Fields(IO& io) {
    io(npc_id, name, x, y);
  }
};

// A door and where it leads.
struct DoorEntry {
  uint16_t x = 0;
  uint16_t y = 0;
  int32_t to_scene_id = 0;
  std::string to_scene_name;
  uint16_t to_x = 0;
  uint16_t to_y = 0;

  template <class IO>
  void Fields(IO& io) {
    io(x, y, to_scene_id, to_scene_name, to_x, to_y);
  }
};

// The doors of one scene.
struct DoorScene {
  std::string scene_name;
  std::vector<DoorEntry> door_list;

  template <class IO>
  void Fields(IO& io) {
    io(scene_name);
    List<uint8_t>(io, door_list);
  }
};

// A corner of an area.
struct AreaPoint {
  uint16_t x = 0;
  uint16_t y = 0;

  template <class IO>
  void Fields(IO& io) {
    io(x, y);
  }
};

// A named polygon of a scene.
struct SceneAreaEntry {
  std::string area_name;
  std::vector<AreaPoint> point_list;
  uint16_t center_x = 0;
  uint16_t center_y = 0;

  template <class IO>
  void Fields(IO& io) {
    io(area_name);
    List<uint16_t>(io, point_list);
    io(center_x, center_y);
  }
};

// Asks for the configuration of some items.
struct CSItemConfigReq : ClientMessage<CSItemConfigReq, 65, 1> {
  std::vector<uint16_t> item_list;  // Item ids.

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, item_list);
  }
};

// The configurations that were asked for.
struct SCItemConfig : ServerMessage<SCItemConfig, 65, 1> {
  std::vector<ItemConfigRecord> item_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, item_list);
  }
};

// The doors between the scenes.
struct SCDoorConfig : ServerMessage<SCDoorConfig, 65, 2> {
  std::map<int32_t, DoorScene> door_scene_list;  // By scene id.

  template <class IO>
  void Fields(IO& io) {
    KeyedList<uint16_t>(io, door_scene_list);
  }
};

// Asks for a scene's NPCs.
struct CSNpcConfigReq : ClientMessage<CSNpcConfigReq, 65, 3> {
  int32_t scene_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(scene_id);
  }
};

// The NPCs of a scene.
struct SCNpcConfig : ServerMessage<SCNpcConfig, 65, 3> {
  int32_t scene_id = 0;
  std::vector<NpcConfigEntry> npc_list;

  template <class IO>
  void Fields(IO& io) {
    io(scene_id);
    List<uint16_t>(io, npc_list);
  }
};

// Asks for a scene's areas.
struct CSSceneAreaInfoReq : ClientMessage<CSSceneAreaInfoReq, 65, 4> {
  int32_t scene_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(scene_id);
  }
};

// The areas of a scene.
struct SCSceneAreaInfo : ServerMessage<SCSceneAreaInfo, 65, 4> {
  int32_t scene_id = 0;
  std::vector<SceneAreaEntry> area_list;

  template <class IO>
  void Fields(IO& io) {
    io(scene_id);
    List<uint16_t>(io, area_list);
  }
};

using ServerTableMessages = MessageList<CSItemConfigReq, SCItemConfig, SCDoorConfig, CSNpcConfigReq,
                                        SCNpcConfig, CSSceneAreaInfoReq, SCSceneAreaInfo>;

}  // namespace ostrel
