#pragma once

#include <array>
#include <optional>
#include <string>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "engine/base/Json.h"

namespace ostrel {

// What the reward preview shows: up to three reward rows {type, id, count, bind}; `desc` is kept, not shown.
struct WelfareTips {
  std::string desc;
  Json item_data;
};

// The welfare window's reward preview: a small modal popup that any tap closes, showing up to three rewards.
class WelfareRewardTips : public XuiBaseView {
 public:
  static constexpr int CELLS = 3;

  WelfareRewardTips();
  // Keeps the record and opens the popup.
  void SetViewData(WelfareTips tips);
  const WelfareTips& GetViewData() const { return tips_; }
  const BaseCell* GetCell(int position) const;

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void ReleaseCallBack() override;

 private:
  void Draw();

  WelfareTips tips_;
  std::array<std::optional<BaseCell>, CELLS> cells_;
};

// The financing confirm popup, carried with its view name: no page offers financing, so nothing opens it.
// Its OK opens the recharge window.
class FinancingConfirmView : public XuiBaseView {
 public:
  FinancingConfirmView();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
};

}  // namespace ostrel
