#pragma once

#include <memory>
#include <string>

#include "client/game/mainui/TaskRowTexts.h"
#include "client/gameui/BaseRender.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class XImage;
class XRichText;
class XText;

// One quest of the tracker's list: kind and title, state, what to do next with a live counter, the accept
// highlight of a pinned quest and the tip of some main quests. A tap continues the quest (click-to-go).
class MainuiTaskItemReander : public BaseRender {
 public:
  using Record = TaskRecord;
  static constexpr double WIDTH = 201;
  static constexpr double HEIGHT = 59;

  MainuiTaskItemReander();
  ~MainuiTaskItemReander() override;

  // Click-to-go: walks the role to the quest's target or NPC and says what to do there, opens the window where
  // the quest is done, or hands it in. Every feature that continues a quest calls this.
  static void OnClickTask(const TaskRecord& task);
  // The same, when the game goes on with a quest by itself (a target reached, a daily quest added, a cutscene
  // ended): the walk is given as the quest loop's, so its talk on arrival stays away from a window the player
  // has open.
  static void ContinueTask(const TaskRecord& task);
  // Hunts the quest target's monster.
  static void OnTaskMonster(const TaskRecord& task);

  // Hands the row's texts to the tracker's finish copy.
  void OnShowFinishTaskEffect();
  // Slides the row in from the left.
  void OnShowAddTaskEffect();
  void OnClick() override;

  // The texts last drawn, for the finish copy and for tests.
  const TaskRowTexts::Texts& GetTexts() const { return texts_; }
  // How often the row has drawn a record; a record handed again unchanged is not drawn.
  int GetDrawCount() const { return draw_count_; }
  const XText* GetTitleLabel() const { return title_.get(); }
  const XRichText* GetDescLabel() const { return desc_.get(); }
  bool IsAcceptHighlightShown() const;
  bool IsTipShown() const { return tip_shown_; }
  // The announced visibility of the tracker; checks the tip again.
  void OnShowMainuiTask(bool visible);

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  void ParseDesc(const TaskRecord& task);
  void AwaitItem(int item_id);
  void StopAwaitingItem();
  void FlushAcceptEffect(TaskRecord& task);
  void CheckShowTaskTips(bool visible);
  void SetTip(bool open, const std::string& text = {});

  std::shared_ptr<XText> title_;
  std::shared_ptr<XText> state_;
  std::shared_ptr<XRichText> desc_;
  std::shared_ptr<XImage> accept_effect_;
  TaskRowTexts::Texts texts_;
  int last_task_id_ = 0;
  int last_state_ = 0;
  int last_value_ = 0;
  bool drawn_once_ = false;
  int draw_count_ = 0;
  bool is_show_mainui_task_view_ = true;
  bool tip_shown_ = false;
  int awaited_item_ = 0;
  Subscription item_config_;
  Subscription show_event_;
};

}  // namespace ostrel
