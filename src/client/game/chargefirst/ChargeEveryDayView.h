#pragma once

#include <optional>
#include <string>

#include "client/game/chargefirst/ChargeFirstData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ButtonGlow.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/gameui/widgets/RewardCellRow.h"

namespace ostrel {

// One grade of the daily offer: its amount, its rewards for the main role, and a button that claims the
// grade once reached or otherwise offers to recharge.
class AwardInfoListRender : public RenderOf<DailyChargeRow> {
 public:
  static constexpr int SHORT = 0;
  static constexpr int CLAIMABLE = 1;
  static constexpr int CLAIMED = 2;
  static constexpr int AWARD_CELLS = 4;

  AwardInfoListRender() { IsShowSelectEffect(false); }

  // The grade's state against today's recharge.
  int getState() const;
  static int StateOf(const DailyChargeRow& row, int64_t charged);
  const BaseCell* GetAwardCell(int index) const { return awards_.GetCell(index); }
  bool IsGlowing() const { return glow_.IsShown(); }
  void OnClickDraw() const;

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::optional<NumberBar> amount_;
  std::optional<std::string> claim_title_;  // The layout's title of the button, which a reached grade shows.
  RewardCellRow awards_;
  ButtonGlow glow_{0.9, 1.0};
};

// The daily recharge window: today's recharge and a row for each grade of the day.
class ChargeEveryDayView : public XuiBaseView {
 public:
  ChargeEveryDayView();
  ~ChargeEveryDayView() override;

  const ListOf<AwardInfoListRender>* GetList() const { return list_ ? &*list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void Rebuild();

  std::optional<ListOf<AwardInfoListRender>> list_;
};

}  // namespace ostrel
