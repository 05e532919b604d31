#pragma once

#include <array>
#include <optional>

#include "client/game/vip/VipRenders.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/gameui/widgets/Tabbar.h"
#include "client/gameui/widgets/TabbarTwo.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// The VIP window (`Vip`): the welfare page (a tab per VIP level with its gifts, privileges and the claim of
// a reached level's gift), the recharge page (a grid of grades, a tap buys one) and the top block shared by
// both (the bought grade, the points towards the next level).
class VipView : public XuiBaseView {
 public:
  static constexpr int GIFT_CELLS = 6;
  static constexpr int GRID_COLUMNS = 4;
  static constexpr int GRID_ROWS = 2;
  static constexpr std::string_view REWARD_FLUSH = "vip_reward_flush";

  VipView();
  ~VipView() override;

  int GetCurWelfareLevel() const { return cur_welfare_level_; }
  const ScrollTabbar* GetLevelTabbar() const { return level_tabs_ ? &*level_tabs_ : nullptr; }
  const GridOf<ChargeVipRender>* GetChargeGrid() const { return charge_grid_ ? &*charge_grid_ : nullptr; }
  const ListOf<VipPrivileageItem>* GetPrivileges() const { return privileges_ ? &*privileges_ : nullptr; }
  const BaseCell* GetGift(size_t k) const { return k < gifts_.size() && gifts_[k] ? &*gifts_[k] : nullptr; }

  // The share of the way to the next threshold, in percent: 0 to 100, full when the threshold is 0.
  static double ProgressPercent(int points, int threshold);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void BuildWelfarePage();
  void BuildTopView();
  void OnFlushVipInfo(bool auto_turn);
  void TurnToNext();
  void OnChangeVipInfo(int level);
  void OnClickReceive();
  void OnFlushCharge();
  void OnFlushTopView();

  TabbarTwo page_tabs_;
  std::optional<ScrollTabbar> level_tabs_;
  std::optional<ListOf<VipPrivileageItem>> privileges_;
  std::array<std::optional<BaseCell>, GIFT_CELLS> gifts_;
  std::optional<GridOf<ChargeVipRender>> charge_grid_;
  std::optional<NumberBar> digits_;
  int cur_welfare_level_ = 0;
  bool need_turn_ = false;
  bool top_built_ = false;
  Subscription role_observer_;
};

}  // namespace ostrel
