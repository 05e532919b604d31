/*
 * Draws one quest row and keeps it current. OnFlush compares the record with what was last drawn
 * and, on a change, lets ParseDesc turn it into texts_, from which the title and state labels are
 * then filled. If a text lacks an item's config, the row waits for it and parses again on arrival.
 * The tip lives outside the row, in TaskPort, so tip_shown_ records whether this row has one open
 * that it must close. A tap goes on to the click-to-go code.
 */
#include "client/game/mainui/TaskRow.h"

#include "client/config/Config.h"
#include "client/events/MainUIEventType.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/mainui/MainuiTracker.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/GuidePort.h"
#include "client/ports/ItemPort.h"
#include "client/systool/EventSystem.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/text/TextLayout.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/records/ItemConfigRecord.h"

namespace ostrel {
namespace {

constexpr Color3B GOLD{255, 200, 0};
constexpr Color3B GREEN{30, 255, 0};
constexpr Color3B DESC_COLOR{255, 247, 216};
constexpr double SLIDE = 300;
constexpr double SLIDE_SECONDS = 0.15;

// A record without a target counts as 0, so last_value_ has a defined value for it.
int CounterOf(const TaskRecord& task) { return task.target ? task.target->cur_value : 0; }

}  // namespace

MainuiTaskItemReander::MainuiTaskItemReander() {
  SetContentSize(WIDTH, HEIGHT);
  IsShowSelectEffect(false);
  AddClickEventListener({}, true);
}

// The tip is not a child of the row and would outlast it, so an open one is closed here.
MainuiTaskItemReander::~MainuiTaskItemReander() {
  StopAwaitingItem();
  if (tip_shown_) SetTip(false);
}

void MainuiTaskItemReander::CreateChild() {
  BaseRender::CreateChild();
  // The title doubles as the mark that the children exist, so a second call adds no duplicates and
  // no second event binding.
  if (title_) return;
  XLayout& view = *GetView();
  // The background is 70 wider than the row and its middle is shifted by 35, so all the extra
  // width lies on the right: 271 wide around 135.5 spans 0 to 271.
  if (auto bg = XUI::CreateImageViewScale9(WIDTH / 2 + 35, HEIGHT / 2, WIDTH + 70, HEIGHT, ResPath::GetMainui("task_bg"))) {
    view.addChild(bg, -1);
  }
  title_ = XUI::CreateText(80, 53, 151, 24, {},
                           {.h_alignment = TextHAlignment::LEFT, .font_size = 19, .color = GOLD,
                            .is_outline = true, .is_shadow = true});
  state_ = XUI::CreateText(WIDTH - 40, 53, 80, 24, {},
                           {.h_alignment = TextHAlignment::RIGHT, .font_size = 19, .is_outline = true,
                            .is_shadow = true});
  desc_ = XUI::CreateRichText(WIDTH / 2, 20, 195, 46);
  desc_->setVerticalSpace(4);
  view.addChild(title_);
  view.addChild(state_);
  view.addChild(desc_);
  show_event_ = GlobalEventSystem->Bind(MainUIEventType::SHOW_MAINUI_TASK, [this](bool visible) { OnShowMainuiTask(visible); });
}

void MainuiTaskItemReander::OnFlush() {
  TaskRecord* task = GetData<TaskRecord>();
  // A row without data stops waiting, so a late item config cannot redraw it. The labels are left
  // as they were.
  if (task == nullptr) {
    StopAwaitingItem();
    return;
  }
  const int state = static_cast<int>(task->task_state);
  // The same quest handed again as it was drawn keeps its texts, and with them the wait for a reward item
  // still unknown, which names the item once it arrives.
  if (drawn_once_ && task->task_id == last_task_id_ && state == last_state_ &&
      (!task->target || task->target->cur_value == last_value_)) {
    return;
  }
  // Must come before ParseDesc: AwaitItem ignores a request while another wait runs, so the
  // previous quest's item would block the new one.
  StopAwaitingItem();
  drawn_once_ = true;
  ++draw_count_;
  last_task_id_ = task->task_id;
  last_state_ = state;
  last_value_ = CounterOf(*task);
  state_->setVisible(true);
  // Fills texts_, which the title and state lines below read, so it has to run first.
  ParseDesc(*task);
  // A title too long for its one line ends in an ellipsis instead of being cut off below it.
  title_->setString(FitWithEllipsis(texts_.title, title_->getStyle(), title_->getBoxSize().width));
  state_->setString(texts_.state);
  state_->setColor(texts_.state_green ? GREEN : COLOR3B::WHITE);
  FlushAcceptEffect(*task);
}

// Also runs on its own when an awaited item arrives. It then renews the description and the
// state's visibility, but leaves the title and state strings alone.
void MainuiTaskItemReander::ParseDesc(const TaskRecord& task) {
  texts_ = TaskRowTexts::Describe(task);
  state_->setVisible(texts_.state_visible);
  RichTextUtil::ParseRichText(*desc_, texts_.text, 17, DESC_COLOR,
                              {.text_attr = {.shadow_offset = Vec2{0, -1}, .outline_size = 2}});
  if (!texts_.add_text.empty()) {
    XUI::RichTextAddText(*desc_, texts_.add_text,
                         {.font_size = 18, .color = texts_.add_green ? GREEN : COLOR3B::WHITE});
  }
  if (texts_.missing_item) AwaitItem(*texts_.missing_item);
  // Measured after add_text is in, since that can add a line. A description 40 high lifts title
  // and state to 61 to make room, one 20 high leaves them at 53.
  const double title_y = desc_->getInnerContainerSize().height > 25 ? 61 : 53;
  title_->setPositionY(title_y);
  state_->setPositionY(title_y);
  // Uses the tracker's last announced visibility, so a quest drawn while the tracker is hidden
  // opens no tip.
  if (texts_.checks_tip) CheckShowTaskTips(is_show_mainui_task_view_);
}

void MainuiTaskItemReander::AwaitItem(int item_id) {
  // One wait at a time; 0 means that none is running.
  if (awaited_item_ != 0) return;
  awaited_item_ = item_id;
  item_config_ = ItemPort::Get().NotifyItemConfigCallBack([this](const std::vector<ItemConfigRecord>& arrived) {
    for (const ItemConfigRecord& config : arrived) {
      if (config.item_id != awaited_item_) continue;
      // Ends the wait before parsing again, so that ParseDesc can start a new one if the texts
      // still lack an item.
      StopAwaitingItem();
      if (const TaskRecord* task = GetData<TaskRecord>()) ParseDesc(*task);
      return;
    }
  });
}

void MainuiTaskItemReander::StopAwaitingItem() {
  awaited_item_ = 0;
  item_config_.Reset();
}

bool MainuiTaskItemReander::IsAcceptHighlightShown() const { return accept_effect_ && accept_effect_->isVisible(); }

void MainuiTaskItemReander::FlushAcceptEffect(TaskRecord& task) {
  // Decides only whether a highlight already lit may stay: state 1, type 0 or the type 3 quest
  // 4000, and no ActorLevel target. Lighting it is decided separately below.
  const bool keeps = static_cast<int>(task.task_state) == 1 &&
                     (task.task_type == 0 || (task.task_type == 3 && task.task_id == 4000)) &&
                     !(task.target && task.target->target_type == static_cast<int>(TaskTargetType::ActorLevel));
  if (!keeps && accept_effect_) accept_effect_->setVisible(false);
  if (task.task_state != TaskState::Accept || !task.is_show_accept_effect) return;
  if (!accept_effect_) {
    accept_effect_ = XUI::CreateImageViewScale9(WIDTH / 2, HEIGHT / 2, WIDTH, HEIGHT, ResPath::GetCommon("img9_109"));
    if (!accept_effect_) {
      // The record's flag is still set at this point, so a later draw can try again.
      ErrorLog("MainuiTaskItemReander:Create accept_process_effect fail");
      return;
    }
    GetView()->addChild(accept_effect_, 999);
  }
  accept_effect_->setVisible(true);
  // The request is used up in the record itself, which is why the task is passed as mutable.
  // Drawing the same record again does not light the highlight anew.
  task.is_show_accept_effect = false;
}

void MainuiTaskItemReander::OnShowMainuiTask(bool visible) {
  // Stored as well as acted on, because ParseDesc checks the tip again later with this value.
  is_show_mainui_task_view_ = visible;
  CheckShowTaskTips(visible);
}

void MainuiTaskItemReander::CheckShowTaskTips(bool visible) {
  if (!visible) {
    // A close is sent only if this row opened a tip, so rows without one send nothing.
    if (tip_shown_) SetTip(false);
    return;
  }
  const TaskRecord* task = GetData<TaskRecord>();
  // Only main quests are looked up. For other kinds, or with no data, the tip is empty and one
  // still open from the row's previous quest is closed below.
  const std::optional<std::string> tip =
      task != nullptr && task->task_type == static_cast<int>(TaskType::Main) ? Config::TaskTips(task->task_id)
                                                                           : std::nullopt;
  if (tip) {
    SetTip(true, *tip);
  } else if (tip_shown_) {
    SetTip(false);
  }
}

void MainuiTaskItemReander::SetTip(bool open, const std::string& text) {
  tip_shown_ = open;
  // The tip's height follows the row's place in the list, counted from 1, in steps of 60: row 1
  // gives 390, row 3 gives 270.
  TaskPort::Get().SetTaskTips(this, open, text, 360, 390 - 60.0 * (GetIndex() - 1));
}

void MainuiTaskItemReander::OnShowFinishTaskEffect() {
  if (MainuiTask::Instance != nullptr) MainuiTask::Instance->ShowFinishTaskAnim(texts_, GetIndex());
}

void MainuiTaskItemReander::OnShowAddTaskEffect() {
  XLayout& view = *GetView();
  const double rest_x = view.getPosition().x;
  view.stopAllActions();
  view.setOpacity(1);
  view.setPositionX(rest_x - SLIDE);
  // A row resting at x = 0 starts at -300 and moves and fades in together over 0.15 s. The final
  // call sets the resting x exactly, whatever the movement's steps added up to.
  view.runAction(Sequence::create({Spawn::create({MoveBy::create(SLIDE_SECONDS, {SLIDE, 0}), FadeIn::create(SLIDE_SECONDS)}),
                                   CallFunc::create([&view, rest_x] { view.setPositionX(rest_x); })}));
}

void MainuiTaskItemReander::OnClick() {
  const TaskRecord* task = GetData<TaskRecord>();
  if (task == nullptr) return;
  // The player's tap on a quest row hands the quests back to the beginner loop.
  GuidePort::Get().GiveBackAutoTask();
  // Called directly, not through ContinueTask, so this tap is not given as an order of the quest
  // loop.
  OnClickTask(*task);
}

}  // namespace ostrel
