/*
 * Runs the welfare window's hang-up page: the area list, the pending-reward grid, the boost buff
 * with its countdown, and one main button whose title and action both follow HangUpData's state.
 * Build wires it once, Refresh redraws the areas and the button, and Release undoes Build so that
 * it can run again. A press sends a request through HangUpCtrl, and a start also begins a
 * repeating reward request. The callbacks of the countdown, the listener and the alert hold a
 * pointer to the page or the view, so their handles are kept as members and dropped in Release.
 */
#include "client/game/hangup/HangUpPage.h"

#include <cmath>

#include <fmt/format.h>

#include "client/config/Language.h"
#include "client/events/ObjectEventType.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/FrameTime.h"
#include "client/game/common/ResPath.h"
#include "client/game/hangup/HangUpCtrl.h"
#include "client/game/hangup/HangUpUseView.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/welfare/WelfareView.h"
#include "client/gameui/popups/DescTip.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/SceneRecords.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "engine/AnimateSprite.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view PAGE = "layout_hangup";
constexpr int MARKER_EFFECT = 1;
constexpr double MARKER_X = 280;
constexpr double MARKER_Y = 20;
constexpr double TEXT_FONT = 16;
constexpr int GRID_COLUMNS = 4;
constexpr int GRID_ROWS = 2;

std::shared_ptr<AnimateSprite> LoopingEffect(int effect_id) {
  const ResPath::AnimPath anim = ResPath::GetEffectUiAnimPath(effect_id);
  return AnimateSprite::create(anim.path, anim.name, 0, FrameTime::Effect);
}

const HangUpData* Data() {
  return HangUpData::Instance;
}

// The boost buff the page shows: the first of the main role's buffs with either id.
const BuffEntry* BoostBuff() {
  if (RoleData::Instance == nullptr) return nullptr;
  for (const BuffEntry& buff : RoleData::Instance->role_vo.buff_list) {
    if (buff.effect_id == HangUpPage::SPEED_BUFF || buff.effect_id == HangUpPage::STRONG_BUFF) return &buff;
  }
  return nullptr;
}

// The time as hh:mm:ss with the fraction dropped: 3725.9 gives 01:02:05. Hours do not roll into
// days, so 90000 gives 25:00:00, and a negative time reads 00:00:00.
std::string TimeLeft(double seconds) {
  const auto total = seconds > 0 ? static_cast<int64_t>(seconds) : 0;
  return fmt::format("{:02d}:{:02d}:{:02d}", total / 3600, total / 60 % 60, total % 60);
}

}  // namespace

void MapAreaRender::CreateChild() {
  RenderOf::CreateChild();
  if (GetView() == nullptr) return;
  marker_ = LoopingEffect(MARKER_EFFECT);
  marker_->setPosition(MARKER_X, MARKER_Y);
  marker_->setVisible(false);
  GetView()->addChild(marker_);
}

void MapAreaRender::OnFlush() {
  const HangUpArea* area = Data();
  if (area == nullptr) return;
  ui.Text("lbl_area_name").setString(area->areaName);
  XText& fight = ui.Text("lbl_fight");
  fight.setString(Language::Text("HangUp", "Fight") + fmt::format("{}", area->attack));
  // Equal power counts as enough, as it does in the check made by OnStartHangUp.
  fight.setColor(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_BATTLE_POWER) < area->attack ? COLOR3B::RED
                                                                                      : COLOR3B::GREEN);
  XRichText& exp = ui.Rich("rich_exp");
  exp.setVisible(!area->base_reward_counts.empty());
  if (!area->base_reward_counts.empty()) {
    RichTextUtil::ParseRichText(exp, Language::Format("HangUp", "addExp", area->base_reward_counts.front()),
                                TEXT_FONT);
  }
  // With no area held the current id is 0, which matches no row numbered from 1.
  marked_ = HangUpData::Instance != nullptr && area->areaId == HangUpData::Instance->GetNowHangUpId();
  if (marker_) marker_->setVisible(marked_);
}

// The default test reports no safe area while there is no scene, so a start then asks for
// confirmation.
HangUpPage::HangUpPage()
    : in_safe_area([] { return Scene::Instance != nullptr && Scene::Instance->IsInSafeArea(); }) {}

