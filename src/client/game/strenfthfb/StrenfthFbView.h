#pragma once

#include <array>
#include <memory>
#include <optional>

#include "client/game/strenfthfb/StrenfthFbData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct ItemConfigRecord;

// A chest of the checkpoint window: closed, closed and glowing while it can be taken, or opened.
class StrenfthFbChestRender : public RenderOf<StrenfthFbData::Chest> {
 public:
  // The state it drew last; it redraws only when that changes.
  std::optional<int> DrawnState() const { return drawn_state_; }

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  std::optional<int> drawn_state_;
  std::optional<int> drawn_index_;
};

// The brave checkpoint window: five chests a page over a progress bar of the checkpoints cleared, the enter
// button and the sweep button.
class StrenfthFbView : public XuiBaseView {
 public:
  static constexpr int ChestGridCol = 5;
  static constexpr int CHEST_CELLS = 40;
  static constexpr int CHECKPOINTS_PER_PAGE = ChestGridCol * StrenfthFbData::ChestStageShift;
  static constexpr std::array<int, ChestGridCol> PercentList{10, 20, 20, 20, 20};

  StrenfthFbView();
  ~StrenfthFbView() override;

  // The bar's percent on a page (from 1) with `cleared` of `total` checkpoints cleared.
  static double ProgressPercent(int cleared, int total, int page);
  // The page of the next chest: floor(count / 25) + 1 within the pages.
  static int DefaultPage(int cleared);

  int CurrentPage() const { return page_; }
  void TurnTo(int page);
  StrenfthFbChestRender* Chest(int cell) {
    return cell >= 1 && cell <= ChestGridCol ? chests_[cell - 1].get() : nullptr;
  }
  void OnClickChest(int cell);
  void OnClickEnter();
  void OnClickSweep();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;

 private:
  void DrawPage();
  void DrawButtons();

  int page_ = 1;
  std::array<std::unique_ptr<StrenfthFbChestRender>, ChestGridCol> chests_;
};

// The price and the reward of the next sweep, and the button that makes it.
class StrenfthFbSweepTips : public XuiBaseView {
 public:
  StrenfthFbSweepTips();
  ~StrenfthFbSweepTips() override;

  void OnClickConfirm();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;

 private:
  void DrawReward();

  Subscription item_configs_;
  bool waiting_config_ = false;
};

}  // namespace ostrel
