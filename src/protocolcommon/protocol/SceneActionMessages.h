#pragma once

#include <cstdint>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/SceneRecords.h"

// System 0: what the objects in sight do and suffer, and visual effects. A direction outside 0 to 7 is
// invalid; a sound id of 0 is silence.
namespace ostrel {

// A character performs a skill.
struct SCPerformSkill : ServerMessage<SCPerformSkill, 0, 18> {
  int64_t obj_id = 0;
  uint16_t skill_id = 0;
  uint8_t skill_level = 0;
  uint8_t dir = 0;
  uint16_t move_speed = 0;
  uint16_t sound_id = 0;  // Not on the wire, so the skill's own sound plays.

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, skill_id, skill_level, dir, move_speed);
  }
};

// An effect on a character, or flying at it from the deliverer.
struct SCAddEffect : ServerMessage<SCAddEffect, 0, 19> {
  int64_t deliverer_obj_id = 0;
  int64_t obj_id = 0;
  EffectType effect_type{};
  uint16_t effect_id = 0;
  uint32_t remain_time = 0;
  uint8_t effect_param1 = 0;
  uint8_t effect_param2 = 0;
  uint8_t effect_param3 = 0;
  uint16_t sound_id = 0;  // Not on the wire.

  template <class IO>
  void Fields(IO& io) {
    io(deliverer_obj_id, obj_id, effect_type, effect_id, remain_time, effect_param1, effect_param2,
       effect_param3);
  }
};

// An object was hit; the damage shown comes with SCAttackOutput.
struct SCEntityBeHit : ServerMessage<SCEntityBeHit, 0, 20> {
  int64_t obj_id = 0;
  int64_t atker_obj_id = 0;
  uint8_t atk_type = 0;
  int32_t hurt_value = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, atker_obj_id, atk_type, hurt_value);
  }
};

// The result of the main role's last operation.
struct SCCommonOperateAck : ServerMessage<SCCommonOperateAck, 0, 24> {
  int8_t is_succ = 0;
  uint8_t move_step = 0;
  int8_t is_force = 0;
  int8_t is_stat_delay = 0;
  int32_t skill_id = -1;  // 0 or more answers the skill that is waiting.

  template <class IO>
  void Fields(IO& io) {
    io(is_succ, move_step, is_force, is_stat_delay);
    if (is_stat_delay == 1) Skip<uint32_t, int32_t, int32_t>(io);
    io(skill_id);
  }
};

// An object turns.
struct SCChangeDir : ServerMessage<SCChangeDir, 0, 25> {
  int64_t obj_id = 0;
  uint8_t dir = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, dir);
  }
};

// A character strikes in melee.
struct SCNearAtk : ServerMessage<SCNearAtk, 0, 26> {
  int64_t obj_id = 0;
  uint8_t skill_level = 0;
  uint8_t dir = 0;
  uint16_t atk_effect = 0;
  uint16_t sound_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, skill_level, dir, atk_effect, sound_id);
  }
};

// An object dodged.
struct SCEntityShangBi : ServerMessage<SCEntityShangBi, 0, 29> {
  int64_t obj_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id);
  }
};

// An effect on a tile.
struct SCAddSceneEffect : ServerMessage<SCAddSceneEffect, 0, 32> {
  int64_t obj_id = 0;  // The deliverer.
  EffectType effect_type{};
  uint16_t effect_id = 0;
  uint16_t pos_x = 0;
  uint16_t pos_y = 0;
  uint32_t remain_time = 0;
  uint8_t is_multi_language = 0;
  uint16_t sound_id = 0;
  int32_t param = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, effect_type, effect_id, pos_x, pos_y, remain_time, is_multi_language, sound_id, param);
  }
};

// An object lost its target.
struct SCLoseTarget : ServerMessage<SCLoseTarget, 0, 34> {
  int64_t obj_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id);
  }
};

// An object died.
struct SCEntityDie : ServerMessage<SCEntityDie, 0, 35> {
  int64_t obj_id = 0;
  int64_t killer_obj_id = 0;
  uint16_t sound_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, killer_obj_id, sound_id);
  }
};

// The new cooldown of the double hit.
struct SCChangeDoubleHitCD : ServerMessage<SCChangeDoubleHitCD, 0, 38> {
  int32_t cd_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(cd_time);
  }
};

// Takes an effect off a character.
struct SCRemoveEffect : ServerMessage<SCRemoveEffect, 0, 39> {
  int64_t obj_id = 0;
  EffectType effect_type{};
  uint16_t effect_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, effect_type, effect_id);
  }
};

// A pet changes its attack mode.
struct SCPetChangeAtkType : ServerMessage<SCPetChangeAtkType, 0, 47> {
  int64_t obj_id = 0;
  uint8_t atk_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, atk_type);
  }
};

// A VIP reminder. Its type belongs to SCPetChangeAtkType, so it is neither listed nor ever registered.
struct SCVipRemind : ServerMessage<SCVipRemind, 0, 47> {
  int32_t vip_type = 0;
  uint8_t is_show_btn = 0;
  uint32_t remain_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(vip_type, is_show_btn, remain_time);
  }
};

// The sound of an object that has found a target.
struct SCFindTargetSound : ServerMessage<SCFindTargetSound, 0, 58> {
  int64_t obj_id = 0;
  uint16_t sound_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, sound_id);
  }
};

// The main role's pet died.
struct SCDogDie : ServerMessage<SCDogDie, 0, 59> {};

// A cooldown shown over an object's head.
struct SCHeadCD : ServerMessage<SCHeadCD, 0, 60> {
  int64_t obj_id = 0;
  int32_t cd_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, cd_time);
  }
};

// A hit that drains life.
struct SCSuckBloodAtk : ServerMessage<SCSuckBloodAtk, 0, 63> {
  int64_t obj_id = 0;
  uint32_t hp = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, hp);
  }
};

// A tombstone plays its end.
struct SCTombstoneDieEffDieEff : ServerMessage<SCTombstoneDieEffDieEff, 0, 72> {
  int64_t obj_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id);
  }
};

using SceneActionMessages =
    MessageList<SCPerformSkill, SCAddEffect, SCEntityBeHit, SCCommonOperateAck, SCChangeDir, SCNearAtk,
                SCEntityShangBi, SCAddSceneEffect, SCLoseTarget, SCEntityDie, SCChangeDoubleHitCD,
                SCRemoveEffect, SCPetChangeAtkType, SCFindTargetSound, SCDogDie, SCHeadCD, SCSuckBloodAtk,
                SCTombstoneDieEffDieEff>;

}  // namespace ostrel
