#pragma once

#include <memory>

#include "testserver/ControlRegistry.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

class SceneRules;

// The skills: a role's first entry learns every skill of its profession's tables (server/config/skill) at
// level 1; they are kept in the store with their proficiency. The list answers CSSkillInfoReq; a cast of a
// usable skill that is not cooling down is performed for the scene, hurts the monster it names when it is
// within the skill's distance, by 20 a level, as a blow of the fights (AddFightHandlers), answers
// SCSetSkillCD with the level's cooldown and gains proficiency, which raises the level by the next level's
// SLD. A cast also shows its table's effect and makes its table's push (SkillSights.h); the cast that
// spends a charge puts out the charge's glow. A cast while cooling down answers only SCSetSkillCD with what is left. The game options are kept per
// role and sent on entering.
//   game/skill/list {role}                -> [{skill_id, level, exp}]
//   game/skill/forget {role, skill_id}    SCForgetSkill
//   game/skill/switch {role, skill_id, off}  SCSkillSwitch; a switched-off skill cannot be cast
void AddSkillHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> rules);

}  // namespace ostrel::testserver
