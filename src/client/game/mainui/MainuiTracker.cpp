/*
 * Drives the tracker's pages from events: quest and level changes end in OnTaskChange, team
 * changes in OnTeamChange, and taps or the show-type event switch the page. Events may arrive
 * before Init has built the nodes, so is_inited_ gates the refreshes. A finished quest starts
 * effects on the rows of the old list before the new one is sorted in, and a flag then carries
 * over to the next added quest. The floating finish copy belongs to no row, so it is placed again
 * whenever the list reports an event.
 */
#include "client/game/mainui/MainuiTracker.h"

#include <algorithm>

#include "client/core/RenderUnit.h"
#include "client/events/MainUIEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiMultiLayout.h"
#include "client/game/mainui/TaskSort.h"
#include "client/game/mainui/TrackerSpot.h"
#include "client/game/role/RoleData.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/EscortPort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"
#include "client/systool/NodeCleaner.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double TAB_W = 38;
constexpr double TAB_H = 91;
constexpr double LIST_X = TAB_W;  // The quest list stands right of the tabs.
constexpr int COMPLETE_EFFECT_ID = 31;
constexpr double PRESS_SCALE = 1.03;

std::shared_ptr<XButton> MakeButton(double x, double y, const std::string& image, XLayout& layer,
                                    std::function<void()> on_click) {
  auto button = XUI::CreateButton(x, y, 0, 0, false, ResPath::GetMainui(image));
  if (!button) return nullptr;
  button->setHittedScale(PRESS_SCALE);
  XUI::AddClickEventListener(*button, std::move(on_click));
  layer.addChild(button);
  return button;
}

void LoadImage(XButton* button, const std::string& image) {
  if (button != nullptr) button->loadTextureNormal(ResPath::GetMainui(image));
}

}  // namespace

MainuiTask::MainuiTask() : Singleton(this, "MainuiTask") {
  // The bindings are made before Init, so the handlers test is_inited_ until root_ and the lists
  // exist; OnTaskChange makes the same test itself.
  show_type_event_ = GlobalEventSystem->Bind(MainUIEventType::TASK_SHOW_TYPE_CHANGE, [this](int show_type) {
    if (is_inited_) OnTaskShowChange(show_type);
  });
  team_event_ = GlobalEventSystem->Bind(OtherEventType::TEAM_INFO_CHANGE, [this] {
    if (is_inited_) OnTeamChange();
  });
  if (RoleData::Instance != nullptr) {
    attr_observer_ = RoleData::Instance->NotifyAttrChange([this](const RoleAttrChange& change) {
      // A level change refreshes the list with an empty reason, so it is sorted again but no
      // effect or quest extra runs.
      if (change.slot == OBJ_ATTR::CREATURE_LEVEL) OnTaskChange();
    }, this);
  }
  InitOtherTaskGuide();
}

MainuiTask::~MainuiTask() {
  // The quest listener goes first, so no quest change can refresh the rows while the copy and the
  // guide slots are taken down.
  task_listener_.Reset();
  RemoveFinishCopy();
  DelOtherTaskGuide();
  is_show_add_side_task_effect_ = false;
}

void MainuiTask::Init(MainuiMultiLayout& root) {
  const Size screen = root.GetContentSize();
  const Vec2 corner = TrackerTopLeft(screen);
  root_ = MainuiMultiLayout::CreateMultiLayout(corner.x, corner.y, {0, 1}, SIZE, root, 10);
  CreateTabs();
  CreateLists();
  // Set before the listener and the two first fills, because OnTaskChange returns at once while it
  // is false and the list would start empty.
  is_inited_ = true;
  task_listener_ = TaskPort::Get().ListenerTaskChange([this](std::string_view reason, int task_id) {
    OnTaskChange(reason, task_id);
  });
  OnTaskChange();
  OnTeamChange();
}

void MainuiTask::CreateTabs() {
  XLayout& images = root_->TextureLayout();
  // Two tabs of 91 fill the height of 182: their centres come out at 136.5 and 45.5.
  task_tab_ = MakeButton(TAB_W / 2, SIZE.height - TAB_H / 2, "task_btn_task_sel", images, [this] { OnClickTask(); });
  team_tab_ = MakeButton(TAB_W / 2, SIZE.height - TAB_H * 1.5, "task_btn_team_no_sel", images, [this] { OnClickTeam(); });
  arrow_left_ = MakeButton(20, SIZE.height + 15, "arrow_up", images, [this] { OnClickArrawLeft(); });
  arrow_right_ = MakeButton(SIZE.width - 20, SIZE.height + 15, "arrow_up", images, [this] { OnClickArrawRight(); });
  if (arrow_right_) {
    // One image serves both arrows: a horizontal scale of -1 mirrors it for the right one, which
    // stays hidden until a slide out ends.
    arrow_right_->setScaleX(-1);
    arrow_right_->setVisible(false);
  }
}

