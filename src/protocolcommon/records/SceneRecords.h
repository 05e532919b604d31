#pragma once

#include <cstdint>
#include <string>

#include "protocolcommon/CommonReader.h"
#include "protocolcommon/MsgAdapter.h"

// What the messages about scene objects have in common.
namespace ostrel {

// The kinds of scene object as the server numbers them. 0 is unused: it stands for "no race".
enum class EntityType : int32_t {
  None = -1,  // Scenery that no entity of the server stands behind.
  Role = 1,
  Monster,
  Npc,
  FallItem,
  Pet,
  Humanoid,  // A monster drawn like a player.
  Hero,
  ActorSlave,  // A monster race: a player's servant.
  Effect,
  Transfer,  // A teleport point.
  Landscape,
};

constexpr bool IsMonsterByEntityType(EntityType entity_type) {
  return entity_type == EntityType::Monster || entity_type == EntityType::Humanoid;
}

// The kinds that fight and that the scene shows as monster objects.
constexpr bool IsCreatureByEntityType(EntityType entity_type) {
  return IsMonsterByEntityType(entity_type) || entity_type == EntityType::Hero ||
         entity_type == EntityType::Pet;
}

// How a visual effect plays. Throw and Fly travel from one object to another.
enum class EffectType : uint8_t { None, Spray, Throw, Fly, Explode, FootContinue, Continue };

// An effect that an object shows when it comes into sight.
struct EffectEntry {
  EffectType effect_type{};
  uint16_t effect_id = 0;
  uint32_t remain_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(effect_type, effect_id, remain_time);
  }
};

// A buff that a hero or a pet has when it comes into sight.
struct BuffEntry {
  uint16_t effect_id = 0;  // The buff id.
  uint8_t buff_type = 0;   // A GAME_ATTRIBUTE_TYPE.
  uint8_t buff_group = 0;
  Countdown buff_time;
  std::string buff_name;
  int32_t buff_value = 0;
  uint16_t buff_cycle = 0;
  uint16_t buff_interval = 0;
  uint8_t buff_icon = 0;
  uint8_t display = 0;
  int32_t param1 = 0;
  int32_t param2 = 0;
  int32_t param3 = 0;
  uint8_t debuff = 0;

  // Not on the wire: the frame-clock time it arrived, from which its countdown runs; below 0 when unknown.
  double arrived_at = -1;

  static constexpr uint8_t UNTIMED_TYPE = 139;  // Its `buff_time` is no countdown.

  // The frame-clock time at which it ends, counted from its arrival when that is known, and its strength.
  double BuffTime(double now_time) const {
    if (buff_type == UNTIMED_TYPE) return buff_time.seconds;
    return CommonReader::ReadCD(buff_time, arrived_at >= 0 ? arrived_at : now_time);
  }
  double BuffValue() const { return CommonReader::ReadObjBuffAttr(buff_type, buff_value); }

  template <class IO>
  void Fields(IO& io) {
    io(effect_id, buff_type, buff_group, buff_time, buff_name, buff_value, buff_cycle, buff_interval,
       buff_icon, display, param1, param2, param3, debuff);
  }
};

}  // namespace ostrel