HangUpPage::~HangUpPage() = default;

void HangUpPage::Build(WelfareView& view) {
  if (built_ || !view.ui.Has(PAGE)) return;
  // Set ahead of the flushes below: FlushHangUpReward returns at once while built_ is false, and
  // FlushBuff does so while view_ is null.
  built_ = true;
  view_ = &view;
  XLayout& page = view.ui.Layout(PAGE);
  areas_.emplace();
  if (const auto list =
          areas_->CreateView(view.ui.Ph("ph_area_list"), {.ui_config = view.ui.Ph("ph_area_render")})) {
    page.addChild(list);
  }
  areas_->SetJumpDirection(ListView::Top);
  FlushAreas();

  const UiConfig grid_area = view.ui.Ph("ph_reward_grid");
  const auto grid = rewards_.emplace().CreateCells({.cell_count = REWARD_CELLS,
                                                    .col = GRID_COLUMNS,
                                                    .row = GRID_ROWS,
                                                    .w = grid_area->w,
                                                    .h = grid_area->h,
                                                    .ui_config = view.ui.Ph("ph_reward_cell")});
  if (grid) {
    grid->setAnchorPoint(0, 0);
    grid->setPosition(grid_area->x, grid_area->y);
    page.addChild(grid);
  }
  rewards_->show_null_data_cell = false;

  const UiConfig buff_place = view.ui.Ph("ph_buff_cell");
  BaseCell& buff_cell = buff_cell_.emplace();
  buff_cell.SetPosition(buff_place->x, buff_place->y);
  buff_cell.SetClickCallBack([](BaseRender&) {});  // No item tips.
  page.addChild(buff_cell.GetView());

  main_button_ = &view.ui.Button("btn_start");
  view.ui.OnClick("btn_start", [this] { OnStartHangUp(); });
  view.ui.OnClick("btn_help", [] {
    if (DescTip::Instance != nullptr)
      DescTip::Instance->SetContent(Language::Text("HangUp", "HungUpDetail"),
                                    Language::Text("HangUp", "HungUpTipsTitle"));
  });
  view.ui.OnClick("btn_quick", [] {
    if (HangUpCtrl::Instance != nullptr) HangUpCtrl::Instance->OpenUsePanel();
  });
  RichTextUtil::ParseRichText(view.ui.Rich("desc_text"), Language::Text("HangUp", "desc_text"), TEXT_FONT);
  RichTextUtil::ParseRichText(view.ui.Rich("desc1"), Language::Text("HangUp", "desc1"), TEXT_FONT);
  FlushHangUpButton();
  FlushHangUpReward();
  FlushBuff();
  if (GlobalEventSystem != nullptr)
    buff_listener_ =
        GlobalEventSystem->Bind(ObjectEventType::OBJ_BUFF_CHANGE, [this](SceneObj&) { FlushBuff(); });
}

// Answers a full flush only. The reward grid and the buff are left as they are; FlushHangUpReward
// and the buff listener redraw those.
void HangUpPage::Refresh(WelfareView&, const FlushParams& params) {
  if (!built_ || !params.Has(FLUSH_ALL)) return;
  FlushAreas();
  FlushHangUpButton();
}

void HangUpPage::FlushAreas() {
  if (!areas_ || Data() == nullptr) return;
  areas_->SetDataList(Data()->GetHangUpConfig().areas);
  // The table rows are the same on each call; what moves is the held area, which a row reads in
  // its own OnFlush, so the shown rows are redrawn here.
  areas_->RefreshCurItems();
}

void HangUpPage::FlushHangUpButton() {
  if (main_button_ == nullptr) return;
  const int state = Data() != nullptr ? Data()->GetHangUpState() : HangUpData::IDLE;
  // Each title names what OnStartHangUp does in that state, so the two have to change together.
  const char* title = state == HangUpData::HANGING_UP       ? "StopHangUp"
                      : state == HangUpData::REWARD_WAITING ? "GetReward"
                                                            : "StartHangUp";
  main_button_->setTitleText(Language::Text("HangUp", title));
  glow_.Show(*main_button_, state == HangUpData::REWARD_WAITING);
}

