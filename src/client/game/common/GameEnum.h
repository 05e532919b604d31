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

// The fight attributes of a role and the base values they grow from, as the attribute-name tables number
// them.
inline constexpr int FIGHT_CHARINTATTR_TYPE_HP = 1;
inline constexpr int FIGHT_CHARINTATTR_TYPE_MAXHP = 2;
inline constexpr int FIGHT_CHARINTATTR_TYPE_MP = 3;
inline constexpr int FIGHT_CHARINTATTR_TYPE_MAXMP = 4;
inline constexpr int FIGHT_CHARINTATTR_TYPE_GONGJI = 5;
inline constexpr int FIGHT_CHARINTATTR_TYPE_FANGYU = 6;
inline constexpr int FIGHT_CHARINTATTR_TYPE_MINGZHONG = 7;
inline constexpr int FIGHT_CHARINTATTR_TYPE_SHANBI = 8;
inline constexpr int FIGHT_CHARINTATTR_TYPE_BAOJI = 9;
inline constexpr int FIGHT_CHARINTATTR_TYPE_JIANREN = 10;
inline constexpr int FIGHT_CHARINTATTR_TYPE_MOVESPEED = 11;
inline constexpr int FIGHT_CHARINTATTR_TYPE_FUJIA_SHANGHAI = 12;
inline constexpr int FIGHT_CHARINTATTR_TYPE_DIKANG_SHANGHAI = 13;
inline constexpr int BASE_CHARINTATTR_TYPE_MAXHP = 41;
inline constexpr int BASE_CHARINTATTR_TYPE_MAXMP = 42;
inline constexpr int BASE_CHARINTATTR_TYPE_GONGJI = 43;
inline constexpr int BASE_CHARINTATTR_TYPE_FANGYU = 44;
inline constexpr int BASE_CHARINTATTR_TYPE_MINGZHONG = 45;
inline constexpr int BASE_CHARINTATTR_TYPE_SHANBI = 46;
inline constexpr int BASE_CHARINTATTR_TYPE_BAOJI = 47;
inline constexpr int BASE_CHARINTATTR_TYPE_JIANREN = 48;
inline constexpr int BASE_CHARINTATTR_TYPE_MOVESPEED = 49;

}  // namespace ostrel::GameEnum
