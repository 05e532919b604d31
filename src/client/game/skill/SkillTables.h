#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The constant tables of the skills: their kinds, the skills each profession shows, and the tables from which
// auto-battle picks its skill.
namespace ostrel {

enum class SKILL_TYPE {
  PHYSICS_ATTACK = 0,
  PASSIVE = 1,
  MAGIC_ATTACK = 2,
  POISON_ATTACK = 3,
  LIFE_SKILL = 4,
  OTHER_SKILL = 5
};

enum class SKILL_SPELL_TYPE { TARGET = 0, AREA = 2, SELF = 3, NONE = 4 };

// The condition codes of a skill level's `spellConds` and `trainConds`.
namespace SKILL_CONDITION {
inline constexpr int LEVEL = 1;
inline constexpr int HP = 7;
inline constexpr int MP = 8;
inline constexpr int DISTANCE = 13;
inline constexpr int SLD = 21;
}  // namespace SKILL_CONDITION

// What a skill-bar slot holds: kind × 1000000 + id, 0 when empty.
enum class SKILL_BAR_TYPE { ITEM = 1, SKILL = 2 };

inline constexpr int SKILL_BAR_COUNT = 8;
inline constexpr int SKILL_MAX_LEVEL = 5;
inline constexpr int PROFESSION_COUNT = 3;

// Per profession (1 to 3), the skills shown; a skill's client index is its place (1 to 5) in its row.
inline constexpr std::array<std::array<int, 5>, PROFESSION_COUNT> ALL_SKILL_LIST{{
    {2, 3, 4, 6, 5},
    {7, 10, 11, 8, 9},
    {14, 16, 15, 20, 19},
}};

inline constexpr std::array<int, 3> SPECIAL_SKILL_LIST{31, 32, 33};

// The items that may sit on the skill bar.
inline constexpr std::array<int, 5> SKILL_BAR_ITEM_LIST{979, 980, 992, 993, 1254};

// A skill tried first by auto-battle; with a buff group, only while the role lacks that group.
struct PriFirstEntry {
  int skill_id = 0;
  std::optional<int> buff_group;
};

// A skill that auto-battle may use on its target, and whether it does.
struct TargetSkill {
  int skill_id = 0;
  bool enabled = true;
  std::optional<int> buff_group;  // Profession 3's poison.
};

// One profession's auto-battle skill table.
struct GuaJiSkillPri {
  std::vector<PriFirstEntry> PRI_FIRST_LIST;
  std::pair<int, int> BUFF_SKILL;  // The upkeep skill and, for professions 1 and 2, its buff group.
  std::vector<int> PRI_LIST;
  TargetSkill ONE_TARGET;
  TargetSkill MANY_TARGET;
};

// The tables at the start of the client; the enabled flags change at run time in SkillData's copy.
std::array<GuaJiSkillPri, PROFESSION_COUNT> DefaultGuaJiSkillPriList();

// For profession 1's many-target skill, by the direction (0 to 7) from the target to the role: the cells, as
// offsets from the target, where another monster does not count as a second enemy.
inline constexpr std::array<std::array<std::pair<int, int>, 3>, 8> BAN_YUE_NO_ATK_POINT_LIST{{
    {{{-1, -1}, {0, -1}, {1, -1}}},
    {{{-1, 0}, {-1, -1}, {0, -1}}},
    {{{-1, 1}, {-1, 0}, {-1, -1}}},
    {{{-1, 0}, {-1, 1}, {0, 1}}},
    {{{-1, 1}, {0, 1}, {1, 1}}},
    {{{1, 1}, {0, 1}, {1, 0}}},
    {{{1, 1}, {1, -1}, {1, 0}}},
    {{{1, -1}, {1, 0}, {0, -1}}},
}};

}  // namespace ostrel
