#pragma once

#include <cstdint>
#include <map>

#include "client/game/common/BaseController.h"
#include "client/ports/SettingPort.h"

namespace ostrel {

struct SCGameSetData;

// Holds the place of the game options with the little that the skills need: the numbered option slots as the
// server keeps them, read as the eight skill-bar slots (kind × 1000000 + id, 0 empty) and the auto-cast bits
// of slot AUTO_USE_SKILL. Every change is saved to the server at once; the options' arrival and every change
// of a bar slot fire SKILL_BAR_CHANGE.
class StandInSetting : public BaseController, public SettingPort {
 public:
  static constexpr int AUTO_USE_SKILL = 8;
  static constexpr int BAR_KIND_FACTOR = 1000000;

  StandInSetting();
  ~StandInSetting() override;

  std::optional<SkillBarEntry> GetOneShowSkill(int bar_slot) const override;
  // An automatic placement (not `is_own`) leaves a skill in a lower slot where it is and moves one from a
  // higher slot; the player's own placement takes the skill out of any other slot.
  void SetOneShowSkill(std::optional<SkillBarEntry> entry, int bar_slot, bool is_own) override;
  bool GetAutoSkillSetting(int client_index) const override;
  void ChangeAutoSkillSetting(const std::map<int, bool>& flags) override;

 private:
  void OnGameSetData(const SCGameSetData& message);
  void Save() const;

  std::map<int, int32_t> options_;  // By option slot.
  bool has_arrived_ = false;
  SettingPort::Binding binding_{*this};
};

}  // namespace ostrel
