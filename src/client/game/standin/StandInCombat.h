#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "client/game/common/BaseController.h"
#include "client/ports/CombatPort.h"

namespace ostrel {

// Holds the place of combat and auto-battle with the little that casting from the skill dial needs: the one
// auto-battle mode (GUAJI_TYPE_CHANGE on each change), the selected target, the choice of an enemy to attack
// (the selected one while it lives, else the nearest monster, or a nearer player) and an attack order that
// is sent at once, without walking into range, with the main screen's armed area skill behind it all. It
// serves CombatPort's mode and the whole of SkillCastPort.
class StandInCombat : public BaseController, public CombatPort {
 public:
  StandInCombat();
  ~StandInCombat() override;

  int GetGuajiType() const override { return static_cast<int>(mode_); }
  void SetGuajiType(GuajiType type) override;

  std::optional<int64_t> GetSelected() const { return selected_; }

 private:
  class Cast;

  GuajiType mode_ = GuajiType::None;
  std::optional<int64_t> selected_;
  std::unique_ptr<Cast> cast_;
  CombatPort::Binding binding_{*this};
};

}  // namespace ostrel
