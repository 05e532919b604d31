/*
 * Keeps the server's option slots in one map and reads the skill bar and the auto-cast flags out
 * of it. Setters change the map and then send it through Save, while the server's message replaces
 * it as a whole.
 */
#include "client/game/standin/StandInSetting.h"

#include "client/events/SettingEventType.h"
#include "client/game/skill/SkillTables.h"
#include "client/protocolcommon/protocol/PlayerStateMessages.h"

namespace ostrel {
namespace {

// Client indices run from 1; each is one bit of the auto-cast slot.
constexpr int AUTO_SKILL_BITS = 31;

}  // namespace

StandInSetting::StandInSetting() {
  RegisterProtocol<SCGameSetData>(&StandInSetting::OnGameSetData);
}

StandInSetting::~StandInSetting() = default;

void StandInSetting::OnGameSetData(const SCGameSetData& message) {
  // Slots missing from the message become unset instead of keeping old values.
  options_.clear();
  for (const auto& [slot, option] : message.save_list) options_[slot] = option.value;
  has_arrived_ = true;
  Fire(SettingEventType::SKILL_BAR_CHANGE);
}

std::optional<SkillBarEntry> StandInSetting::GetOneShowSkill(int bar_slot) const {
  if (bar_slot < 1 || bar_slot > SKILL_BAR_COUNT) return std::nullopt;
  // Bar slots count from 1 and option slots from 0, so bar slot 1 is option 0.
  const auto found = options_.find(bar_slot - 1);
  if (found == options_.end() || found->second <= 0) return std::nullopt;
  // A stored 2000315 gives type 2 and id 315; ids must therefore stay below the factor.
  return SkillBarEntry{found->second / BAR_KIND_FACTOR, found->second % BAR_KIND_FACTOR};
}

void StandInSetting::SetOneShowSkill(std::optional<SkillBarEntry> entry, int bar_slot, bool is_own) {
  if (bar_slot < 1 || bar_slot > SKILL_BAR_COUNT) return;
  if (entry) {
    for (int slot = 1; slot <= SKILL_BAR_COUNT; ++slot) {
      if (slot == bar_slot || GetOneShowSkill(slot) != entry) continue;
      // Leaves before anything is changed, saved or fired: with the skill in slot 2, an automatic
      // placement in slot 5 ends here, while one in slot 1 empties slot 2.
      if (!is_own && slot < bar_slot) return;
      options_[slot - 1] = 0;
    }
  }
  options_[bar_slot - 1] = entry ? entry->type * BAR_KIND_FACTOR + entry->id : 0;
  Save();
  Fire(SettingEventType::SKILL_BAR_CHANGE);
}

bool StandInSetting::GetAutoSkillSetting(int client_index) const {
  if (client_index < 1 || client_index > AUTO_SKILL_BITS) return false;
  // Until the options arrive, every valid index counts as on.
  if (!has_arrived_) return true;
  const auto found = options_.find(AUTO_USE_SKILL);
  const uint32_t bits = found != options_.end() ? static_cast<uint32_t>(found->second) : 0;
  return (bits >> (client_index - 1) & 1U) != 0;
}

void StandInSetting::ChangeAutoSkillSetting(const std::map<int, bool>& flags) {
  uint32_t bits = static_cast<uint32_t>(options_[AUTO_USE_SKILL]);
  for (const auto& [index, on] : flags) {
    if (index < 1 || index > AUTO_SKILL_BITS) continue;
    const uint32_t bit = 1U << (index - 1);
    // Indices not in the map keep their bits: from 5 (indices 1 and 3), switching 3 off and 2 on
    // gives 3.
    bits = on ? bits | bit : bits & ~bit;
  }
  options_[AUTO_USE_SKILL] = static_cast<int32_t>(bits);
  Save();
}

void StandInSetting::Save() const {
  CSGameOptionsSaveReq request;
  for (const auto& [slot, value] : options_)
    if (slot >= 0 && slot < GAME_OPTION_SLOTS)
      request.save_list[static_cast<uint8_t>(slot)] = {.index = static_cast<uint8_t>(slot), .value = value};
  request.EncodeAndSend();
}

}  // namespace ostrel
