/*
 * Lays out the two records of another player as ordered calls on one MsgAdapter, so the sequence
 * of calls is itself the wire format, and moving one misaligns all that follows. Both records
 * begin with HeadFields, which works on whichever record it is given, and then add their own slots
 * and lists.
 */
#include "protocolcommon/protocol/RoleViewMessages.h"

#include "protocolcommon/CommonReader.h"
#include "protocolcommon/KeyedList.h"

namespace ostrel {
namespace {

using namespace OBJ_ATTR;

// How both records begin; they differ in the slot that their title fills.
template <class Record>
void HeadFields(MsgAdapter& io, Record& record, int title_slot) {
  AttrTable& attr = record.attr;
  io.Reset(attr);
  io(record.name);
  attr.Slots<uint8_t>(io, ACTOR_PROF, ACTOR_CIRCLE, CREATURE_LEVEL, ACTOR_SEX);
  io(record.guild_name);
  attr.Slots<uint8_t>(io, title_slot);
  attr.Slots<uint32_t>(io, ACTOR_BATTLE_POWER, ENTITY_MODEL_ID, ACTOR_WEAPON_APPEARANCE);
}

}  // namespace

void SCOtherRoleEquipList::Fields(MsgAdapter& io) {
  HeadFields(io, *this, ACTOR_CURNEWTITLE_VALUE);
  attr.Slots<uint32_t>(io, ACTOR_MOUNT_APPEARANCE, ACTOR_WING_APPEARANCE);
  List<uint8_t>(io, equip_list, [&](ItemRecord& equip) {
    io(equip);
    // The list already holds the item being read, so its size is the index: the first item gets 1,
    // the third 3.
    if (io.IsReading()) equip.index = static_cast<int>(equip_list.size());
  });
  KeyedList<uint8_t>(io, equip_slots);
  attr.Slots<uint32_t>(io, ACTOR_SOCIAL_MASK);
  attr.Slots<uint8_t>(io, ACTOR_VIP_FLAG, ACTOR_VIP_GRADE);
  CommonReader::ReadBaseAttr(io, attr);
  attr.Slots<uint32_t>(io, CREATURE_HP, CREATURE_MAX_HP, CREATURE_MP, CREATURE_MAX_MP, CREATURE_HIT_RATE,
                       CREATURE_DOGE_RATE, CREATURE_LUCK, CREATURE_CURSE);
  // A value on the wire that no slot keeps; it must still be passed over, or ACTOR_PK_VALUE would
  // be taken from the wrong place.
  Skip<uint32_t>(io);
  attr.Slots<uint32_t>(io, ACTOR_PK_VALUE);
  Skip<uint32_t>(io);
  attr.Slots<uint32_t>(io, ACTOR_CIRCLE_SOUL);
  attr.Slots<int32_t>(io, ACTOR_RIDEONID, ACTOR_RIDE_LEVEL, ACTOR_RIDE_STATE, ACTOR_RIDE_BATTLE_VALUE,
                      ACTOR_MOUNT_EXP);
  Skip<uint16_t>(io);
  attr.Slots<uint32_t>(io, ACTOR_SOLDIERSOULAPPEARANCE);
  attr.Slots<uint16_t>(io, ACTOR_WEAPON_ID);
  attr.Slots<int32_t>(io, ACTOR_GOD_EQUIP_EFFECT_ID);
  io(partner_name);
}

void SCOutlineRoleEquipList::Fields(MsgAdapter& io) {
  HeadFields(io, *this, ACTOR_CURRENT_HEAD_TITLE);
  attr.Slots<uint32_t>(io, ACTOR_WING_APPEARANCE);
  // Unlike the online record, no index is set on these items here.
  List<uint8_t>(io, equip_list);
  io(show_type, equip_slot_msg);
}

}  // namespace ostrel
