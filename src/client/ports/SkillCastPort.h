#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "client/ports/CombatPort.h"
#include "client/ports/Port.h"

namespace ostrel {

// An attack handed to combat.
struct AttackOrder {
  int skill_id = 0;
  int x = 0;
  int y = 0;
  std::optional<int64_t> target;  // An object id.
  int dir = 0;
  int range = 0;
  int range_type = 0;
  bool operator==(const AttackOrder&) const = default;
};

// What casting a skill needs of the main role, combat, auto-battle and the main screen.
class SkillCastPort : public Port<SkillCastPort> {
 public:
  // The main role.
  virtual std::pair<int, int> GetFightPos() const { return {0, 0}; }
  virtual int GetMainRoleDir() const { return 0; }
  virtual bool HasBuffByGroup(int /*group*/) const { return false; }
  virtual bool IsMainRoleMoving() const { return false; }

  // The armed area skill of the main screen; 0 for none.
  virtual int GetAreaSkillId() const { return 0; }
  virtual void SetAreaSkillId(int /*skill_id*/) {}
  virtual void SetAreaSkillRange(int /*range*/) {}
  // The main screen's mirror of the auto-battle mode.
  virtual void SetAutoFightType(GuajiType /*mode*/) {}

  // Auto-battle.
  virtual GuajiType GetGuajiType() const { return GuajiType::None; }
  virtual void SetGuajiType(GuajiType /*mode*/) {}
  // Auto-battle's selected object, and whether it is the main role or another player.
  virtual std::optional<int64_t> GetGuajiTarget(bool* /*is_player*/) const { return std::nullopt; }
  // The kept enemy target, else the nearest enemy.
  virtual std::optional<int64_t> SelectAtkTarget(bool /*players_allowed*/) { return std::nullopt; }
  virtual int64_t MainRoleObjId() const { return 0; }

  // Combat records the attack, walks into range and sends the request.
  virtual void DoAtkOperate(const AttackOrder& /*order*/) {}

  // What attacking a chosen target needs: the target's cell, the direction from the role to a cell, the skill
  // that auto-battle picks for the target (skill 0: a plain attack) with its range and range type, whether
  // the role runs, whether a cell lies within a range, and the order to attack the kept target when the run
  // ends.
  virtual std::optional<std::pair<int, int>> GetObjFightPos(int64_t /*obj_id*/) const { return std::nullopt; }
  virtual int GetMainRoleDirTo(int /*x*/, int /*y*/) const { return 0; }
  virtual AttackOrder GetGuaJiSkillByTarget(int64_t /*obj_id*/) { return {}; }
  virtual bool InRun() const { return false; }
  virtual bool CheckRange(int /*x*/, int /*y*/, int /*range*/, int /*range_type*/) const { return false; }
  virtual void SetStartAtkTarget() {}
  // Whether a quest move to fight a monster is pending.
  virtual bool IsFightMovePending() const { return false; }
  // Makes the object the current target without attacking it.
  virtual void SelectObj(int64_t /*obj_id*/) {}

  virtual void FloatingTopRightText(std::string_view /*text*/) {}
};

}  // namespace ostrel
