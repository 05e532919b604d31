/*
 * Lays out, field by field, the messages that bring an object or another player into sight. One
 * field list serves both reading and writing, so the order of the calls is the byte order on the
 * wire and the template argument is the width there. In the general message the entity type comes
 * first and selects which groups follow, while the role message has a fixed layout. Two small
 * decoders turn a name text and area flag words into usable values.
 */
#include "protocolcommon/protocol/SceneEntityMessages.h"

#include "engine/base/Text.h"

namespace ostrel {
namespace {

using namespace OBJ_ATTR;

constexpr int WORD_BITS = 32;

// What monsters, heroes and pets carry.
void CreatureFields(MsgAdapter& io, SCVisibleObjEnter& obj) {
  const EntityType type = obj.entity_type;
  obj.attr.Slots<uint8_t>(io, CREATURE_LEVEL);
  obj.attr.Slots<uint32_t>(io, CREATURE_HP, CREATURE_MP, CREATURE_MAX_HP, CREATURE_MAX_MP);
  obj.attr.Slots<uint16_t>(io, CREATURE_MOVE_SPEED, CREATURE_ATTACK_SPEED);
  obj.attr.Slots<uint32_t>(io, CREATURE_STATE, CREATURE_COLOR, ACTOR_CAMP);
  io(obj.nDigDropHp, obj.name_color, obj.atk_type);
  if (type == EntityType::Humanoid)
    obj.attr.Slots<int16_t>(io, ACTOR_WEAPON_APPEARANCE, ACTOR_WING_APPEARANCE);
  if (type == EntityType::Hero || type == EntityType::Pet) List<uint8_t>(io, obj.buff_list);
  List<uint8_t>(io, obj.effect_list);
  // The owner id sits at a different place for each kind: before the monster id for a pet, after
  // the monster type for a monster.
  if (type == EntityType::Pet) io(obj.owner_obj_id, obj.is_hide_name);
  io(obj.monster_id);
  if (!IsMonsterByEntityType(type)) return;
  io(obj.vest_name, obj.monster_type, obj.owner_obj_id);
  // Optional, so it has to remain the last field of a monster.
  io.Tail(obj.monster_live_time);
}

// Two slots that travel as one 64-bit number and are absent unless it is above 0.
void BossKillFlags(MsgAdapter& io, AttrTable& attr) {
  // The cast to 32 unsigned bits comes before the widening; otherwise a negative low half would
  // extend its sign over the high half.
  const auto word = [&](int slot) -> uint64_t { return static_cast<uint32_t>(attr.GetInt(slot)); };
  const auto flags = Value<int64_t>(
      io, static_cast<int64_t>(word(ACTOR_BOSSKILL_FLAG_H) << WORD_BITS | word(ACTOR_BOSSKILL_FLAG_L)));
  // On reading, zero or a negative number leaves both slots unset. High 1 and low 2 travel as
  // 4294967298 and are split again below.
  if (!io.IsReading() || flags <= 0) return;
  attr.Set(ACTOR_BOSSKILL_FLAG_H, static_cast<uint32_t>(flags >> WORD_BITS));
  attr.Set(ACTOR_BOSSKILL_FLAG_L, static_cast<uint32_t>(flags));
}

}  // namespace

CreatureNames CreatureNames::Parse(std::string_view all_name) {
  std::vector<std::string_view> names = SplitText(all_name, "\\");
  // Makes both indexes valid: a text without a backslash gets an empty owner name, and pieces
  // after the second are dropped.
  names.resize(2);
  return {std::string(names[0]), std::string(names[1])};
}

void SCVisibleObjEnter::Fields(MsgAdapter& io) {
  io.Reset(*this);
  // Read before the branches below, which depend on it.
  As<uint8_t>(io, entity_type);
  io(obj_id, all_name);
  attr.Slots<uint16_t>(io, ENTITY_X, ENTITY_Y);
  attr.Slots<uint32_t>(io, ENTITY_MODEL_ID);
  attr.Slots<uint8_t>(io, ENTITY_DIR);
  if (IsCreatureByEntityType(entity_type)) CreatureFields(io, *this);
  if (entity_type == EntityType::Npc) io(npc_type, task_state, npc_id);
}

void SCVisibleObjEnterRole::Fields(MsgAdapter& io) {
  // BossKillFlags may set nothing, so old slots would otherwise survive in a reused message.
  if (io.IsReading()) attr.Clear();
  io(obj_id, all_name, is_transport);
  attr.Slots<uint16_t>(io, ENTITY_X, ENTITY_Y);
  attr.Slots<int32_t>(io, ENTITY_MODEL_ID);
  attr.Slots<uint32_t>(io, CREATURE_HP, CREATURE_MP, CREATURE_MAX_HP, CREATURE_MAX_MP);
  attr.Slots<uint16_t>(io, CREATURE_MOVE_SPEED);
  attr.Slots<uint8_t>(io, ACTOR_SEX, ACTOR_PROF, CREATURE_LEVEL);
  attr.Slots<uint32_t>(io, ACTOR_CIRCLE);
  attr.Slots<int32_t>(io, ACTOR_WEAPON_APPEARANCE, ACTOR_MOUNT_APPEARANCE, ACTOR_WING_APPEARANCE,
                      ACTOR_FOOT_APPEARANCE, ACTOR_SOCIAL_MASK);
  attr.Slots<uint16_t>(io, ENTITY_AVATAR_ID, CREATURE_ATTACK_SPEED);
  attr.Slots<uint8_t>(io, ENTITY_DIR);
  attr.Slots<uint32_t>(io, CREATURE_STATE);
  // Keeps the later fields aligned with the wire.
  Skip<uint8_t>(io);
  attr.Slots<uint32_t>(io, ACTOR_VIP_FLAG);
  attr.Slots<int32_t>(io, ACTOR_TEAM_ID);
  attr.Slots<uint8_t>(io, ACTOR_CAMP);
  attr.Slots<uint32_t>(io, ACTOR_CURNEWTITLE_VALUE);
  attr.Slots<int32_t>(io, ACTOR_RIDE_LEVEL, ACTOR_RIDEONID);
  io(name_color);
  attr.Slots<uint32_t>(io, CREATURE_COLOR);
  attr.Slots<int32_t>(io, ACTOR_MOUNT_TYPE);
  Skip<int32_t>(io);
  attr.Slots<int32_t>(io, ACTOR_INNER_STRENGTH_LV);
  attr.Slots<uint32_t>(io, ACTOR_INNER_VALUE, ACTOR_VIP_GRADE, ACTOR_RAW_SOUL_LEVEL, ACTOR_CJG_BOX_OPEN_TICK);
  List<uint8_t>(io, effect_list);
  attr.Slots<uint32_t>(io, ACTOR_SOLDIERSOULAPPEARANCE);
  attr.Slots<uint16_t>(io, ACTOR_WEAPON_ID);
  attr.Slots<uint32_t>(io, ACTOR_GUILD_ID, ACTOR_MONSTER_MODELID);
  BossKillFlags(io, attr);
  attr.Slots<uint32_t>(io, PROP_ACTOR_EXPLOIT_LEVEL);
  attr.Slots<int32_t>(io, ACTOR_GOD_EQUIP_EFFECT_ID);
}

std::set<int> SCAreaAttr::Attributes() const {
  std::set<int> attributes;
  for (int position = 0; position < std::ssize(flags) * WORD_BITS; ++position) {
    // Bit 0 of the second word is position 32, which gives attribute 33.
    if (HasBit(flags[position / WORD_BITS], position % WORD_BITS)) attributes.insert(position + 1);
  }
  return attributes;
}

}  // namespace ostrel
