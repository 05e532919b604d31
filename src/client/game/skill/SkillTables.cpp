/*
 * Builds by value the starting auto-battle tables, one row per profession in order 1 to 3; members
 * a row leaves out keep their defaults, so both target skills start enabled.
 */
#include "client/game/skill/SkillTables.h"

namespace ostrel {

std::array<GuaJiSkillPri, PROFESSION_COUNT> DefaultGuaJiSkillPriList() {
  return {{
      {.PRI_FIRST_LIST = {{.skill_id = 6}},
       .BUFF_SKILL = {4, 15},
       .ONE_TARGET = {.skill_id = 2},
       .MANY_TARGET = {.skill_id = 3}},
      {.BUFF_SKILL = {9, 13}, .ONE_TARGET = {.skill_id = 7}, .MANY_TARGET = {.skill_id = 11}},
      {.PRI_FIRST_LIST = {{.skill_id = 20, .buff_group = 16}},
       .BUFF_SKILL = {19, 1},
       .ONE_TARGET = {.skill_id = 14},
       .MANY_TARGET = {.skill_id = 15, .buff_group = 12}},
  }};
}

}  // namespace ostrel