void HangUpPage::FlushHangUpReward() {
  if (!built_ || !rewards_ || Data() == nullptr) return;
  std::map<int, CellItem> cells;
  int index = 0;
  for (const HangUpReward& row : Data()->GetReward()) {
    // Cells are keyed from 0, and rows beyond REWARD_CELLS stay in the data but are not shown.
    if (index >= REWARD_CELLS) break;
    CellItem cell{.item_id = row.item_id, .num = row.num, .is_bind = row.bind != 0};
    // A reward type that has a virtual item is shown as that item, whatever item_id the row
    // carries.
    if (const std::optional<int> virtual_item = ItemPort::Get().GetVirtualItemId(row.type))
      cell.item_id = *virtual_item;
    cells.emplace(index++, cell);
  }
  rewards_->SetDataList(cells);
}

// Empties the cells but not the data, so the next FlushHangUpReward brings the pending rows back.
void HangUpPage::CloseHangupCallBack() {
  if (rewards_) rewards_->SetDataList(std::map<int, CellItem>{});
}

void HangUpPage::FlushBuff() {
  if (!buff_cell_ || view_ == nullptr) return;
  XText& name = view_->ui.Text("lbl_buff_name");
  XText& time = view_->ui.Text("lbl_buff_time");
  name.setFontSize(TEXT_FONT);
  time.setFontSize(TEXT_FONT);
  const BuffEntry* buff = BoostBuff();
  if (buff == nullptr) {
    buff_cell_->SetData(CellItem{.item_id = HangUpUseView::SPEED_ITEM, .num = 1});
    name.setString(Language::Text("HangUp", "danName"));
    time.setString(Language::Text("HangUp", "notUse"));
    name.setColor(COLOR3B::COLOR_FFF7D8);
    time.setColor(COLOR3B::COLOR_FFF7D8);
    return;
  }
  const bool speed = buff->effect_id == SPEED_BUFF;
  buff_cell_->SetData(
      CellItem{.item_id = speed ? HangUpUseView::SPEED_ITEM : HangUpUseView::STRONG_ITEM, .num = 1});
  name.setString(Language::Text("HangUp", speed ? "BuyItem1" : "BuyItem2"));
  name.setColor(COLOR3B::COLOR_E828FF);
  const double expiry = buff->BuffTime(Status.NowTime);
  if (expiry <= 0 || countdown_.IsActive() || GlobalTimerQuest == nullptr) return;
  // The countdown outlives this call and `buff` points into the role's list, which may change
  // meanwhile, so the timer works on a copy.
  const BuffEntry record = *buff;
  const auto write = [this, record] {
    const double end = record.BuffTime(Status.NowTime);
    if (end <= 0) {
      countdown_.Reset();
      return;
    }
    XText& text = view_->ui.Text("lbl_buff_time");
    text.setString(TimeLeft(end - Status.NowTime));
    text.setColor(COLOR3B::GREEN);
  };
  // One run a second, with two to spare: an expiry 100.4 seconds ahead gives 100 + 2 = 102 runs,
  // enough to pass the end.
  countdown_ =
      GlobalTimerQuest->AddTimesTimer(write, 1, static_cast<int>(std::floor(expiry - Status.NowTime)) + 2);
}

std::string HangUpPage::BuffTimeText() const {
  return view_ != nullptr && view_->ui.Has("lbl_buff_time") ? view_->ui.Text("lbl_buff_time").getString()
                                                            : "";
}

void HangUpPage::StartPolling() {
  // Dropping the old timer first keeps a single poll running, with its count starting anew at
  // POLL_RUNS. The requests only ask; the rows arrive in HangUpCtrl::OnShowReward.
  poll_timer_.Reset();
  if (GlobalTimerQuest == nullptr || Data() == nullptr) return;
  poll_timer_ = GlobalTimerQuest->AddTimesTimer([] { HangUpCtrl::ShowRewardHangUp(); },
                                                Data()->GetOneRewardTime(), POLL_RUNS);
}

void HangUpPage::StartWithPolling(int area_id) {
  HangUpCtrl::StartHangUp(area_id);
  StartPolling();
}

