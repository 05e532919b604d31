/*
 * Fills the calendar rows and runs the window around them. Refreshes enter through OnFlush, whose
 * keys decide whether the rows are read again for the tab in shown_tab_. A selected row reaches
 * SelectActivityTypeCallback, which keeps a copy in cur_row_ and goes on to FlushContentView for
 * the description and the rewards; the join button works from that same copy. A one-shot timer
 * sends the list key, and the flush it causes starts it again while the window is open. The lists
 * and tabs exist only between LoadCallBack and ReleaseCallBack, so other methods test them before
 * use.
 */
#include "client/game/activity/ActivityView.h"

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/ViewName.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/Links.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/ItemPort.h"
#include "client/ports/ScenePort.h"
#include "client/systool/TimerQuest.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/protocol/NpcMessages.h"

namespace ostrel {
namespace {

constexpr double ROW_GAP = 3;
constexpr double TEXT_FONT = 16;
constexpr double RULE_LINE_SPACE = 10;
constexpr double TAB_FONT = 18;
constexpr double TAB_SPACE = 6;
constexpr double TAB_X = 50, TAB_Y = 530;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

ActivityData* Data() {
  return ActivityData::Instance;
}

// Takes the numbers behind a delivery's prefix: "12,34" passes 12 and 34 to FlyTo with the given
// kind, and further numbers are ignored. With fewer than two the text is logged and nobody moves.
void Teleport(int kind, std::string_view rest) {
  const std::optional<std::vector<int>> numbers = ParseIntList(rest);
  if (!numbers || numbers->size() < 2) {
    ErrorLog("[ActivityView] a teleport delivery without two numbers: " + std::string(rest));
    return;
  }
  CombatPort::Get().SetMoveEndType(MoveEndType::Normal);
  ScenePort::Get().FlyTo(kind, (*numbers)[0], (*numbers)[1]);
}

// The first number picks the link, and an optional second one goes to the opened view as text:
// "5,2" opens the view of link 5 and flushes it with the param list {"2"}. A link without a view
// name opens nothing.
void OpenLinked(std::string_view rest) {
  const std::optional<std::vector<int>> numbers = ParseIntList(rest);
  if (!numbers || numbers->empty()) {
    ErrorLog("[ActivityView] an open-view delivery without a link: " + std::string(rest));
    return;
  }
  const std::optional<RichTextUtil::ViewLinkCfg> link = RichTextUtil::GetOpenLinkCfg((*numbers)[0]);
  if (!link || link->view_name.empty() || ViewManager::Instance == nullptr) return;
  ViewManager::Instance->Open(link->view_name, link->view_index);
  if (numbers->size() > 1) {
    ViewManager::Instance->FlushView(link->view_name, 0, "param",
                                     {ActivityView::PARAM({std::to_string((*numbers)[1])})});
  }
}

}  // namespace

std::string_view ActTypeRender::StateImage(const ActivityRow& row) {
  // The order of the tests matters: a row that is not on today shows "004" even with is_over at 1,
  // and a row that is over shows "003" even with is_open at 1.
  if (row.is_open_today == 0) return "004";
  if (row.is_over == 1) return "003";
  if (row.is_open == 1) return "005";
  return "004";
}

void ActTypeRender::OnFlush() {
  const ActivityRow* row = Data();
  if (row == nullptr) return;
  ui.Image("img_act_name").loadTexture(ResPath::GetActivityPic("activity_" + std::to_string(row->type)));
  ui.Image("img_state").loadTexture(ResPath::GetActivityPic(StateImage(*row)));
  ui.Text("lbl_limit").setString(std::to_string(row->limitLevel));
  RichTextUtil::ParseRichText(ui.Rich("rich_open_time"), row->time_str, TEXT_FONT, COLOR3B::COLOR_FFF7D8);
  // A row selected before its layout was built gets its frame now.
  if (IsSelect() && !select_effect_) CreateSelectEffect();
}

// Returning without a background leaves select_effect_ empty, which is what makes OnFlush try
// again later.
void ActTypeRender::CreateSelectEffect() {
  // The frame takes the place of the row's own background, which exists once the layout is built.
  if (!ui.Has("img_cur_bg")) return;
  XImage& background = ui.Image("img_cur_bg");
  const Size size = background.getContentSize();
  const Vec2 at = background.getPosition();
  // The frame copies the background's measured size and position, so it follows a changed row
  // layout without numbers of its own.
  select_effect_ =
      XUI::CreateImageViewScale9(at.x, at.y, size.width, size.height, ResPath::GetCommon("img9_109"));
  if (select_effect_ && GetView() != nullptr) GetView()->addChild(select_effect_, 1);
}

ActivityView::ActivityView() : XuiBaseView(ViewName::Activity) {
  texture_path_list = {"res/xui/activity.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame"}, {"activity_ui_cfg", "layout_main_panel"}};
  titlePath = ResPath::GetActivityPic("daliy_title");
  is_modal = true;
  is_any_click_close = true;
  def_index = 1;
}

