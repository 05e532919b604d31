#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/game/skill/SkillTables.h"
#include "client/ports/SkillPort.h"

namespace ostrel {

class Json;

// The fields of a skill's configuration that the client reads (module skill/skillData/Skill_<id>).
struct SkillCfg {
  int id = 0;  // Also the name of its icon.
  std::string name;
  int vocation = 0;  // 0 for every profession.
  bool isDelete = false;
  SKILL_TYPE skillType = SKILL_TYPE::OTHER_SKILL;
  SKILL_SPELL_TYPE skillSpellType = SKILL_SPELL_TYPE::TARGET;
  std::optional<int> commonCd;  // Milliseconds of the global cooldown a cast starts.
  bool isNotShareComomCd = false;
  bool canbeDefault = false;
  bool isUseFriendOrSelf = false;
  std::optional<int> rangeType;
  bool hasGuaJiLock = false;
  std::optional<double> skillAfter;  // Milliseconds.
  std::string desc;                  // The skill's kind, in words.
  bool is_special = false;           // Set by the profession list.

  bool IsAttack() const {
    return skillType == SKILL_TYPE::PHYSICS_ATTACK || skillType == SKILL_TYPE::MAGIC_ATTACK ||
           skillType == SKILL_TYPE::POISON_ATTACK;
  }
};

struct SkillCond {
  int cond = 0;
  int value = 0;
};

// The fields of a skill level's configuration (module skill/skillData/Skill_<id>_<level>).
struct SkillLevelCfg {
  int cooldownTime = 0;  // Milliseconds.
  std::vector<SkillCond> spellConds;
  std::vector<SkillCond> trainConds;
  std::string desc;
  std::optional<SkillAction> action;  // The first of `actions`.
};

// The guide sound played when a skill reaches level 1 (module skill/SkillEffect).
struct SkillEffectCfg {
  std::string effect;
  double interval = 0;
};

namespace SkillConfig {

// The module names, below the server tables.
std::string SkillModule(int skill_id);
std::string LevelModule(int skill_id, int level);
inline constexpr const char* EFFECT_MODULE = "skill/SkillEffect";

// The first row of a module (a list of rows or a single row); nothing for a missing or empty one.
std::optional<SkillCfg> ReadSkill(const Json& module);
std::optional<SkillLevelCfg> ReadLevel(const Json& module);
SkillEffectCfg ReadEffect(const Json& module);

}  // namespace SkillConfig
}  // namespace ostrel
