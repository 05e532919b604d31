/*
 * Carries a related role through the three message layouts that name it. Two of them begin with a
 * mask of lists, converted by one shared helper; the third starts at the name and leaves id and
 * lists to its caller.
 */
#include "protocolcommon/records/SocietyRecords.h"

#include <utility>

namespace ostrel {
namespace {

// The byte in which bit n says that the role is in list n.
void RelationMask(MsgAdapter& io, RelationEntry& entry) {
  using enum SOCIETY_RELATION_TYPE;
  constexpr SOCIETY_RELATION_TYPE LISTS[] = {FRIEND, ENEMY, BLACKLIST};
  uint8_t mask = 0;
  for (const auto list : LISTS) {
    if (entry.type == list || entry.type2 == list) mask |= 1 << static_cast<int>(list);
  }
  io(mask);
  if (!io.IsReading()) return;
  io.Reset(entry.type, entry.type2);
  // Going up the lists pushes the earlier find down: mask 3 ends as `type` ENEMY and `type2`
  // FRIEND.
  for (const auto list : LISTS) {
    if (HasBit(mask, static_cast<int>(list))) entry.type2 = std::exchange(entry.type, list);
  }
}

}  // namespace

void RelationEntry::Fields(MsgAdapter& io) {
  RelationMask(io, *this);
  As<int32_t>(io, role_id);
  io(name, prof, level, avatar_id, feel, sex, is_online, intimacy, time, guild_name);
}

void RelationEntry::UpdateFields(MsgAdapter& io) {
  RelationMask(io, *this);
  As<uint32_t>(io, role_id);
  io(name, prof, level, avatar_id, feel, sex, guild_name, is_online, intimacy, time);
}

void RelationEntry::AddedFields(MsgAdapter& io) {
  io(name, level, prof, avatar_id, feel, sex, guild_name, intimacy);
}

}  // namespace ostrel