ActivityView::~ActivityView() = default;

void ActivityView::LoadCallBack(int, int loaded_times) {
  // The widgets are built on the first load only; building them again would replace the lists
  // while their earlier views still hang in the panel.
  if (loaded_times != 1 || !ui.Has("layout_main_panel")) return;
  XLayout& panel = ui.Layout("layout_main_panel");
  rows_.emplace();
  if (const auto view =
          rows_->CreateView(ui.Ph("ph_activity_type_list"), {.ui_config = ui.Ph("ph_activity_item")}))
    panel.addChild(view);
  rows_->SetItemsInterval(ROW_GAP);
  rows_->SetJumpDirection(ListView::JumpDirection::Top);
  rows_->SetSelectCallBack([this](BaseRender* item, int index) { SelectActivityTypeCallback(item, index); });
  rewards_.emplace();
  if (const auto view = rewards_->CreateView(
          ui.Ph("ph_reward_list"),
          {.direction = ScrollDir::Horizontal, .bounce = true, .ui_config = ui.Ph("ph_item_cell1")}))
    panel.addChild(view);
  rewards_->SetItemsInterval(0);
  if (XLayout* root = GetRootNode()) {
    tabs_.emplace().CreateWithNameList(
        *root, TAB_X, TAB_Y, [this](int index) { ChangeToIndex(index); },
        Language::List("ActivityNew", "TabGroup"), false, ResPath::GetCommon("097"), TAB_FONT);
    tabs_->SetSpaceInterval(TAB_SPACE);
    // ReleaseCallBack leaves shown_tab_ alone, so a window that is built anew starts on the tab
    // shown last.
    tabs_->ChangeToIndex(shown_tab_);
    // This points into the optional, so it has to be cleared before tabs_ is reset, as
    // ReleaseCallBack does.
    tabbar = &*tabs_;
  }
  ui.OnClick("btn_join", [this] { OnClickJoinBtn(); });
}

void ActivityView::OpenCallBack() {
  PlayOpenCloseSound();
  // Makes FlushContentView draw once after each opening, even when the selected activity is the
  // one it drew last.
  first_open_ = true;
  if (!list_timer_.IsActive()) StartListTimer();
}

void ActivityView::StartListTimer() {
  list_timer_.Reset();
  if (GlobalTimerQuest == nullptr) return;
  // The timer fires once; OnFlush starts the next wait after it has read the rows, and a closed
  // window therefore ends the chain.
  list_timer_ = GlobalTimerQuest->AddDelayTimer([this] { Flush(0, "flush_act_list"); }, LIST_REFRESH);
}

void ActivityView::ShowIndexCallBack(int index) {
  shown_tab_ = index;
  if (tabs_) tabs_->ChangeToIndex(index);
  Flush(index, "all");
}

void ActivityView::OnFlush(const FlushParams& param_list, int) {
  if (param_list.Has("all")) {
    SetActTypeListData(shown_tab_);
    // A full refresh goes back to the first row and the top of the list, while the timed one below
    // keeps the selected position and does not scroll.
    selected_index_ = 1;
    if (rows_) {
      rows_->SelectIndex(1);
      rows_->JumpToTop();
    }
  }
  if (param_list.Has("flush_act_list")) {
    SetActTypeListData(shown_tab_);
    if (rows_) rows_->SelectIndex(selected_index_);
    if (IsOpen()) StartListTimer();
  }
  if (param_list.Has("content")) FlushContentView();
}

void ActivityView::SetActTypeListData(int tab) {
  if (!rows_ || Data() == nullptr) return;
  std::vector<AnyValue> rows;
  for (ActivityRow& row : Data()->AllActivitiesOpenTimeCfg(tab)) rows.emplace_back(std::move(row));
  rows_->SetDataList(rows);
}