// One alert, created at the first question, serves both the start and the close dialog. A caller
// therefore sets its own OK and cancel functions each time before opening it, or those of the
// previous question could answer.
Alert& HangUpPage::Ask(std::string text) {
  if (!alert_) alert_.emplace();
  alert_->SetLableString(std::move(text));
  alert_->SetOkString(Language::Text("Common", "Confirm"));
  alert_->SetCancelString(Language::Text("Common", "Cancel"));
  return *alert_;
}

void HangUpPage::OnStartHangUp() {
  // Any press ends the polling, even one that is then refused for power or level; only
  // StartWithPolling begins it again.
  poll_timer_.Reset();
  if (Data() == nullptr) return;
  switch (Data()->GetHangUpState()) {
    case HangUpData::IDLE: {
      const std::vector<HangUpArea>& areas = Data()->GetHangUpConfig().areas;
      if (areas.empty()) return;
      // List positions count from 1: position 3 picks areas[2], while no selection or one outside
      // the table falls back to the first area.
      const int selected = areas_ ? areas_->GetItemIndex(areas_->GetSelectItem()) : -1;
      const HangUpArea& area =
          areas[selected >= 1 && selected <= static_cast<int>(areas.size()) ? selected - 1 : 0];
      const RolePort& role = RolePort::Get();
      if (role.GetAttr(OBJ_ATTR::ACTOR_BATTLE_POWER) < area.attack) {
        SysMsgCtrl::FloatingTopRightText(Language::Text("HangUp", "FightNotEnough"));
        return;
      }
      if (role.GetAttr(OBJ_ATTR::CREATURE_LEVEL) < area.level) {
        SysMsgCtrl::FloatingTopRightText(Language::Text("HangUp", "LevelNotEnough"));
        return;
      }
      // The request names the area by the id the server and the marker use, not by its place in the list.
      const int area_id = area.areaId;
      if (in_safe_area && in_safe_area()) {
        StartWithPolling(area_id);
        // This clears the flag and the rows but not the state, which waits for a handler in
        // HangUpCtrl to call ChangeState.
        HangUpData::Instance->SetIsHasReward(false);
        return;
      }
      // Out of a safe area the player confirms first; only the confirm gives up the pending rewards, so a
      // cancel loses nothing.
      Alert& alert = Ask(Language::Text("HangUp", "GoBack"));
      // The answer comes after this method has returned, so the id is captured by value and the
      // data instance is looked up anew.
      alert.SetOkFunc([this, area_id] {
        StartWithPolling(area_id);
        if (HangUpData::Instance != nullptr) HangUpData::Instance->SetIsHasReward(false);
        FlushHangUpReward();
      });
      alert.SetCancelFunc([] {});
      alert.Open();
      return;
    }
    case HangUpData::HANGING_UP:
      HangUpCtrl::StopHangUp();
      poll_timer_.Reset();
      return;
    case HangUpData::REWARD_WAITING:
      HangUpCtrl::GetRewardHangUp();
      return;
    default:
      return;
  }
}

// True lets the window close at once. While an area is held or a reward waits it returns false and
// leaves the closing to the alert's OK, so a cancel keeps the window open and hang-up unchanged.
bool HangUpPage::OnCloseHandler(WelfareView& view) {
  const int state = Data() != nullptr ? Data()->GetHangUpState() : HangUpData::IDLE;
  if (state != HangUpData::HANGING_UP && state != HangUpData::REWARD_WAITING) return true;
  Alert& alert = Ask(Language::Text("HangUp", "StopHangUpAndGetReward"));
  alert.SetOkFunc([&view, state] {
    // The stop goes out before the claim; with a reward waiting no area is held any more and the
    // claim goes alone. The state is the one captured when the question was asked.
    if (state == HangUpData::HANGING_UP) HangUpCtrl::StopHangUp();
    HangUpCtrl::GetRewardHangUp();
    view.Close();
  });
  alert.SetCancelFunc([] {});
  alert.Open();
  return false;
}

void HangUpPage::Release() {
  // The timers and the listener go before view_ is cleared, because the countdown's callback reads
  // view_ directly.
  poll_timer_.Reset();
  countdown_.Reset();
  buff_listener_.Reset();
  areas_.reset();
  rewards_.reset();
  buff_cell_.reset();
  glow_.Reset();
  alert_.reset();
  main_button_ = nullptr;
  view_ = nullptr;
  built_ = false;
}

}  // namespace ostrel
