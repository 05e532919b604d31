/*
 * Builds one dialog page from the record's talk text and routes every press. SetPageRecord stores
 * the record and flushes; OnFlush runs BuildPage, which wipes the previous page's state and walks
 * the parsed marks in order, so a reward mark shapes the button after it. Presses come from a
 * button, from a tap on the panel or from the timer, and end in closing the dialog, sending a
 * function name for record_.obj_id or handing the quest to the task row. The one subscription
 * auto_press_ holds either the countdown or the wait for the player's windows, so resetting it on
 * close cancels whichever is running.
 */
#include "client/game/task/view/NpcDialogView.h"

#include <utility>

#include "client/audio/AudioManager.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/Colors.h"
#include "client/game/common/PlayerWindows.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/TaskRow.h"
#include "client/gameui/CommonAction.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/GuidePort.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "engine/base/Log.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr double DESC_FONT_SIZE = 20;
constexpr double REWARD_FONT_SIZE = 16;
constexpr double BUTTON_X = 480;
constexpr double BUTTON_Y = 40;
constexpr double REWARD_X = 60;
constexpr double REWARD_Y = 60;
constexpr int HIGHLIGHT_EFFECT = 24;
constexpr int HIGHLIGHT_ZORDER = 10;
constexpr double ARROW_GAP = 10;  // Between the button's top and the arrow's foot.
constexpr double ARROW_BOB = 10;

int RoleLevel() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL));
}

// A reward shows when its sex and profession fit the role (negative or 0 or less: anyone).
bool FitsRole(const TaskReward& reward) {
  const int sex = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SEX));
  // Only the last digit of the profession attribute is compared: a value of 23 counts as
  // profession 3 and matches a reward whose job is 3.
  const int prof = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF)) % 10;
  return (reward.sex < 0 || reward.sex == sex) && (reward.job <= 0 || reward.job == prof);
}

void PlaySound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

NpcDialogView::NpcDialogView()
    : XuiBaseView(ViewName::NpcDialog),
      reward_cells_({.x = REWARD_X, .y = REWARD_Y, .step = REWARD_STEP, .font_size = REWARD_FONT_SIZE}) {
  config_tab = {{"npc_dialog_ui_cfg", "layout_npc_dialog"}};
  is_any_click_close = true;
}

NpcDialogView::~NpcDialogView() = default;

void NpcDialogView::SetPageRecord(NpcDialogPageRecord record) {
  record_ = std::move(record);
  Flush();
}

void NpcDialogView::SetOpenedByQuestLoop(bool by_quest_loop) {
  is_by_quest_loop_ = by_quest_loop;
  ApplyTapsBeside();
}

// Runs from the setter, from each load and from each open, because the flag may be set before the
// layout exists; the call then returns early here and a later one installs the listener. It also
// returns when the real root is the body itself, as there is then no separate layer around it. An
// empty listener takes the giving way back.
void NpcDialogView::ApplyTapsBeside() {
  XLayout* outermost = GetRealRootNode();
  if (outermost == nullptr || outermost == GetRootNode()) return;
  if (!is_by_quest_loop_) return outermost->addGiveWayListener({});
  outermost->addGiveWayListener(ui.GetLifetime().Guard([this] { GiveWayToScreen(); }));
}

void NpcDialogView::GiveWayToScreen() {
  Close();  // Which cancels the auto-press.
  GuidePort::Get().DelayLastTaskTime(PLAYER_TAKES_OVER);
}

void NpcDialogView::LoadCallBack(int, int loaded_times) {
  ApplyTapsBeside();
  // The click handler is attached on the first load only, while the taps beside the dialog are set
  // up again each time.
  if (loaded_times != 1) return;
  ui.OnClick("layout_panel", [this] { TapPanel(); });
}

void NpcDialogView::OpenCallBack() {
  ApplyTapsBeside();
  PlaySound();
  if (!GuidePort::Get().IsAutoTaskLevel(RoleLevel()) || GlobalTimerQuest == nullptr) return;
  StartAutoPress();
}

void NpcDialogView::StartAutoPress() {
  auto_press_ = GlobalTimerQuest->AddDelayTimer(
      [this] {
        // Emptied before anything else, so that IsAutoPressPending stops reporting the spent
        // countdown and HoldAutoPress can put its own timer in the same slot.
        auto_press_.Reset();
        if (IsPlayerWindowOpen()) return HoldAutoPress();
        AutoPress();
      },
      AUTO_CLOSE_TIME);
}

// Polls every HOLD_CHECK_TIME. If the countdown ends at 5 s with a window open and that window
// closes at 7.2 s, the check at 7.5 s sees it and the press comes at about 12.5 s, provided no
// window is open again by then. StartAutoPress overwrites the slot, which replaces the poll with
// the countdown.
void NpcDialogView::HoldAutoPress() {
  auto_press_ = GlobalTimerQuest->AddRunQuest(
      [this] {
        if (!IsPlayerWindowOpen()) StartAutoPress();
      },
      HOLD_CHECK_TIME);
}

