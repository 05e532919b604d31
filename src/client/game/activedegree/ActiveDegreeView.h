#pragma once

#include <array>
#include <optional>

#include "client/game/activedegree/ActiveDegreeData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "client/gameui/widgets/NumberBar.h"

namespace ostrel {

// A vitality grade: its three rewards, its points, and the claim button or a stamp.
class ActiveDegreeRewardRender : public RenderOf<VitalityGrade> {
 public:
  void OnClickGetRewardBtn();

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  std::array<std::optional<BaseCell>, 3> cells_;
  std::optional<NumberBar> points_;
};

// A vitality task: its title, count, score and go button.
class ActiveDegreeActivityRender : public RenderOf<VitalityTask> {
 public:
  // Opens the task's window or takes the player to its NPC; false when the press does nothing.
  static bool Go(const VitalityTask& task);
  void OnClickOpenBtn();

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}
};

// The daily vitality window: the day's points, the bar, the five grades and the sixteen tasks.
class ActiveDegreeView : public XuiBaseView {
 public:
  ActiveDegreeView();

  ListView* RewardList() { return reward_list_ ? &*reward_list_ : nullptr; }
  ListView* TaskList() { return task_list_ ? &*task_list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  std::optional<ListOf<ActiveDegreeRewardRender>> reward_list_;
  std::optional<ListOf<ActiveDegreeActivityRender>> task_list_;
  std::optional<NumberBar> points_;
};

}  // namespace ostrel
