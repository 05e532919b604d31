#pragma once

// The types of attribute bonuses in item configurations, tables and messages. An _ADD bonus is an amount, a
// _POWER bonus a share of the role's own value.
namespace ostrel::GAME_ATTRIBUTE_TYPE {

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

}  // namespace ostrel::GAME_ATTRIBUTE_TYPE

namespace ostrel {

// True for the bonuses that are fractions. They travel in ten-thousandths.
constexpr bool IsFloatAttr(int attr_type) {
  using namespace GAME_ATTRIBUTE_TYPE;
  return attr_type >= MAX_HP_POWER && attr_type <= MAGIC_DEFENCE_MAX_POWER && attr_type % 2 == 0;
}

}  // namespace ostrel
