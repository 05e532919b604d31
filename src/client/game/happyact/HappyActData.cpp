/*
 * Derives what the windows show from the reported event state and the table. The current theme
 * selects both the group buy's tier and the race's slots, so the results follow the last state
 * message.
 */
#include "client/game/happyact/HappyActData.h"

#include "client/game/eventkit/ThresholdPlacement.h"
#include "client/game/time/TimeCtrl.h"

namespace ostrel {

HappyActData::HappyActData(GroupBuyCompeteActCfg cfg)
    : Singleton(this, "HappyActData"), cfg_(std::move(cfg)) {}

double HappyActData::GetRemainTime() const {
  // Without a TimeCtrl the current time counts as 0, so the result is endTime itself.
  return GetRemainTime(TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerMiniTime() : 0);
}

const GroupBuyTierCfg* HappyActData::GetHappyGroupBuyCfg() const {
  const HappyThemeCfg* theme = cfg_.Theme(cur_act_state);
  // giftIndex counts from 1: 1 reads groupBuy[0], while the initial 0 gives null.
  if (theme == nullptr || giftIndex < 1 || giftIndex > static_cast<int>(theme->groupBuy.size()))
    return nullptr;
  return &theme->groupBuy[static_cast<size_t>(giftIndex - 1)];
}

const std::vector<CompeteSlotCfg>& HappyActData::getMaterialsType(int index) const {
  // Static, so the returned reference stays valid for an unknown theme.
  static const std::vector<CompeteSlotCfg> none;
  const HappyThemeCfg* theme = cfg_.Theme(index);
  return theme != nullptr ? theme->rankAward : none;
}

std::vector<MaterialsSlot> HappyActData::GetMaterialsAthleticsInfo() const {
  const std::vector<CompeteSlotCfg>& slots = getMaterialsType(cur_act_state);
  const std::vector<std::optional<size_t>> placed = PlaceByThreshold(
      rankData, slots, Placement::RetryAtNextSlot,
      [](const HappyActSpender& spender) { return static_cast<int64_t>(spender.count); },
      [](const CompeteSlotCfg& slot) { return static_cast<int64_t>(slot.needConsume); });
  std::vector<MaterialsSlot> result;
  for (size_t i = 0; i < slots.size(); ++i) {
    MaterialsSlot slot{
        .rank = static_cast<int>(i + 1), .needConsume = slots[i].needConsume, .award = slots[i].award};
    // placed[i] is an index into rankData. With needs of 100 and 50 and one spender at 70, the
    // first slot keeps no roleInfo and the second gets the spender.
    if (placed[i]) slot.roleInfo = rankData[*placed[i]];
    result.push_back(std::move(slot));
  }
  return result;
}

}  // namespace ostrel