void NpcDialogView::CloseCallBack() {
  auto_press_.Reset();
  // Whoever opens the dialog next says whose it is.
  SetOpenedByQuestLoop(false);
  PlaySound();
}

void NpcDialogView::ReleaseCallBack() {
  for (Button& button : buttons_) button.node.reset();
  buttons_.clear();
  reward_cells_.Release();
  highlight_effect_.reset();
  guide_arrow_.reset();
}

void NpcDialogView::OnFlush(const FlushParams&, int) {
  BuildPage();
}

void NpcDialogView::BuildPage() {
  // A record without text is logged and then treated as an empty string, so the old page is still
  // cleared away.
  if (!record_.talk_str) ErrorLog("[NpcDialogView] the page has no talk_str");
  const std::string text = record_.talk_str.value_or("");
  // The effect and the arrow leave the old buttons with them, hidden until a button of this page takes them.
  for (Node* worn : {static_cast<Node*>(highlight_effect_.get()), static_cast<Node*>(guide_arrow_.get())}) {
    if (worn == nullptr) continue;
    worn->removeFromParent();
    worn->setVisible(false);
  }
  for (Button& button : buttons_) {
    if (button.node) button.node->removeFromParent();
  }
  buttons_.clear();
  rewards_.clear();
  reward_cells_.HideAll();
  highlight_.reset();
  arrow_.reset();
  page_task_.reset();

  const NpcDialogPage page = NpcDialogMarkup::ParsePage(text);
  is_function_page_ = page.is_function_page;
  description_ = page.description;
  RichTextUtil::ParseRichText(ui.Rich("rich_desc"), description_, DESC_FONT_SIZE, COLOR3B::COLOR_FFF7D8);
  // Handed over by the exchange below, so it serves one button only. For the marks reward A,
  // button, button, the first button carries quest A and the second carries null, which makes
  // PressButton fall back to page_task_.
  TaskRecordPtr marked_task;  // Of the last reward mark, for the buttons after it.
  for (const NpcDialogMark& mark : page.marks) {
    if (mark.kind == NpcDialogMark::Kind::Button) {
      AddButton(mark, std::exchange(marked_task, nullptr));
      continue;
    }
    if (!mark.quest_id) continue;
    if (TaskRecordPtr task = TaskPort::Get().GetTaskInfo(*mark.quest_id)) {
      page_task_ = task;
      marked_task = task;
      if (!task->reward_list.empty()) ShowRewards(*task);
    }
  }
  if (is_function_page_) highlight_.reset();
  // Done after the loop because AddButton overwrites both indexes with each fitting button; only
  // now is it known which one came last.
  if (highlight_) PutHighlightOn(*buttons_[*highlight_].node);
  if (arrow_) PutArrowAbove(*buttons_[*arrow_].node);
}

void NpcDialogView::ShowRewards(const TaskRecord& task) {
  rewards_.clear();
  for (const TaskReward& reward : task.reward_list) {
    if (!FitsRole(reward)) continue;
    const bool is_item = reward.reward_type == static_cast<int>(tagAwardType::qatEquipment);
    // For equipment the reward's id is the item itself; other kinds are shown through the virtual
    // item of their type, if there is one.
    const std::optional<int> item_id =
        is_item ? std::optional<int>(reward.id) : ItemPort::Get().GetVirtualItemId(reward.reward_type);
    // A kind without a virtual item leaves the cell's picture as the last page drew it; a virtual item stands
    // for a kind of reward, which is never bound.
    std::optional<CellItem> shown_item;
    if (item_id) shown_item = CellItem{.item_id = *item_id, .num = 0, .is_bind = is_item};
    // The size of rewards_ serves as the next cell index, so rewards that don't fit the role leave
    // no gap: with three rewards of which the second is skipped, the third lands in cell 1.
    reward_cells_.Show(ui.Layout("layout_rewards"), rewards_.size(), shown_item, reward.count);
    rewards_.push_back({.item_id = item_id.value_or(0), .count_text = "x" + std::to_string(reward.count)});
  }
}

