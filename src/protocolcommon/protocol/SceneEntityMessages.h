#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "protocolcommon/AttrTable.h"
#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/records/SceneRecords.h"

// System 0: the objects in sight of the main role, its scene and its area. Positions are tiles.
namespace ostrel {

// What may hold in an area of a map.
namespace MapAreaAttribute {
inline constexpr int aaSaft = 1;              // A safe zone.
inline constexpr int aaNotCrossMan = 2;       // Players block the way.
inline constexpr int aaNotCrossMonster = 3;   // Monsters block the way.
inline constexpr int aaNotCallZhanJiang = 4;  // No companion may be called.
}  // namespace MapAreaAttribute

// The names in a creature's name text, whose positions are separated by backslashes; see also RoleNames.
struct CreatureNames {
  std::string name;
  std::string owner_name;

  static CreatureNames Parse(std::string_view all_name);
};

// Changed attribute slots of one object.
struct ObjAttrChanges {
  int64_t obj_id = 0;
  std::vector<AttrChange> attr_list;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id);
    List<uint8_t>(io, attr_list);
  }
};

// A monster, hero, pet or NPC comes into sight. What its kind does not carry is at its default.
struct SCVisibleObjEnter : ServerMessage<SCVisibleObjEnter, 0, 2> {
  EntityType entity_type = EntityType::None;
  int64_t obj_id = 0;
  std::string all_name;  // See CreatureNames.
  AttrTable attr;

  // Monsters, heroes and pets.
  uint32_t nDigDropHp = 0;
  uint32_t name_color = 0;
  uint8_t atk_type = 0;
  std::vector<BuffEntry> buff_list;  // Heroes and pets.
  std::vector<EffectEntry> effect_list;
  int64_t owner_obj_id = 0;  // Monsters and pets.
  uint8_t is_hide_name = 0;  // Pets.
  uint16_t monster_id = 0;

  // Monsters.
  std::string vest_name;  // Whom a boss's drops belong to.
  uint8_t monster_type = 0;
  // When a tombstone vanishes, in seconds since MINI_TIME_BASE. The server appends it for the monster id
  // GlobalConfig.TombstoneMonsterID and for no other.
  std::optional<int32_t> monster_live_time;

  // NPCs.
  int8_t npc_type = 0;
  uint8_t task_state = 0;  // The quest mark.
  uint8_t npc_id = 0;

  // `monster_live_time` in Unix seconds; 0 without one.
  int64_t LiveUnixTime() const { return monster_live_time ? MINI_TIME_BASE + *monster_live_time : 0; }

  void Fields(MsgAdapter& io);
};

// Selects an object.
struct CSSelectObjReq : ClientMessage<CSSelectObjReq, 0, 3> {
  int64_t obj_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id);
  }
};

// Reports a tapped tile.
struct CSClickScenePosReq : ClientMessage<CSClickScenePosReq, 0, 4> {
  uint16_t click_x = 0;
  uint16_t click_y = 0;

  template <class IO>
  void Fields(IO& io) {
    io(click_x, click_y);
  }
};

// Another player comes into sight.
struct SCVisibleObjEnterRole : ServerMessage<SCVisibleObjEnterRole, 0, 4> {
  int64_t obj_id = 0;
  std::string all_name;  // See RoleNames.
  uint8_t is_transport = 0;
  AttrTable attr;  // The two boss-kill slots are present only when a flag is set.
  uint32_t name_color = 0;
  std::vector<EffectEntry> effect_list;

  void Fields(MsgAdapter& io);
};

// An object leaves sight.
struct SCVisibleObjLeave : ServerMessage<SCVisibleObjLeave, 0, 5> {
  int64_t obj_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id);
  }
};

// Attributes of an object in sight changed.
struct SCEntityAttrChange : ServerMessage<SCEntityAttrChange, 0, 6>, ObjAttrChanges {
  using ObjAttrChanges::Fields;
};

// The main role moves to a scene.
struct SCChangeScene : ServerMessage<SCChangeScene, 0, 13> {
  std::string scene_name;
  std::string map_name;
  uint16_t scene_id = 0;
  uint16_t pos_x = 0;
  uint16_t pos_y = 0;
  uint32_t tele_port = 0;   // The TelePort kind that brought it here.
  uint32_t tele_value = 0;  // After a teleport to an NPC, the NPC to select.
  int32_t tele_param = 0;

  template <class IO>
  void Fields(IO& io) {
    io(scene_name, map_name, scene_id, pos_x, pos_y, tele_port, tele_value, tele_param);
  }
};

// The quest mark of an NPC.
struct SCNpcTaskState : ServerMessage<SCNpcTaskState, 0, 33> {
  int64_t obj_id = 0;
  uint8_t task_state = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, task_state);
  }
};

// The new colour of an object's name.
struct SCChangeRoleNameColor : ServerMessage<SCChangeRoleNameColor, 0, 37> {
  int64_t obj_id = 0;
  uint32_t name_color = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, name_color);
  }
};

// An object's new names.
struct SCChangeName : ServerMessage<SCChangeName, 0, 40> {
  int64_t obj_id = 0;
  std::string name;  // See CreatureNames and RoleNames.

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, name);
  }
};

// The area in which the main role stands.
struct SCAreaAttr : ServerMessage<SCAreaAttr, 0, 41> {
  std::string area_name;
  std::vector<int32_t> flags;  // Bit b of word k stands for attribute 32 k + b + 1.

  // The MapAreaAttribute ids that hold there.
  std::set<int> Attributes() const;

  template <class IO>
  void Fields(IO& io) {
    io(area_name);
    List<uint8_t>(io, flags);
  }
};

// Attributes of a subordinate changed.
struct SCXiaShuAttrChange : ServerMessage<SCXiaShuAttrChange, 0, 43>, ObjAttrChanges {
  using ObjAttrChanges::Fields;
};

// A teleport point or another special entity comes into sight.
struct SCSpecialEntity : ServerMessage<SCSpecialEntity, 0, 53> {
  int64_t obj_id = 0;
  uint16_t model_id = 0;
  uint16_t pos_x = 0;
  uint16_t pos_y = 0;
  std::string name;

  EntityType GetEntityType() const { return static_cast<EntityType>(obj_id >> 32); }

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, model_id, pos_x, pos_y, name);
  }
};

// An object's new title.
struct SCChangeRoleTitle : ServerMessage<SCChangeRoleTitle, 0, 62> {
  int64_t obj_id = 0;
  std::string title_name;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, title_name);
  }
};

using SceneEntityMessages =
    MessageList<SCVisibleObjEnter, CSSelectObjReq, CSClickScenePosReq, SCVisibleObjEnterRole,
                SCVisibleObjLeave, SCEntityAttrChange, SCChangeScene, SCNpcTaskState, SCChangeRoleNameColor,
                SCChangeName, SCAreaAttr, SCXiaShuAttrChange, SCSpecialEntity, SCChangeRoleTitle>;

}  // namespace ostrel
