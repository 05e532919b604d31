#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/common/CommonConsts.h"
#include "client/game/vo/VoField.h"
#include "client/game/vo/VoSlots.h"
#include "protocolcommon/records/SceneRecords.h"

namespace ostrel {

// What the server or the scene configuration says about one scene object. The scene object that wraps a
// record reads and writes it by field name or by attribute slot; a name that the record's class does not
// declare reads as absent until it is set. Colours are 0xAARRGGBB.
class BaseVo {
 public:
  BaseVo() = default;
  BaseVo(const BaseVo&) = default;
  BaseVo& operator=(const BaseVo&) = default;
  virtual ~BaseVo() = default;

  // A slot that does not exist, or one the record does not hold yet, reads as absent.
  std::optional<double> GetAttr(int slot) const;
  std::optional<VoValue> GetAttr(std::string_view name) const;
  // A slot that does not exist is ignored.
  void SetAttr(int slot, double value) { attr.Set(slot, value); }
  // A value whose kind (number or text) does not fit the declared field is logged and ignored.
  void SetAttr(std::string_view name, VoValue value);

  // The value as a number: 0 when absent or a text.
  double GetNumber(std::string_view name) const;
  // The value as a text: "" when absent or a number.
  std::string GetText(std::string_view name) const;

  int64_t obj_id = COMMON_CONSTS::INVALID_OBJID;  // Positive from the server, negative when made here.
  int obj_key = 0;                                // Within its kind; 0 lets obj_id serve as the key.
  EntityType entity_type = EntityType::None;
  std::string name;
  int pos_x = 0;  // In tiles.
  int pos_y = 0;
  int dir = 4;  // 0 up, then clockwise to 7 up-left.

  VoSlots attr;  // By OBJ_ATTR slot.

 protected:
  // The field of that name that the class declares, or an undeclared one.
  virtual VoField FindField(std::string_view name);

 private:
  VoField FindConstField(std::string_view name) const { return const_cast<BaseVo*>(this)->FindField(name); }

  std::map<std::string, VoValue, std::less<>> extra_fields_;  // Set by name but declared by no class.
};

// Another player.
class RoleVo : public BaseVo {
 public:
  RoleVo() { attr.DeclareAll(); }

  uint32_t name_color = 0xFFFFFFFF;
  std::string guild_name;
  std::string partner_name;
  std::vector<EffectEntry> effect_list;  // On the player when it came into sight.
  std::vector<BuffEntry> buff_list;

 protected:
  VoField FindField(std::string_view name) override;
};

// The local player: one record for the whole run.
class MainRoleVo : public RoleVo {
 public:
  // The role id that the role controller sets; 0 while there is none or it is no role id.
  uint32_t RoleId() const;
  // As reports give it: empty while there is no role.
  std::string RoleIdText() const;
  // Where the role was created; 0 when the server has not said or it is no server id.
  int CreateServerId() const;

  int server_id = 0;
  int scene_id = 0;
  std::string scene_name;
  std::string map_name;
  int fb_id = 0;           // The dungeon of the current scene.
  int64_t pet_obj_id = 0;  // The player's own pet, once it is in the scene.
  // Kept here because they outlast the main-role object of one scene: the tile the last step started from
  // (x -1 for none), and the escort following flags (following is on; the role walks the escort route).
  int step_guard_x = -1;
  int step_guard_y = -1;
  bool start_escort = false;
  bool in_escort_find_path = false;

 protected:
  VoField FindField(std::string_view name) override;
};

// A monster, pet or hero.
class MonsterVo : public BaseVo {
 public:
  std::string owner_name;
  uint32_t name_color = 0;  // Only the low 24 bits are used.
  int monster_race = 0;     // The object-enter message carries none, so it equals no EntityType.
  int monster_type = 0;     // A MONSTER_TYPE; above 0 for an ordinary monster.
  int monster_id = 0;
  int64_t owner_obj_id = 0;
  int is_hide_name = 0;
  std::vector<EffectEntry> effect_list;
  std::vector<BuffEntry> buff_list;  // Of heroes and pets.
  std::string ascription;            // Of a boss: the name of whom its drops belong to.

 protected:
  VoField FindField(std::string_view name) override;
};

class NpcVo : public BaseVo {
 public:
  int npc_id = 0;
  int npc_type = 0;
  int task_state = 0;  // The quest mark.
  int is_special_model = 0;

 protected:
  VoField FindField(std::string_view name) override;
};

// A dropped item or money.
class FallItemVo : public BaseVo {
 public:
  int item_id = 0;  // 0 for money.
  int item_num = 0;
  std::optional<int64_t> item_type;  // For money, the EMONEYTYPE.
  std::optional<int64_t> level;
  int icon_id = 0;
  std::optional<int64_t> color;  // 0xAARRGGBB.
  int is_remind = 0;             // 1 lets the automatic pick-up choose it.
  int lock_time = 0;             // Seconds for which a chosen item is skipped.
  std::optional<int64_t> fall_time;
  int zhuanshen_level = 0;
  int quanghua_level = 0;
  int zhuan = 0;

 protected:
  VoField FindField(std::string_view name) override;
};

class GatherVo : public BaseVo {
 public:
  int gather_id = 0;
  int param = 0;

 protected:
  VoField FindField(std::string_view name) override;
};

// An effect shown as an object.
class EffectObjVo : public BaseVo {
 public:
  int64_t deliverer_obj_id = 0;
  EffectType effect_type = EffectType::None;
  int effect_id = 0;
  int target_pos_x = 0;  // The tile it travels to.
  int target_pos_y = 0;
  int remain_time = 0;  // In ms.

 protected:
  VoField FindField(std::string_view name) override;
};

class SpecialVo : public BaseVo {
 public:
  int model_id = 0;

 protected:
  VoField FindField(std::string_view name) override;
};

class DecorationVo : public BaseVo {
 public:
  // Scenery keeps id 0: the scene keeps it in a list of its own, by key, so that any number can stand.
  DecorationVo() { obj_id = 0; }

  int decoration_id = 0;

 protected:
  VoField FindField(std::string_view name) override;
};

}  // namespace ostrel
