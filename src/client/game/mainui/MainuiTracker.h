#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/mainui/GuideSlots.h"
#include "client/game/mainui/MainuiParts.h"
#include "client/game/mainui/TaskRow.h"
#include "client/game/mainui/TeamRow.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;
class XButton;
class XLayout;
class XRichText;
class XText;

// The tracker at the main screen's left edge: the quests in their one order with live counters, the team on
// a second page, three guide slots through which activities and dungeons take its place, a slide out of the
// screen and back, and the dungeon shield.
class MainuiTask : public MainuiTaskPart, public Singleton<MainuiTask> {
 public:
  enum SHOW_TYPE { LEFT = 1, RIGHT = 2 };
  static constexpr Size SIZE{255, 182};
  static constexpr Size TOTAL_TASK_SIZE{201, 182};
  static constexpr double TASK_RENDER_HEIGHT = 59;
  static constexpr double ROW_GAP = 2;
  static constexpr double FINISH_SECONDS = 0.15;
  static constexpr double FINISH_DISTANCE = 300;
  static constexpr double SLIDE_SECONDS = 0.3;

  MainuiTask();
  ~MainuiTask() override;

  void Init(MainuiMultiLayout& root) override;

  // Sorts the quests again, hands them to the list and runs the extras of the reason.
  void OnTaskChange(std::string_view reason = {}, int task_id = 0) override;
  // The sorted list last shown; none before the first refresh.
  const std::optional<std::vector<TaskRecordPtr>>& GetTaskList() const { return task_item_list_s_; }
  Node* GetItemByTaskId(int task_id) const override;
  void SetFubenShieldVisible(bool visible) override;
  void OnTaskShowChange(int show_type) { SetShowContent(show_type); }

  // Tabs, pages and the slide.
  void OnClickTask();
  void OnClickTeam();
  void SetShowContent(int show_type);
  void OnClickArrawLeft();
  void OnClickArrawRight();
  void OnTeamChange();

  // Guide slots.
  void RefreshOtherView(GuideSlot slot, const AnyValue& record) override;
  void SetOtherData(const AnyValue& table) override;
  void ClearOtherData() override;
  std::string GetTaskGuideName(int slot_key) const override;
  std::optional<std::string> GetTaskGuideName(std::optional<std::string_view> slot_key) const;
  void OnClickLeft();
  void OnClickRight();
  void SetOtherViewVis(bool visible);
  // Places the shown guide page and the bottom strip after a page switch.
  void OnFlushViewSize();

  // The finish copy of a row.
  void ShowFinishTaskAnim(const TaskRowTexts::Texts& texts, int row_index);

  // For tests and the benchmark.
  int GetShowingType() const { return showing_type_; }
  bool IsSlidOut() const;
  bool IsTaskListVisible() const;
  bool IsTeamListVisible() const;
  bool IsTaskTabSelected() const { return task_tab_selected_; }
  bool IsTeamTabSelected() const { return team_tab_selected_; }
  ListOf<MainuiTaskItemReander>& GetTaskListView() { return task_list_; }
  ListOf<MainuiTeamItemReander>& GetTeamListView() { return team_list_; }
  BaseRender* GetGuideContent(GuideSlot slot) const;
  XButton* GetGuideButton(GuideSlot slot) const;
  XButton* GetTaskTab() const { return task_tab_.get(); }
  XButton* GetTeamTab() const { return team_tab_.get(); }
  bool HasFinishCopy() const { return finish_copy_ != nullptr; }
  int CountCompleteEffects() const;
  MainuiMultiLayout* GetRoot() const { return root_.get(); }

 private:
  struct Slot {
    TaskGuideRecord record;
    std::shared_ptr<XButton> button;
    std::unique_ptr<BaseRender> content;
    std::string content_class;
  };

  void CreateTabs();
  void CreateLists();
  void SetTabImages(bool task_selected);
  void ShowTaskPage(bool visible);
  void AddTaskCompleteAnim();
  void CheckShowFinishTaskAnim(int task_id);
  void CheckShowAddTaskAnim();
  void CheckTaskListEffectVisible();
  void PlaceFinishCopy();
  void RemoveFinishCopy();
  Slot& SlotOf(GuideSlot slot) { return slots_[static_cast<int>(slot)]; }
  const Slot& SlotOf(GuideSlot slot) const { return slots_[static_cast<int>(slot)]; }
  void RefreshSideSlot(GuideSlot slot, const TaskGuideRecord* record);
  void RefreshBottomSlot(const TaskGuideRecord* record);
  void MakeContent(Slot& slot, const TaskGuideRecord& record, std::optional<Size> size);
  void DeleteContent(Slot& slot);
  void ShowGuidePage(GuideSlot shown, int side);
  void InitOtherTaskGuide();
  void DelOtherTaskGuide();

  bool is_inited_ = false;
  int showing_type_ = LEFT;
  std::shared_ptr<MainuiMultiLayout> root_;
  std::shared_ptr<XButton> task_tab_;
  std::shared_ptr<XButton> team_tab_;
  std::shared_ptr<XButton> arrow_left_;
  std::shared_ptr<XButton> arrow_right_;
  bool task_tab_selected_ = true;
  bool team_tab_selected_ = false;
  ListOf<MainuiTaskItemReander> task_list_;
  ListOf<MainuiTeamItemReander> team_list_;
  std::optional<std::vector<TaskRecordPtr>> task_item_list_s_;
  std::shared_ptr<XLayout> finish_copy_;
  int finish_copy_row_ = 0;
  bool is_show_add_side_task_effect_ = false;
  Slot slots_[3];
  Subscription show_type_event_;
  Subscription team_event_;
  Subscription attr_observer_;
  Subscription task_listener_;
  Subscription slide_timer_;
  Subscription finish_copy_end_;
};

}  // namespace ostrel
