/*
 * Draws a window of activity points, reward chests and tasks, plus a popup that previews a chest's
 * awards. The window reads chests, tasks and their states from AchieveData, which may be absent,
 * so each path that uses it checks for null first. LoadCallBack builds the widgets and the
 * threshold list once per layout, and OnFlush then refreshes chests and task rows. Points take a
 * separate path: a role attribute change goes straight to FlushPoints. A chest click either sends
 * a claim request or opens the popup through AchieveCtrl.
 */
#include "client/game/achieve/LivenessView.h"

#include <algorithm>
#include <string>

#include "client/audio/AudioManager.h"
#include "client/core/RenderUnit.h"
#include "client/game/achieve/AchieveCtrl.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/map/MapCtrl.h"
#include "client/gameui/widgets/CornerList.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "engine/AnimateSprite.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int GLOW_EFFECT = 23;
constexpr int GLOW_ZORDER = 20;
constexpr uint32_t TELEPORT_KIND = 7;
constexpr double TASK_SPACING = -2;

AchieveData* Store() {
  return AchieveData::Instance;
}

void PlaySound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// Equipment awards carry a real item id, while other types are mapped from the award type to a
// virtual item. A type with no such item yields nullopt, which the popup shows as an empty cell.
std::optional<CellItem> AwardCell(const AchieveAward& award) {
  if (award.type == tagAwardType::qatEquipment)
    return CellItem{.item_id = award.id, .num = award.count, .is_bind = award.bind == 1};
  const std::optional<int> item = ItemPort::Get().GetVirtualItemId(award.type);
  if (!item) return std::nullopt;
  return CellItem{.item_id = *item, .num = award.count, .is_bind = award.bind == 1};
}

}  // namespace

// A task row.

void LivenessItem::Go(const AchieveRecord& task) {
  // A "view" operation opens a window. Any other kind is read as "npc#scene", so "120#3" flies to
  // NPC 120 in scene 3.
  if (!task.operation) return;
  if (task.operation->oType == "view") return ItemData::OpenViewByCfg(task.operation->parames);
  const std::string& parames = task.operation->parames;
  const size_t mark = parames.find('#');
  const std::optional<int64_t> npc = ParseInteger(std::string_view(parames).substr(0, mark));
  // Without a '#', mark is npos and mark + 1 would wrap to 0, reading the NPC id as the scene.
  // Such text gives no scene and is logged instead.
  const std::optional<int64_t> scene =
      mark == std::string::npos ? std::nullopt : ParseInteger(std::string_view(parames).substr(mark + 1));
  // The range checks come before the casts below, which would otherwise wrap a large id into a
  // different valid one.
  if (!npc || !scene || *npc < 0 || *npc > UINT32_MAX || *scene < 0 || *scene > UINT8_MAX)
    return Log("[LivenessView] no travel in", parames);
  MapCtrl::FlyTo(TELEPORT_KIND, static_cast<uint32_t>(*npc), static_cast<uint8_t>(*scene));
}

void LivenessItem::CreateChild() {
  RenderOf::CreateChild();
  ui.OnClick("btn_go", [this] {
    const AchieveRecord* task = Data();
    if (task == nullptr || !task->operation) return;
    // The record is copied before the window closes, so Go does not depend on the row or its data
    // outliving Close.
    const AchieveRecord record = *task;
    if (AchieveCtrl::Instance != nullptr) AchieveCtrl::Instance->Liveness().Close();
    Go(record);
  });
}

void LivenessItem::OnFlush() {
  const AchieveRecord* task = Data();
  if (task == nullptr || Store() == nullptr) return;
  const AchieveRecord& record = *task;
  const bool finished = Store()->GetAwardType(record.id).finish == 1;
  const int needed = record.count;
  // A finished task shows its full count whatever the event counter says, for example 5/5.
  const int current = finished ? needed : Store()->GetEventCount(record.event_id).counts;
  ui.Text("lbl_name").setString(record.name);
  ui.Text("lbl_progress").setString(std::to_string(current) + "/" + std::to_string(needed));
  // The bar is capped at 100 although the text may show a counter above the target. A target of
  // zero or less counts as full, which also avoids dividing by zero.
  const double percent = needed > 0 ? std::min(100.0, 100.0 * current / needed) : 100;
  ui.Progress("prog_task").setPercent(percent);
  ui.Text("lbl_points").setString("x " + std::to_string(record.awards.empty() ? 0 : record.awards[0].count));
  ui.Image("img_finished").setVisible(finished);
  ui.Button("btn_go").setVisible(!finished);
}