void MainuiTask::CreateLists() {
  XLayout& texts = root_->TextLayout();
  const Size size = TOTAL_TASK_SIZE;
  if (auto view = task_list_.Create(LIST_X + size.width / 2, size.height / 2, size.width, size.height)) {
    texts.addChild(view);
  }
  task_list_.SetItemsInterval(ROW_GAP);
  task_list_.SetJumpDirection(ListView::Top);
  // A list event may mean that the rows have moved. The finish copy hangs in the text layer beside
  // the list, so it has to be moved after them.
  task_list_.AddListEventListener([this](XListView&, XuiListEventType, int) { PlaceFinishCopy(); });
  if (auto view = team_list_.Create(LIST_X + 4 + size.width / 2, size.height / 2, size.width, size.height)) {
    texts.addChild(view);
    view->setVisible(false);
  }
  team_list_.SetItemsInterval(ROW_GAP);
}

// Quests.

void MainuiTask::OnTaskChange(std::string_view reason, int task_id) {
  if (!is_inited_) return;
  // Runs before the new list is set, while the finished quest still has a row for
  // CheckShowFinishTaskAnim to find. The escort quest skips the complete effect but not this row
  // check.
  if (reason == "finish") {
    if (task_id != EscortPort::Get().GetEscortQuestId()) AddTaskCompleteAnim();
    CheckShowFinishTaskAnim(task_id);
  }
  task_item_list_s_ = TaskSort::GetSortTaskDataList(TaskPort::Get());
  task_list_.SetDataList(*task_item_list_s_);
  task_list_.JumpToTop();
  if (reason == "set_value" && CombatPort::Get().GetGuajiType() != static_cast<int>(GuajiType::None)) {
    const TaskRecordPtr task = TaskPort::Get().GetTaskByTaskId(task_id);
    // Only an unfinished target is passed on: a count of 3 out of 10 sets the monster id, 10 out
    // of 10 leaves the current one. A quest without a record or target changes nothing.
    if (task && task->target && task->target->cur_value < task->target->target_value) {
      CombatPort::Get().SetGuajiMonsterId(task->target->id);
    }
  } else if (reason == "add_accept_list") {
    CheckShowAddTaskAnim();
  } else if (reason == "add") {
    CheckShowAddTaskAnim();
    const TaskRecordPtr added = TaskPort::Get().GetTaskInfo(task_id);
    if (added && added->task_type == static_cast<int>(TaskType::Day))
      MainuiTaskItemReander::ContinueTask(*added);
  }
}

Node* MainuiTask::GetItemByTaskId(int task_id) const {
  if (!task_item_list_s_) return nullptr;
  for (MainuiTaskItemReander* row : task_list_.GetAllItems()) {
    const TaskRecord* task = row->GetData().As<TaskRecord>();
    if (task != nullptr && task->task_id == task_id) return row->GetView().get();
  }
  return nullptr;
}

void MainuiTask::SetFubenShieldVisible(bool visible) {
  if (root_) root_->SetVisible(visible);
  GlobalEventSystem->Fire(MainUIEventType::SHOW_MAINUI_TASK, visible);
}

// Tabs and pages.

void MainuiTask::SetTabImages(bool task_selected) {
  task_tab_selected_ = task_selected;
  team_tab_selected_ = !task_selected;
  LoadImage(task_tab_.get(), task_selected ? "task_btn_task_sel" : "task_btn_task_no_sel");
  LoadImage(team_tab_.get(), task_selected ? "task_btn_team_no_sel" : "task_btn_team_sel");
}

void MainuiTask::ShowTaskPage(bool visible) {
  if (task_list_.GetView()) task_list_.GetView()->setVisible(visible);
  if (team_list_.GetView()) team_list_.GetView()->setVisible(!visible);
}

bool MainuiTask::IsTaskListVisible() const { return task_list_.GetView() && task_list_.GetView()->isVisible(); }
bool MainuiTask::IsTeamListVisible() const { return team_list_.GetView() && team_list_.GetView()->isVisible(); }
bool MainuiTask::IsSlidOut() const { return arrow_right_ && arrow_right_->isVisible(); }

