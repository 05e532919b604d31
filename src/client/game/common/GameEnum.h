#pragma once

// Small enumerations that messages and tables carry as plain numbers.
namespace ostrel::GameEnum {

// Item quality grades.
inline constexpr int ITEM_COLOR_WHITE = 0;
inline constexpr int ITEM_COLOR_GREEN = 1;
inline constexpr int ITEM_COLOR_BLUE = 2;
inline constexpr int ITEM_COLOR_PURPLE = 3;
inline constexpr int ITEM_COLOR_ORANGE = 4;
inline constexpr int ITEM_COLOR_RED = 5;
inline constexpr int ITEM_COLOR_GLOD = 6;

// Equipment quality grades.
inline constexpr int EQUIP_COLOR_GREEN = 1;
inline constexpr int EQUIP_COLOR_BLUE = 2;
inline constexpr int EQUIP_COLOR_PURPLE = 3;
inline constexpr int EQUIP_COLOR_ORANGE = 4;
inline constexpr int EQUIP_COLOR_RED = 5;
inline constexpr int EQUIP_COLOR_TEMP = 6;

// Camps; camp 0 is none.
inline constexpr int ROLE_CAMP_0 = 0;
inline constexpr int ROLE_CAMP_1 = 1;
inline constexpr int ROLE_CAMP_2 = 2;
inline constexpr int ROLE_CAMP_3 = 3;

inline constexpr int MALE = 0;
inline constexpr int FEMALE = 1;

// Base professions, by the attack they use.
inline constexpr int ROLE_PROF_1 = 1;  // Physical.
inline constexpr int ROLE_PROF_2 = 2;  // Magic.
inline constexpr int ROLE_PROF_3 = 3;  // Wizard.

// Whom a role may attack.
inline constexpr int ATTACK_MODE_PEACE = 0;
inline constexpr int ATTACK_MODE_TEAM = 1;
inline constexpr int ATTACK_MODE_GUILD = 2;
inline constexpr int ATTACK_MODE_NAMECOLOR = 3;
inline constexpr int ATTACK_MODE_ALL = 4;
inline constexpr int ATTACK_MODE_CAMP = 5;

// Two special cells among the ordinary equipment cells.
inline constexpr int EQUIP_INDEX_XUEFU = 11;
inline constexpr int EQUIP_INDEX_ZHANHUN = 12;

// Wraithstone kinds; a kind's hole on the wire is its number less 1.
inline constexpr int STONE_FANGYU = 1;    // Defence.
inline constexpr int STONE_WUFANG = 2;    // Physical defence.
inline constexpr int STONE_MAFANG = 3;    // Magic defence.
inline constexpr int STONE_BAOJI = 4;     // Critical hit.
inline constexpr int STONE_RENXING = 5;   // Toughness.
inline constexpr int STONE_SHENGMIN = 6;  // Life.

}  // namespace ostrel::GameEnum