// The chest popup.

LivenessPrizeView::LivenessPrizeView() {
  texture_path_list = {"res/xui/liveness.png"};
  config_tab = {{"liveness_ui_cfg", "layout_liveness_prize", {0}}};
  is_modal = true;
  is_any_click_close = true;
}

void LivenessPrizeView::ShowData(std::vector<AchieveAward> awards) {
  // OnFlush reads awards_, so the list is stored before the popup is opened and flushed.
  awards_ = std::move(awards);
  Open();
  Flush();
}

void LivenessPrizeView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  // Placeholder names count from 1 and cells_ from 0. A placeholder missing from the layout leaves
  // its slot empty, and OnFlush and GetCell both allow for that.
  for (size_t k = 0; k < cells_.size(); ++k) {
    const UiConfig place = ui.FindPh("ph_prize_cell_" + std::to_string(k + 1));
    if (!place) continue;
    cells_[k].emplace();
    cells_[k]->SetPosition(place->x, place->y);
    ui.Layout("layout_liveness_prize").addChild(cells_[k]->GetView());
  }
}

void LivenessPrizeView::OnFlush(const FlushParams&, int) {
  for (size_t k = 0; k < cells_.size(); ++k) {
    if (!cells_[k]) continue;
    // Awards beyond the number of cells are not shown. Cells past the end of a shorter list are
    // cleared, so nothing from the previous chest stays visible.
    std::optional<CellItem> cell = k < awards_.size() ? AwardCell(awards_[k]) : std::nullopt;
    if (cell) {
      cells_[k]->SetData(AnyValue(*cell));
    } else {
      cells_[k]->ClearData();
    }
  }
}

void LivenessPrizeView::ReleaseCallBack() {
  for (auto& cell : cells_) cell.reset();
}

// The liveness window.

LivenessView::LivenessView() : XuiBaseView(ViewName::Liveness) {
  texture_path_list = {"res/xui/liveness.png"};
  config_tab = {{"common_new_ui_cfg", "layout_common_frame", {0}},
                {"liveness_ui_cfg", "layout_liveness", {0}}};
  titlePath = ResPath::GetLiveness("008");
  is_modal = true;
  is_any_click_close = true;
}

LivenessView::~LivenessView() = default;

// Thresholds must be in ascending order, because the loop stops at the first one not reached. With
// {20, 50, 100, 150, 200} and 65 points, each share is 20: two reached chests give 40, and the
// third adds 20 * (65 - 50) / (100 - 50) = 6, making 46.
double LivenessView::PrizeBarPercent(const std::vector<int>& thresholds, double points) {
  if (thresholds.empty()) return 0;
  const double share = 100.0 / static_cast<double>(thresholds.size());
  double percent = 0;
  double previous = 0;
  for (int threshold : thresholds) {
    if (threshold <= points) {
      percent += share;
      previous = threshold;
      continue;
    }
    percent += share * (points - previous) / (threshold - previous);
    break;
  }
  // The cap absorbs rounding when the summed shares come out slightly above 100.
  return std::min(100.0, percent);
}

void LivenessView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1 || Store() == nullptr) return;
  XLayout& page = ui.Layout("layout_liveness");
  const UiConfig digits = ui.Ph("ph_points");
  points_.emplace();
  points_->Create(digits->x, digits->y, digits->w, digits->h, ResPath::GetLiveness("liveness_"));
  points_->SetGravity(NumberBarGravity::Center);
  points_->SetSpace(-1);
  page.addChild(points_->GetView());
  bar_.emplace();
  bar_->SetView(ui.Progress("prog_prize"));
  bar_->SetEffectOffsetX(-20);
  bar_->SetPercent(0, false);
  // The list is rebuilt with each new layout, since ReleaseCallBack leaves it filled and appending
  // would double the thresholds.
  thresholds_.clear();
  const auto& prizes = Store()->ActivePrize();
  for (int k = 1; k <= PRIZES; ++k) {
    const bool has = static_cast<size_t>(k) <= prizes.size();
    const int threshold = has ? Store()->GetPrizeThreshold(*prizes[static_cast<size_t>(k - 1)]) : 0;
    // Only chests that exist add a threshold, so the bar is divided among them: four chests get 25
    // percent each. The buttons of missing chests are hidden and their labels blanked.
    if (has) thresholds_.push_back(threshold);
    ui.Text("lbl_threshold_" + std::to_string(k)).setString(has ? std::to_string(threshold) : "");
    ui.Button("btn_prize_" + std::to_string(k)).setVisible(has);
    ui.OnClick("btn_prize_" + std::to_string(k), [this, k] { OnClickPrize(k); });
  }
  task_list_.emplace();
  AddCornerList(page, *task_list_, ui.Ph("ph_task_list"), ui.Ph("ph_task_item"));
  task_list_->SetItemsInterval(TASK_SPACING);
  task_list_->SetJumpDirection(ListView::Top);
  // Only a change of the activity points redraws the number and the bar; chest states and task
  // rows wait for OnFlush.
  attr_binding_ = RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) {
    if (change.slot == OBJ_ATTR::ACTOR_ACTIVITY_EXP) FlushPoints();
  });
  // This needs thresholds_, points_ and bar_ to be set up already, and gives the first values
  // without waiting for an attribute change.
  FlushPoints();
  Flush();
}

