/*
 * Turns the JSON modules of skills into the plain structs that SkillData caches. Each reader first
 * reduces a module to one row through FirstRow and then copies the fields. ReadSkill and ReadLevel
 * return nothing when there is no row, which their caller takes as a skill or level that does not
 * exist.
 */
#include "client/game/skill/SkillConfig.h"

#include "client/config/JsonRows.h"
#include "engine/base/Json.h"
#include "engine/base/TableFlag.h"

namespace ostrel::SkillConfig {
namespace {

Json FirstRow(const Json& module) {
  // A module may hold a list of rows or be the row itself; of a list just the first row is used.
  if (module.IsArray()) return module.At(0);
  return module;
}

std::optional<double> OptionalDouble(const Json& cell) {
  return cell.ToNumber();
}

std::vector<SkillCond> ReadConds(const Json& list) {
  return ReadRows(list, [](const Json& row) { return SkillCond{row["cond"].AsInt(), row["value"].AsInt()}; });
}

std::optional<SkillAction> ReadAction(const Json& actions) {
  // Later actions are ignored, and a list without a first object means the level has no action.
  const Json first = actions.At(0);
  if (!first.IsObject()) return std::nullopt;
  SkillAction action{.effect = first["effect"].AsInt(),
                     .act = first["act"].AsInt(),
                     .delay = first["delay"].AsInt(),
                     .full_dir = TableFlag(first["fullDir"]),
                     .sound = ReadOptionalNumber(first["sound"])};
  // The two sounds are stored by index, sound0 at 0 and sound1 at 1, each empty when the table
  // gives none.
  action.sex_sound = {ReadOptionalNumber(first["sound0"]), ReadOptionalNumber(first["sound1"])};
  return action;
}

}  // namespace

std::string SkillModule(int skill_id) {
  return "skill/skillData/Skill_" + std::to_string(skill_id);
}

std::string LevelModule(int skill_id, int level) {
  // Skill 12 at level 3 gives skill/skillData/Skill_12_3.
  return SkillModule(skill_id) + "_" + std::to_string(level);
}

std::optional<SkillCfg> ReadSkill(const Json& module) {
  const Json row = FirstRow(module);
  if (!row.IsObject()) return std::nullopt;
  // A row without a skillType becomes OTHER_SKILL, so IsAttack is false for it and it stays out of
  // the attack list. Optional fields keep "not given" apart from 0: without a commonCd, for
  // example, a cast leaves the global cooldown alone.
  return SkillCfg{
      .id = row["id"].AsInt(),
      .name = row["name"].AsString(),
      .vocation = row["vocation"].AsInt(),
      .isDelete = TableFlag(row["isDelete"]),
      .skillType = static_cast<SKILL_TYPE>(row["skillType"].AsInt(static_cast<int>(SKILL_TYPE::OTHER_SKILL))),
      .skillSpellType = static_cast<SKILL_SPELL_TYPE>(row["skillSpellType"].AsInt()),
      .commonCd = ReadOptionalNumber(row["commonCd"]),
      .isNotShareComomCd = TableFlag(row["isNotShareComomCd"]),
      .canbeDefault = TableFlag(row["canbeDefault"]),
      .isUseFriendOrSelf = TableFlag(row["isUseFriendOrSelf"]),
      .rangeType = ReadOptionalNumber(row["rangeType"]),
      .hasGuaJiLock = TableFlag(row["hasGuaJiLock"]),
      .skillAfter = OptionalDouble(row["skillAfter"]),
      .desc = row["desc"].AsString()};
}

std::optional<SkillLevelCfg> ReadLevel(const Json& module) {
  const Json row = FirstRow(module);
  if (!row.IsObject()) return std::nullopt;
  return SkillLevelCfg{.cooldownTime = row["cooldownTime"].AsInt(),
                       .spellConds = ReadConds(row["spellConds"]),
                       .trainConds = ReadConds(row["trainConds"]),
                       .desc = row["desc"].AsString(),
                       .action = ReadAction(row["actions"])};
}

// Has no empty result, unlike the other readers. SkillData plays no sound when the effect name is
// empty.
SkillEffectCfg ReadEffect(const Json& module) {
  const Json row = FirstRow(module);
  return {row["effect"].AsString(), row["interval"].AsDouble()};
}

}  // namespace ostrel::SkillConfig