void MainuiTask::OnClickTask() {
  showing_type_ = LEFT;
  SetOtherViewVis(false);
  ShowTaskPage(true);
  SetTabImages(true);
}

void MainuiTask::OnClickTeam() {
  showing_type_ = RIGHT;
  SetOtherViewVis(false);
  // A tap on the team tab while its list is already shown opens the Team view instead of switching
  // the page.
  if (IsTeamListVisible()) {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Team, TabIndex::team_info);
    return;
  }
  ShowTaskPage(false);
  SetTabImages(false);
}

void MainuiTask::SetShowContent(int show_type) {
  if (show_type == LEFT) {
    if (GetTaskGuideName(OTHER_TASK_GUIDE::LEFT) == "task") {
      OnClickTask();
    } else {
      OnClickLeft();
    }
    return;
  }
  // This repeats the page switch rather than calling OnClickTeam, which would open the Team view
  // if the team list were already visible.
  if (GetTaskGuideName(OTHER_TASK_GUIDE::RIGHT) == "team") {
    showing_type_ = RIGHT;
    SetOtherViewVis(false);
    ShowTaskPage(false);
  } else {
    OnClickRight();
  }
}

// Sliding out and back.

void MainuiTask::OnClickArrawLeft() {
  if (!root_) return;
  root_->MoveTo(SLIDE_SECONDS, {-SIZE.width, root_->GetPosition().y});
  GlobalEventSystem->Fire(MainUIEventType::SHOW_MAINUI_TASK, false);
  if (GlobalTimerQuest == nullptr) return;
  // The arrows are swapped only when the 0.3 second slide is over. IsSlidOut reads the right
  // arrow's visibility, so it still answers false during the slide.
  slide_timer_ = GlobalTimerQuest->AddDelayTimer([this] {
    if (arrow_right_) arrow_right_->setVisible(true);
    if (arrow_left_) arrow_left_->setVisible(false);
  }, SLIDE_SECONDS);
}

void MainuiTask::OnClickArrawRight() {
  if (!root_) return;
  root_->MoveTo(SLIDE_SECONDS, {0, root_->GetPosition().y});
  if (arrow_right_) arrow_right_->setVisible(false);
  if (arrow_left_) arrow_left_->setVisible(true);
  GlobalEventSystem->Fire(MainUIEventType::SHOW_MAINUI_TASK, true);
}

// Team.

void MainuiTask::OnTeamChange() {
  const TeamPort& team = TeamPort::Get();
  team_list_.SetDataList(TeamRowRecords(team.GetMemberList(), team.GetLeaderId()));
}

// Finish and add animations.

void MainuiTask::AddTaskCompleteAnim() {
  // Once it has played, the effect's node goes at the end of the frame.
  auto holder = std::make_shared<std::weak_ptr<AnimateSprite>>();
  // The handler is built before the sprite it has to remove exists, so it gets a shared holder
  // that is filled in afterwards. The holder is weak, as a strong pointer inside the sprite's own
  // handler would keep the sprite alive. If the sprite is already gone, nothing is done.
  const auto remove = [holder] {
    const std::shared_ptr<AnimateSprite> node = holder->lock();
    if (!node) return;
    if (NodeCleaner::Instance != nullptr) {
      NodeCleaner::Instance->AddNode(node);
    } else {
      node->removeFromParent();
    }
  };
  *holder = RenderUnit::CreateEffect(
      COMPLETE_EFFECT_ID, &root_->TextLayout(),
      {.zorder = 100, .loops = 1, .position = Vec2{SIZE.width + 100, SIZE.height - 20}, .on_stop = remove});
}

int MainuiTask::CountCompleteEffects() const {
  int count = 0;
  if (!root_) return 0;
  for (const NodePtr& child : root_->TextLayout().getChildren()) {
    if (std::dynamic_pointer_cast<AnimateSprite>(child)) ++count;
  }
  return count;
}

void MainuiTask::CheckShowFinishTaskAnim(int task_id) {
  for (MainuiTaskItemReander* row : task_list_.GetAllItems()) {
    const TaskRecord* task = row->GetData().As<TaskRecord>();
    // Only a row with the finished quest's id and a task_type of 1 plays the effect. It also sets
    // the flag that lets the next CheckShowAddTaskAnim run.
    if (task == nullptr || task->task_id != task_id || task->task_type != 1) continue;
    row->OnShowFinishTaskEffect();
    is_show_add_side_task_effect_ = true;
  }
}