void LivenessView::OpenCallBack() {
  PlaySound();
}

void LivenessView::CloseCallBack() {
  PlaySound();
}

// Both widgets are optional, so a call while no layout is loaded does nothing visible.
void LivenessView::FlushPoints() {
  const double points = RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_ACTIVITY_EXP);
  if (points_) points_->SetNumber(static_cast<int64_t>(points));
  if (bar_) bar_->SetPercent(PrizeBarPercent(thresholds_, points), false);
}

void LivenessView::OnFlush(const FlushParams&, int) {
  if (Store() == nullptr || !task_list_) return;
  const auto& prizes = Store()->ActivePrize();
  for (int k = 1; k <= PRIZES && static_cast<size_t>(k) <= prizes.size(); ++k) {
    const AchieveState state = Store()->GetAwardType(prizes[static_cast<size_t>(k - 1)]->id);
    XButton& button = ui.Button("btn_prize_" + std::to_string(k));
    // The button stays enabled until the reward is taken, so an unreached chest can still be
    // clicked to preview its awards.
    button.setEnabled(state.reward == 0);
    auto& glow = glows_[static_cast<size_t>(k - 1)];
    const bool glows = state.finish == 1 && state.reward == 0;
    // The effect is created the first time a chest becomes claimable and is kept afterwards; later
    // flushes only show or hide it. A chest with finish 1 and reward 0 glows, and one with reward
    // 1 does not.
    if (glows && !glow) glow = RenderUnit::CreateEffect(GLOW_EFFECT, &button, {.zorder = GLOW_ZORDER});
    if (glow) glow->setVisible(glows);
  }
  std::vector<AnyValue> rows;
  for (const AchieveRecord* task : Store()->GetLivenessList()) rows.emplace_back(*task);
  task_list_->SetDataList(rows);
  // Every flush scrolls the list back to the top, so the player's scroll position is not kept.
  task_list_->JumpToTop();
}

// Returns false for a number outside 1 to PRIZES and for a chest whose effect has not been
// created.
bool LivenessView::PrizeGlows(int prize) const {
  if (prize < 1 || prize > PRIZES) return false;
  const auto& glow = glows_[static_cast<size_t>(prize - 1)];
  return glow && glow->isVisible();
}

void LivenessView::OnClickPrize(int prize) {
  if (Store() == nullptr || prize < 1 || static_cast<size_t>(prize) > Store()->ActivePrize().size()) return;
  const AchieveRecord& record = *Store()->ActivePrize()[static_cast<size_t>(prize - 1)];
  const AchieveState state = Store()->GetAwardType(record.id);
  if (AchieveCtrl::Instance == nullptr) return;
  // The state is read again at the click, not taken from the last flush. Only a finished,
  // unclaimed chest sends the request; otherwise the awards are shown.
  if (state.finish == 1 && state.reward == 0) return AchieveCtrl::Instance->SendAchieveRewardReq(record.id);
  AchieveCtrl::Instance->liveness_prize_view().ShowData(record.awards);
}

void LivenessView::ReleaseCallBack() {
  // The subscription ends before the widgets go, so no attribute change arrives for a layout being
  // torn down.
  attr_binding_.Reset();
  bar_.reset();
  points_.reset();
  task_list_.reset();
  // Emptying the slots makes the next layout create its effects anew on its own buttons.
  for (auto& glow : glows_) {
    if (glow) glow->setVisible(false);
    glow.reset();
  }
}

}  // namespace ostrel