void NpcDialogView::AddButton(const NpcDialogMark& mark, TaskRecordPtr task) {
  Button button{.label = mark.label.value_or(""), .func_name = mark.func_name.value_or(""), .task = std::move(task)};
  // Position in the column and identity of the button at once. Index 2 sits at 40 + 60 * 2 = 160,
  // and the click handler captures the index, which holds until BuildPage replaces the buttons.
  const size_t index = buttons_.size();
  button.node = XUI::CreateButton(BUTTON_X, BUTTON_Y + BUTTON_STEP * static_cast<double>(index), 0, 0, false,
                                  ResPath::GetNpcDialog("btn_option"));
  button.node->setTitleText(button.label);
  button.node->setTitleFontSize(DESC_FONT_SIZE);
  button.node->setTitleColor(COLOR3B::COLOR_FFF7D8);
  XUI::AddClickEventListener(*button.node, [this, index] { PressButton(index); });
  ui.Layout("layout_btns").addChild(button.node);
  // Later buttons overwrite earlier ones. On a page with a talk button and then a close button,
  // the highlight stays on index 0 while the arrow, for a role of low enough level, goes to index
  // 1.
  if (button.func_name != NpcDialogMarkup::CLOSE_FUNCTION) highlight_ = index;
  if (RoleLevel() <= GUIDE_LEVEL) arrow_ = index;
  buttons_.push_back(std::move(button));
}

void NpcDialogView::PutHighlightOn(XButton& button) {
  if (!highlight_effect_) {
    highlight_effect_ = RenderUnit::CreateEffect(HIGHLIGHT_EFFECT);
  }
  // A node can have one parent only, so the shared effect has to leave its last button before it
  // joins this one.
  highlight_effect_->removeFromParent();
  button.addChild(highlight_effect_, HIGHLIGHT_ZORDER);
  highlight_effect_->setPosition(button.getContentSize().center());
  highlight_effect_->setVisible(true);
}

void NpcDialogView::PutArrowAbove(XButton& button) {
  if (!guide_arrow_) {
    guide_arrow_ = XUI::CreateImageView(0, 0, ResPath::GetNpcDialog("guide_arrow"));
    if (!guide_arrow_) return;
    guide_arrow_->setAnchorPoint(0.5, 0);
  }
  guide_arrow_->removeFromParent();
  button.addChild(guide_arrow_, HIGHLIGHT_ZORDER);
  const Size size = button.getContentSize();
  const Vec2 rest{size.width / 2, size.height + ARROW_GAP};
  // The old bob is stopped before the arrow is put at its rest position, so the new one starts
  // from there.
  guide_arrow_->stopAllActions();
  guide_arrow_->setPosition(rest);
  CommonAction::ShowJumpAction(*guide_arrow_, ARROW_BOB);
  guide_arrow_->setVisible(true);
}

void NpcDialogView::PressButton(size_t index) {
  if (index >= buttons_.size()) return;
  const std::string func_name = buttons_[index].func_name;
  if (func_name == NpcDialogMarkup::CLOSE_FUNCTION) {
    Close();
    return;
  }
  // A button goes with the quest whose reward mark comes before it (a page may hold several quests, the
  // hand-in of one beside the way on of another); one without goes with the page's quest.
  const TaskRecordPtr& task = buttons_[index].task != nullptr ? buttons_[index].task : page_task_;
  // Only an unfinished quest is diverted. A button with no quest of its own on a page without one
  // sends its function.
  if (task && task->task_state == TaskState::NotComplete) {
    MainuiTaskItemReander::OnClickTask(*task);
    return;
  }
  TaskPort::Get().SendNpcTalkReq(record_.obj_id, func_name);
}

// With several buttons, only those carrying their own quest count, not those that would fall back
// to page_task_. A finished quest wins wherever it stands: with a main quest's offer at index 0
// and a hand-in at index 1, the result is 1. Null means nothing is pressed.
std::optional<size_t> NpcDialogView::AutoPressIndex() const {
  if (buttons_.size() == 1) return 0;
  const auto find = [this](auto&& fits) -> std::optional<size_t> {
    for (size_t index = 0; index < buttons_.size(); ++index) {
      if (buttons_[index].task != nullptr && fits(*buttons_[index].task)) return index;
    }
    return std::nullopt;
  };
  if (auto done = find([](const TaskRecord& task) { return task.task_state == TaskState::Complete; })) return done;
  return find([](const TaskRecord& task) {
    return task.task_state == TaskState::Accept && task.task_type == static_cast<int>(TaskType::Main);
  });
}

void NpcDialogView::AutoPress() {
  const std::optional<size_t> index = AutoPressIndex();
  if (!index) return;
  // Goes by way of RunFunction and not PressButton, so the only button's function is sent even
  // when its quest is unfinished.
  if (buttons_.size() == 1) return TapPanel();
  RunFunction(buttons_[*index].func_name);
}

void NpcDialogView::TapPanel() {
  // With several buttons a tap on the panel can't tell which is meant, so it does nothing.
  if (buttons_.size() != 1) return;
  RunFunction(buttons_.front().func_name);
}

void NpcDialogView::RunFunction(const std::string& func_name) {
  if (func_name == NpcDialogMarkup::CLOSE_FUNCTION) {
    Close();
  } else {
    TaskPort::Get().SendNpcTalkReq(record_.obj_id, func_name);
  }
}

}  // namespace ostrel
