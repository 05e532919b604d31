#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/tower/TowerBattleData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/NumberBar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// A storey of the drawn tower: a floor, the roof above the top floor, or nothing beyond it.
class TowerRender : public RenderOf<TowerFloorEntry> {
 public:
  static constexpr int TowerCommon = 3, TowerTop = 4;

  int TowerStyle() const { return towerStyle_; }
  const NumberBar* FloorNumber() const { return number_.get(); }

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override;
  void OnSelectChange(bool is_select) override;

 private:
  int towerStyle_ = TowerCommon;
  std::unique_ptr<NumberBar> number_;
};

// The tower window: the next three floors, the next floor's reward, the current and best floors, and the
// start, one-key sweep and reset buttons.
class TowerBattleView : public XuiBaseView {
 public:
  TowerBattleView();
  ~TowerBattleView() override;

  TowerRender* Floor(int number) { return number >= 1 && number <= 3 ? floors_[number - 1].get() : nullptr; }
  ListOf<BaseCell>* Rewards() { return rewards_ ? &*rewards_ : nullptr; }
  // What the next floor's reward cells hold, by name and count ("强化石x2"), drawn under them.
  static std::string RewardNames(const std::vector<FubenAward>& awards);
  const NumberBar* CurrentFloorBar() const { return current_bar_.get(); }
  const NumberBar* BestFloorBar() const { return best_bar_.get(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;

 private:
  void Draw();
  void DrawRewardNames();

  std::vector<std::unique_ptr<TowerRender>> floors_;
  std::optional<ListOf<BaseCell>> rewards_;
  std::unique_ptr<NumberBar> current_bar_;
  std::unique_ptr<NumberBar> best_bar_;
  std::vector<FubenAward> awards_;  // The next floor's reward.
  Subscription config_arrivals_;    // While the layout stands: names that arrive are drawn.
};

}  // namespace ostrel
