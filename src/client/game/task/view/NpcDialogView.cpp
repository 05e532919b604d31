#include "client/game/task/view/NpcDialogView.h"

#include "client/audio/AudioManager.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/TaskRow.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "client/protocolcommon/AwardType.h"
#include "client/protocolcommon/ObjAttr.h"
#include "client/systool/TimerQuest.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr double DESC_FONT_SIZE = 20;
constexpr double BUTTON_X = 480;
constexpr double BUTTON_Y = 40;
constexpr double REWARD_X = 60;
constexpr double REWARD_Y = 60;

int RoleLevel() {
  return static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL));
}

// A reward shows when its sex and profession fit the role (negative or 0 or less: anyone).
bool FitsRole(const TaskReward& reward) {
  const int sex = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SEX));
  const int prof = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_PROF)) % 10;
  return (reward.sex < 0 || reward.sex == sex) && (reward.job <= 0 || reward.job == prof);
}

void PlaySound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

NpcDialogView::NpcDialogView() : XuiBaseView(ViewName::NpcDialog) {
  config_tab = {{"npc_dialog_ui_cfg", 1}};
  is_any_click_close = true;
}

NpcDialogView::~NpcDialogView() = default;

void NpcDialogView::SetPageRecord(NpcDialogPageRecord record) {
  record_ = std::move(record);
  Flush();
}

void NpcDialogView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  ui.OnClick("layout_panel", [this] { TapPanel(); });
}

void NpcDialogView::OpenCallBack() {
  PlaySound();
  if (RoleLevel() > AUTO_TASK_LEVEL || GlobalTimerQuest == nullptr) return;
  auto_press_ = GlobalTimerQuest->AddDelayTimer(
      [this] {
        auto_press_.Reset();
        TapPanel();
      },
      AUTO_CLOSE_TIME);
}

void NpcDialogView::CloseCallBack() {
  auto_press_.Reset();
  PlaySound();
}

void NpcDialogView::ReleaseCallBack() {
  for (Button& button : buttons_) button.node.reset();
  buttons_.clear();
}

void NpcDialogView::OnFlush(const FlushParams&, int) {
  BuildPage();
}

void NpcDialogView::BuildPage() {
  if (!record_.talk_str) ErrorLog("[NpcDialogView] the page has no talk_str");
  const std::string text = record_.talk_str.value_or("");
  for (Button& button : buttons_) {
    if (button.node) button.node->removeFromParent();
  }
  buttons_.clear();
  rewards_.clear();
  highlight_.reset();
  arrow_.reset();
  page_task_.reset();

  const NpcDialogPage page = NpcDialogMarkup::ParsePage(text);
  is_function_page_ = page.is_function_page;
  description_ = page.description;
  RichTextUtil::ParseRichText(ui.Rich("rich_desc"), description_, DESC_FONT_SIZE, COLOR3B::COLOR_FFF7D8);
  for (const NpcDialogMark& mark : page.marks) {
    if (mark.kind == NpcDialogMark::Kind::Button) {
      AddButton(mark);
      continue;
    }
    if (!mark.quest_id) continue;
    if (TaskRecordPtr task = TaskPort::Get().GetTaskInfo(*mark.quest_id)) {
      page_task_ = task;
      if (!task->reward_list.empty()) ShowRewards(*task);
    }
  }
  if (is_function_page_) highlight_.reset();
}

void NpcDialogView::ShowRewards(const TaskRecord& task) {
  rewards_.clear();
  for (const TaskReward& reward : task.reward_list) {
    if (!FitsRole(reward)) continue;
    Reward shown{.count_text = "x" + std::to_string(reward.count)};
    if (reward.reward_type == tagAwardType::qatEquipment) {
      shown.item_id = reward.id;
    } else {
      shown.item_id = ItemPort::Get().GetVirtualItemId(reward.reward_type).value_or(0);
    }
    auto label = XUI::CreateText(REWARD_X + REWARD_STEP * static_cast<double>(rewards_.size()), REWARD_Y, 100,
                                 24, shown.count_text, {.font_size = DESC_FONT_SIZE});
    ui.Layout("layout_rewards").addChild(label);
    rewards_.push_back(std::move(shown));
  }
}

void NpcDialogView::AddButton(const NpcDialogMark& mark) {
  Button button{.label = mark.label.value_or(""), .func_name = mark.func_name.value_or("")};
  const size_t index = buttons_.size();
  button.node = XUI::CreateButton(BUTTON_X, BUTTON_Y + BUTTON_STEP * static_cast<double>(index), 0, 0, false,
                                  ResPath::GetCommon("btn_106"));
  button.node->setTitleText(button.label);
  button.node->setTitleFontSize(DESC_FONT_SIZE);
  button.node->setTitleColor(COLOR3B::COLOR_FFF7D8);
  XUI::AddClickEventListener(*button.node, [this, index] { PressButton(index); });
  ui.Layout("layout_btns").addChild(button.node);
  if (button.func_name != NpcDialogMarkup::CLOSE_FUNCTION) highlight_ = index;
  if (RoleLevel() <= GUIDE_LEVEL) arrow_ = index;
  buttons_.push_back(std::move(button));
}

void NpcDialogView::PressButton(size_t index) {
  if (index >= buttons_.size()) return;
  const std::string func_name = buttons_[index].func_name;
  if (func_name == NpcDialogMarkup::CLOSE_FUNCTION) {
    Close();
    return;
  }
  if (page_task_ && page_task_->task_state == TaskState::NotComplete) {
    MainuiTaskItemReander::OnClickTask(*page_task_);
    return;
  }
  TaskPort::Get().SendNpcTalkReq(record_.obj_id, func_name);
}

void NpcDialogView::TapPanel() {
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
