#pragma once

// The plain NPC dialog: the description of a page of the server's dialog markup, the rewards of the quest it
// marks (the last one, when it marks several) and a column of buttons. A button sends its function back to
// the NPC, but the close button closes the dialog here, and the button of a quest not yet done takes the
// quest up instead. Roles of a level the auto-quest loop runs at (up to AUTO_TASK_LEVEL, or every level once
// the console lets the loop run there) get a button pressed for them AUTO_CLOSE_TIME seconds after the window
// opens: the only one, whose function goes out as it stands, or on a page of several the hand-in of a
// finished quest, else the offer of a main quest (a button belongs to the quest whose reward mark comes
// before it), so that the beginner's quest line goes on by itself. The press never comes while a window of
// the player's is open, over the dialog or beside it (the rule the loop's other roads follow, see
// IsPlayerWindowOpen): it waits for the last one to close, then counts AUTO_CLOSE_TIME afresh. The last
// button with a function of its own wears the highlight effect, except on a function page; roles up to
// GUIDE_LEVEL see the guide arrow bob above the last button. A dialog that came up for the quest loop's own
// talk gives way to a tap beside it (see SetOpenedByQuestLoop).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/game/task/NpcDialogMarkup.h"
#include "client/game/task/TaskFlushFields.h"
#include "client/game/task/view/TaskRewardCells.h"
#include "client/gameui/XuiBaseView.h"
#include "client/ports/GuidePort.h"
#include "client/ports/TaskPort.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AnimateSprite;
class XButton;
class XImage;
class XText;

class NpcDialogView : public XuiBaseView {
 public:
  static constexpr int GUIDE_LEVEL = 30;
  static constexpr int AUTO_TASK_LEVEL = GuidePort::AUTO_TASK_LEVEL;
  static constexpr double AUTO_CLOSE_TIME = 5;
  // How often a held auto-press looks whether the player's windows are closed.
  static constexpr double HOLD_CHECK_TIME = 0.5;
  // How long a tap beside the loop's dialog puts the loop off: the player has taken over.
  static constexpr double PLAYER_TAKES_OVER = 60;
  static constexpr double BUTTON_STEP = 60;
  static constexpr double REWARD_STEP = 110;

  struct Button {
    std::string label;
    std::string func_name;
    std::shared_ptr<XButton> node;
    TaskRecordPtr task;  // The quest of the reward mark before it, when the role holds or is offered it.
  };
  struct Reward {
    int item_id = 0;  // 0 for a kind without a virtual item.
    std::string count_text;
  };

  NpcDialogView();
  ~NpcDialogView() override;

  // Keeps the page and refreshes the window with it (at once when built, else when it is next shown).
  void SetPageRecord(NpcDialogPageRecord record);
  // Whether the page answers the quest loop's own talk rather than the player's. Such a dialog came up under
  // the player's finger without being asked for, so a tap beside it was aimed at the screen under it: it
  // closes the dialog without pressing anything, goes on to what lies under it, and puts the loop off for
  // PLAYER_TAKES_OVER seconds. A tap on the dialog itself acts as always; a dialog the player asked for
  // takes the taps beside it and closes on them.
  void SetOpenedByQuestLoop(bool by_quest_loop);
  bool IsOpenedByQuestLoop() const { return is_by_quest_loop_; }

  // What the page shows.
  const std::string& GetDescription() const { return description_; }
  const std::vector<Button>& GetButtons() const { return buttons_; }
  const std::vector<Reward>& GetRewards() const { return rewards_; }
  const TaskRecordPtr& GetPageTask() const { return page_task_; }
  bool IsFunctionPage() const { return is_function_page_; }
  std::optional<size_t> GetHighlightIndex() const { return highlight_; }
  std::optional<size_t> GetArrowIndex() const { return arrow_; }
  bool IsAutoPressPending() const { return auto_press_.IsActive(); }
  const std::vector<TaskRewardCells::Cell>& GetRewardCells() const { return reward_cells_.GetCells(); }
  // Made once, then moved from button to button; null until a page first needs them.
  const std::shared_ptr<AnimateSprite>& GetHighlightEffect() const { return highlight_effect_; }
  const std::shared_ptr<XImage>& GetGuideArrow() const { return guide_arrow_; }

  // The player's actions.
  void PressButton(size_t index);
  void TapPanel();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void BuildPage();
  void ShowRewards(const TaskRecord& task);
  void AddButton(const NpcDialogMark& mark, TaskRecordPtr task);
  // What the auto-press presses: the only button, or a quest's button of a page of several.
  std::optional<size_t> AutoPressIndex() const;
  // Counts AUTO_CLOSE_TIME down, then presses, unless a window of the player's is open by then.
  void StartAutoPress();
  // Waits for the player's windows to close, then counts down afresh.
  void HoldAutoPress();
  void AutoPress();
  void PutHighlightOn(XButton& button);
  void PutArrowAbove(XButton& button);
  void RunFunction(const std::string& func_name);
  // The full-screen layer around the body gives way to the taps beside it while the loop asked for the page.
  void ApplyTapsBeside();
  void GiveWayToScreen();

  NpcDialogPageRecord record_;
  std::string description_;
  std::vector<Button> buttons_;
  std::vector<Reward> rewards_;
  TaskRewardCells reward_cells_;
  std::shared_ptr<AnimateSprite> highlight_effect_;
  std::shared_ptr<XImage> guide_arrow_;
  TaskRecordPtr page_task_;
  bool is_function_page_ = false;
  bool is_by_quest_loop_ = false;
  std::optional<size_t> highlight_;
  std::optional<size_t> arrow_;
  Subscription auto_press_;
};

}  // namespace ostrel
