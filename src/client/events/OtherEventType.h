#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "client/systool/EventId.h"

// Events that belong to no single feature.
namespace ostrel::OtherEventType {

inline constexpr EventId<std::string_view, int> REMIND_CAHANGE;       // A RemindName and its new count.
inline constexpr EventId<std::string_view, int> REMINDGROUP_CAHANGE;  // A RemindGroupName and its new sum.
inline constexpr EventId<> SDK_PAY_CALL_BACK;  // The channel service has finished with a payment.
inline constexpr EventId<> TEAM_INFO_CHANGE;  // The player's team record has changed.
inline constexpr EventId<> PASS_DAY;  // The open-server day has changed, or is known for the first time.
inline constexpr EventId<int> MIAN_ROLE_LEVEL_CHANGE;  // The new level.
inline constexpr EventId<int> AREA_SKILL_ID_CHANGE;    // The armed area skill; 0 for none.
inline constexpr EventId<> EQUIP_STRENGTHEN_CHANGE;    // Worn equipment has been strengthened.
// The strengthen levels have changed: of one slot, or of all when none is given.
inline constexpr EventId<std::optional<int>> STRENGTH_INFO_CHANGE;
inline constexpr EventId<> EQUIP_SHENZHU_CHANGE;  // Worn equipment has been enchanted.
inline constexpr EventId<> INIT_SKILL_LIST;       // The skill list has arrived and been taken in.
inline constexpr EventId<int64_t, int64_t>
    COMP_PACK_DOWN_PROG;  // Bytes of the resource pack: done, and in all.
// The target head bar has taken a new target: true when it shows the head of a role or a boss.
inline constexpr EventId<bool> TARGET_HEAD_CHANGE;
// The auto-battle mode has changed, or a path-finding walk has ended: the mode as a GuajiType number.
inline constexpr EventId<int> GUAJI_TYPE_CHANGE;
// Shows (true) or hides the running effect of the auto-fight button; hidden (false) when a path-finding badge
// or a teleport button comes up.
inline constexpr EventId<bool> GUAJI_EFFECT_CHANGE;
// A relation list of the society (a SOCIETY_RELATION_TYPE) has changed.
inline constexpr EventId<int> RERATION_INFO_CHANGE;

// The game goes to the background; touches held then never end.
inline constexpr EventId<> ENTER_BACKGROUND;
// The guild's member list has changed (a position change alone does not count).
inline constexpr EventId<> GUILDMEMBER_CHANGE;

}  // namespace ostrel::OtherEventType
