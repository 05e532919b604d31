#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "client/game/achieve/AchieveTables.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/NumberBar.h"
#include "client/gameui/widgets/ProgressBar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;

// A liveness task: its name, progress and points, and the go button or the finished mark.
class LivenessItem : public RenderOf<AchieveRecord> {
 public:
  // Takes the player where the task is done: a window, or a teleport to an NPC.
  static void Go(const AchieveRecord& task);

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

// The rewards of a liveness chest that cannot be claimed yet.
class LivenessPrizeView : public XuiBaseView {
 public:
  LivenessPrizeView();

  void ShowData(std::vector<AchieveAward> awards);
  const std::vector<AchieveAward>& Awards() const { return awards_; }
  const BaseCell* GetCell(size_t k) const { return k < cells_.size() && cells_[k] ? &*cells_[k] : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  std::vector<AchieveAward> awards_;
  std::array<std::optional<BaseCell>, 3> cells_;
};

// The day's liveness: the points, the bar towards the five chests, the chests and the task list.
class LivenessView : public XuiBaseView {
 public:
  static constexpr int PRIZES = 5;

  LivenessView();
  ~LivenessView() override;

  // Each chest owns an equal share of the bar; the share of the first unreached one is filled in proportion.
  static double PrizeBarPercent(const std::vector<int>& thresholds, double points);

  void OnClickPrize(int prize);  // 1-based.
  ListView* TaskList() { return task_list_ ? &*task_list_ : nullptr; }
  bool PrizeGlows(int prize) const;

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void FlushPoints();

  std::vector<int> thresholds_;
  std::optional<ListOf<LivenessItem>> task_list_;
  std::optional<NumberBar> points_;
  std::optional<ProgressBar> bar_;
  std::array<std::shared_ptr<AnimateSprite>, PRIZES> glows_;
  Subscription attr_binding_;
};

}  // namespace ostrel
