#pragma once

// The types of attribute bonuses in item configurations, tables and messages. An _ADD bonus is an amount, a
// _POWER bonus a share of the role's own value.
namespace ostrel::GAME_ATTRIBUTE_TYPE {

inline constexpr int HP_ADD = 1;  // Hit points healed, or lost when negative, over time.
inline constexpr int MAX_HP_ADD = 5;
inline constexpr int MAX_HP_POWER = 6;
inline constexpr int MAX_MP_ADD = 7;
inline constexpr int MAX_MP_POWER = 8;
inline constexpr int PHYSICAL_ATTACK_MIN_ADD = 9;
inline constexpr int PHYSICAL_ATTACK_MIN_POWER = 10;
inline constexpr int PHYSICAL_ATTACK_MAX_ADD = 11;
inline constexpr int PHYSICAL_ATTACK_MAX_POWER = 12;
inline constexpr int MAGIC_ATTACK_MIN_ADD = 13;
inline constexpr int MAGIC_ATTACK_MIN_POWER = 14;
inline constexpr int MAGIC_ATTACK_MAX_ADD = 15;
inline constexpr int MAGIC_ATTACK_MAX_POWER = 16;
inline constexpr int WIZARD_ATTACK_MIN_ADD = 17;
inline constexpr int WIZARD_ATTACK_MIN_POWER = 18;
inline constexpr int WIZARD_ATTACK_MAX_ADD = 19;
inline constexpr int WIZARD_ATTACK_MAX_POWER = 20;
inline constexpr int PHYSICAL_DEFENCE_MIN_ADD = 21;
inline constexpr int PHYSICAL_DEFENCE_MIN_POWER = 22;
inline constexpr int PHYSICAL_DEFENCE_MAX_ADD = 23;
inline constexpr int PHYSICAL_DEFENCE_MAX_POWER = 24;
inline constexpr int MAGIC_DEFENCE_MIN_ADD = 25;
inline constexpr int MAGIC_DEFENCE_MIN_POWER = 26;
inline constexpr int MAGIC_DEFENCE_MAX_ADD = 27;
inline constexpr int MAGIC_DEFENCE_MAX_POWER = 28;

// Written in ten-thousandths (1500 is 15 %).
inline constexpr int DIZZY_RATE_ADD = 110;
inline constexpr int INNER_REDUCE_DAMAGE_ADD = 111;
inline constexpr int DAMAGE_ADD_RATE = 112;
inline constexpr int INNER_REDUCE_DAMAGE_POWER = 113;
inline constexpr int INNER_REDUCE_DAMAGE_RATE_POWER = 114;
inline constexpr int ATTACK_BOSS_CRIT_RATE = 115;
inline constexpr int DRUNK_EXP_ADD = 116;
inline constexpr int MAGICIAN_DAMAGE_RATE_DESC = 117;
inline constexpr int aAddAllDamageRate = 118;
inline constexpr int CRIT_RATE_REDUCE = 119;
inline constexpr int ADD_BASIC_HP = 120;
inline constexpr int ADD_BASIC_MP = 121;
inline constexpr int RUDUCE_DIE_DROP_PROB = 122;
inline constexpr int ADD_MAX_INNER_PERCENT = 123;
inline constexpr int aMonsterDamageRateDesc = 124;

// Written in seconds.
inline constexpr int DIE_REFRESH_HP_PRO = 125;
inline constexpr int Dizzy = 126;
inline constexpr int CONTROL_SKILL_IMMUNE = 127;

// Bounds of the attack and defence of every profession.
inline constexpr int ALL_MIN_ATTACK = 141;
inline constexpr int ALL_MAX_ATTACK = 142;
inline constexpr int ALL_MIN_DEFENCE = 143;
inline constexpr int ALL_MAX_DEFENCE = 144;

// The attributes that name the six wraith-stone kinds (the first attribute of a stone's configuration).
inline constexpr int STONE_FANGYU = 150;
inline constexpr int STONE_WUFANG = 151;
inline constexpr int STONE_MAFANG = 152;
inline constexpr int STONE_BAOJI = 153;
inline constexpr int STONE_RENXING = 154;
inline constexpr int STONE_SHENGMIN = 155;

}  // namespace ostrel::GAME_ATTRIBUTE_TYPE

namespace ostrel {

// True for the bonuses that are fractions. They travel in ten-thousandths.
constexpr bool IsFloatAttr(int attr_type) {
  using namespace GAME_ATTRIBUTE_TYPE;
  return attr_type >= MAX_HP_POWER && attr_type <= MAGIC_DEFENCE_MAX_POWER && attr_type % 2 == 0;
}

}  // namespace ostrel
