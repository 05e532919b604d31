#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "client/ports/Port.h"

namespace ostrel {

// The auto-battle modes.
enum class GuajiType { None = 0, HalfAuto = 1, Auto = 2, Monster = 3 };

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

  virtual void FloatingTopRightText(std::string_view /*text*/) {}
};

}  // namespace ostrel