void MainuiTask::ShowFinishTaskAnim(const TaskRowTexts::Texts& texts, int row_index) {
  // No copy flies while the quest page is hidden or slid out, or when there is no text to show;
  // one still running is taken away.
  if (!IsTaskListVisible() || IsSlidOut() || (texts.title.empty() && texts.state.empty() && texts.text.empty())) {
    RemoveFinishCopy();
    return;
  }
  // A call during a running copy ends that copy and starts none, so at most one exists.
  if (finish_copy_) {
    RemoveFinishCopy();
    return;
  }
  finish_copy_ = XUI::CreateLayout(LIST_X, 0, TOTAL_TASK_SIZE.width, TASK_RENDER_HEIGHT);
  finish_copy_->setAnchorPoint({0, 0});
  auto title = XUI::CreateText(80, 53, 151, 24, texts.title, {.h_alignment = TextHAlignment::LEFT, .font_size = 19});
  auto state = XUI::CreateText(TOTAL_TASK_SIZE.width - 40, 53, 80, 24, texts.state,
                               {.h_alignment = TextHAlignment::RIGHT, .font_size = 19});
  auto desc = XUI::CreateRichText(TOTAL_TASK_SIZE.width / 2, 20, 195, 46);
  desc->setVerticalSpace(4);
  RichTextUtil::ParseRichText(*desc, texts.text);
  if (!texts.add_text.empty()) {
    XUI::RichTextAddText(*desc, texts.add_text, {.font_size = 18, .color = texts.add_green ? Color3B{30, 255, 0} : COLOR3B::WHITE});
  }
  finish_copy_->addChild(title);
  finish_copy_->addChild(state);
  finish_copy_->addChild(desc);
  root_->TextLayout().addChild(finish_copy_, 100);
  finish_copy_row_ = row_index;
  PlaceFinishCopy();
  finish_copy_->runAction(Spawn::create({MoveBy::create(FINISH_SECONDS, {FINISH_DISTANCE, 0}), FadeOut::create(FINISH_SECONDS)}));
  if (GlobalTimerQuest != nullptr) {
    finish_copy_end_ = GlobalTimerQuest->AddDelayTimer([this] { RemoveFinishCopy(); }, FINISH_SECONDS);
  }
}

void MainuiTask::PlaceFinishCopy() {
  if (!finish_copy_ || !task_list_.GetView()) return;
  XListView& list = *task_list_.GetView();
  // Rows count from 1 and step by 61, the row height 59 plus the gap 2. With the list at its top
  // the offset is 0: row 1 has its top at 182 and its bottom at 123, row 2 at 121 and 62.
  // Scrolling down by 20 raises the offset, and so the copy, by 20.
  const double offset = list.getInnerPosition().y + list.getInnerContainerSize().height - TOTAL_TASK_SIZE.height;
  const double top = TOTAL_TASK_SIZE.height - (finish_copy_row_ - 1) * (TASK_RENDER_HEIGHT + ROW_GAP) + offset;
  finish_copy_->setPositionY(top - TASK_RENDER_HEIGHT);
  const double centre = top - TASK_RENDER_HEIGHT / 2;
  // The copy is no child of the list, so the list does not clip it; it is hidden once its centre
  // leaves the range 0 to 182. Row 1 scrolled by 40 has its centre at 192.5 and disappears.
  finish_copy_->setVisible(centre <= TOTAL_TASK_SIZE.height && centre >= 0);
}

void MainuiTask::RemoveFinishCopy() {
  // Drops the pending end timer as well, so one left from an earlier copy cannot cut the next one
  // short.
  finish_copy_end_.Reset();
  if (!finish_copy_) return;
  finish_copy_->removeFromParent();
  finish_copy_ = nullptr;
}

void MainuiTask::CheckTaskListEffectVisible() {
  if (finish_copy_) finish_copy_->setVisible(IsTaskListVisible() && !IsSlidOut());
}

void MainuiTask::CheckShowAddTaskAnim() {
  // The flag is set by a finished quest of task_type 1 and used up here, so one finish gives one
  // round of add effects and other additions give none.
  if (!is_show_add_side_task_effect_) return;
  for (MainuiTaskItemReander* row : task_list_.GetAllItems()) {
    const TaskRecord* task = row->GetData().As<TaskRecord>();
    if ((finish_copy_ && row->GetIndex() == finish_copy_row_) || (task != nullptr && task->task_type == 1)) {
      row->OnShowAddTaskEffect();
    }
  }
  is_show_add_side_task_effect_ = false;
}

}  // namespace ostrel