void ActivityView::SelectActivityTypeCallback(BaseRender* item, int index) {
  // The previous selection is kept for the comparison in FlushContentView. On the very first
  // selection there is none, so last_row_ becomes the new row itself and first_open_ is what lets
  // the content be drawn.
  if (cur_row_) last_row_ = cur_row_;
  const ActivityRow* row = item != nullptr ? item->GetData<ActivityRow>() : nullptr;
  if (row == nullptr) return;
  if (!last_row_) last_row_ = *row;
  cur_row_ = *row;
  selected_index_ = index;
  FlushContentView();
}

void ActivityView::FlushContentView() {
  if (!cur_row_ || Data() == nullptr) return;
  // Selecting the same activity again, as the timed refresh does, leaves the description and
  // rewards untouched. Rows are compared by type, so two time windows of one activity count as the
  // same: going from type 7 to type 7 draws nothing, from 7 to 8 draws.
  if (last_row_ && cur_row_->type == last_row_->type && !first_open_) return;
  first_open_ = false;
  SetRewardCellsData(cur_row_->type);
  const ActivityRecord* record = Data()->GetOneTypeActivityCfg(cur_row_->type);
  if (!ui.Has("rich_join_condition")) return;
  XRichText& rich = ui.Rich("rich_join_condition");
  // An activity without a record gets an empty text, which clears the description of the one
  // selected before.
  RichTextUtil::ParseRichText(rich, record != nullptr ? record->ruleDesc : std::string(), TEXT_FONT,
                              COLOR3B::COLOR_FFF7D8);
  rich.setVerticalSpace(RULE_LINE_SPACE);
}

void ActivityView::SetRewardCellsData(int activity_id) {
  if (!rewards_ || Data() == nullptr) return;
  std::vector<AnyValue> cells;
  for (const ActivityAward& award : Data()->GetOneTypeActivityAwardCfg(activity_id)) {
    // An award with a type other than 0 is shown through the virtual item of that type, and its
    // own id is not used; type 0 means a plain item named by id. A type without a virtual item
    // gives a cell with item id 0.
    const int item_id = award.type != 0 ? ItemPort::Get().GetVirtualItemId(award.type).value_or(0) : award.id;
    cells.emplace_back(CellItem{.item_id = item_id, .num = award.count, .is_bind = award.bind != 0});
  }
  rewards_->SetDataList(cells);
}

void ActivityView::OnClickJoinBtn() {
  const ActivityRecord* record =
      cur_row_ && Data() != nullptr ? Data()->GetOneTypeActivityCfg(cur_row_->type) : nullptr;
  // Without a selected row or a filled record the click does nothing and the window stays open.
  if (record == nullptr || record->raw.Size() == 0) return;
  const std::string_view delivery = record->Delivery;
  // The prefixes include their comma, so cutting one off leaves just the numbers: "moveto,12,34"
  // becomes "12,34".
  constexpr std::string_view OPEN_VIEW = "OpenView,", MOVE_TO = "moveto,", ACTIVITY_MOVE = "activityMove,";
  if (delivery.starts_with(OPEN_VIEW)) {
    OpenLinked(delivery.substr(OPEN_VIEW.size()));
  } else if (delivery.starts_with(MOVE_TO)) {
    Teleport(TelePort::enTpToNpcAtSameScene, delivery.substr(MOVE_TO.size()));
  } else if (delivery.starts_with(ACTIVITY_MOVE)) {
    Teleport(TelePort::enActivityTransmit, delivery.substr(ACTIVITY_MOVE.size()));
  }
  // The window closes after every delivery, including one that matches no prefix or was only
  // logged.
  Close();
}

void ActivityView::CloseCallBack() {
  PlayOpenCloseSound();
  selected_index_ = 1;
  list_timer_.Reset();
}

void ActivityView::ReleaseCallBack() {
  // The copied rows are dropped and first_open_ is set, so nothing selected before the release
  // keeps the next content from being drawn.
  cur_row_.reset();
  last_row_.reset();
  first_open_ = true;
  rows_.reset();
  rewards_.reset();
  tabbar = nullptr;
  tabs_.reset();
  list_timer_.Reset();
}

}  // namespace ostrel
