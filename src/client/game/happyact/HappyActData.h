#pragma once

// The group buy and spending race as the server reports it: the theme and end of the event, the group buy's
// tier and shown count, the player's own spending and the ranked spenders; and the red dot (a glow on the
// group-buy icon) that lasts until the first group-buy block arrives.

#include <cstdint>
#include <optional>
#include <vector>

#include "client/game/happyact/GroupBuyCompeteActCfg.h"
#include "protocolcommon/protocol/RevelryMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// A slot of the spending race as the window draws it.
struct MaterialsSlot {
  int rank = 0;
  int needConsume = 0;
  std::vector<Json> award;
  std::optional<HappyActSpender> roleInfo;
};

class HappyActData : public Singleton<HappyActData> {
 public:
  explicit HappyActData(GroupBuyCompeteActCfg cfg = GroupBuyCompeteActCfg::Load());

  void SetOverTime(int32_t end_time) { endTime = end_time; }
  int32_t GetOverTime() const { return endTime; }
  // Seconds to the end from `server_mini_now`; below 0 once it has passed.
  double GetRemainTime(double server_mini_now) const { return endTime - server_mini_now; }
  double GetRemainTime() const;
  void SetActState(int state) {
    cur_act_state = state;
    isOpen = state != 0;
  }
  int GetCurActState() const { return cur_act_state; }
  bool GetIsOpen() const { return isOpen; }

  void setGiftIndex(int index) { giftIndex = index; }
  void setGiftShowCount(int32_t count) { giftShowCount = count; }
  void setConsumeCount(uint32_t count) { consumeCount = count; }
  void setRankData(std::vector<HappyActSpender> rank) { rankData = std::move(rank); }
  int getGiftIndex() const { return giftIndex; }
  int32_t getGiftShowCount() const { return giftShowCount; }
  uint32_t getConsumeCount() const { return consumeCount; }
  const std::vector<HappyActSpender>& getRankData() const { return rankData; }
  void SetIsShowIconEffect(int show) { is_show_effect = show; }
  int GetIsShowIconEffect() const { return is_show_effect; }

  const HappyThemeCfg* GetHappyActCfgByActType(int type) const { return cfg_.Theme(type); }
  // The theme's tier at giftIndex; null before a group-buy block, or for a theme or tier the table lacks.
  const GroupBuyTierCfg* GetHappyGroupBuyCfg() const;
  const std::vector<CompeteSlotCfg>& getMaterialsType(int index) const;
  // The theme's slots with the ranked spenders placed in them: a cursor walks the ranking, the spender under
  // it takes the slot it reaches, and one who falls short is tried again at the next slot.
  std::vector<MaterialsSlot> GetMaterialsAthleticsInfo() const;

 private:
  GroupBuyCompeteActCfg cfg_;
  int cur_act_state = GroupBuyCompeteActCfg::WingType;
  bool isOpen = false;
  int32_t endTime = 0;
  int giftIndex = 0;
  int32_t giftShowCount = 0;
  uint32_t consumeCount = 0;
  std::vector<HappyActSpender> rankData;
  int is_show_effect = 1;
};

}  // namespace ostrel
