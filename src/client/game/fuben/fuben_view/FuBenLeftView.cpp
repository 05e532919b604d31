/*
 * Shows a dungeon's title, rest time, kill line and pass awards, and switches from playing to a
 * passed state. SetUp runs after the first load and at each opening; it reads the id, type and
 * rest time, which should be in place by then, and clears the kill count, which must therefore be
 * set afterwards. JudgeFuBenIsPass redraws the kills and, at the pass condition, shows the draw
 * buttons and starts the automatic draw. The two timers write the same text, so the rest time
 * stops once the automatic draw counts down.
 */
#include "client/game/fuben/fuben_view/FuBenLeftView.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/ViewName.h"
#include "client/game/fuben/FubenCtrl.h"
#include "client/game/fuben/FubenShield.h"
#include "client/game/fuben/fuben_view/CellStrip.h"
#include "client/game/mainui/TrackerSpot.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/systool/TimerQuest.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"

namespace ostrel {
namespace {

constexpr int PANEL_ZORDER = -3;
constexpr double TIME_FONT_SIZE = 16;
constexpr double KILL_FONT_SIZE = 18;

}  // namespace

FuBenLeftView::FuBenLeftView(const FubenTables& tables)
    : XuiBaseView(ViewName::FuBenLeftView), tables_(tables) {
  texture_path_list = {"res/xui/fuben_left.png", "res/xui/common.png", "res/xui/material_fb.png"};
  config_tab = {{"fuben_left_ui_cfg", "layout_fuben_left", {0}}};
  zorder = PANEL_ZORDER;
  can_penetrate = true;
  // Leaving the dungeon closes the panel with the scene; once it is cleared, a draw of its reward leaves it.
  exit_buttons = {"btn_leave_fuben", "btn_common_draw", "btn_gold_draw"};
}

// Both timer callbacks hold a bare this and must not outlive the panel.
FuBenLeftView::~FuBenLeftView() {
  time_timer_.Reset();
  auto_draw_timer_.Reset();
}

// Looks the id up at each call, so a changed id takes effect at once; null for an id the table
// lacks.
const FuBenRow* FuBenLeftView::Row() const {
  const auto row = tables_.fuben.find(fuben_id_);
  return row != tables_.fuben.end() ? &row->second : nullptr;
}

// 0 also stands for a missing row, and JudgeFuBenIsPass does nothing in that case.
int FuBenLeftView::RequiredKills() const {
  const FuBenRow* row = Row();
  return row != nullptr ? row->RequiredKills() : 0;
}

void FuBenLeftView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  // The panel takes the tracker's place at the left edge, above the joystick.
  PlaceAtTrackerSpot(*this);
  ui.OnClick("btn_leave_fuben", [this] { OnClickLeave(); });
  ui.OnClick("btn_common_draw", [this] { OnClickCommonDraw(); });
  ui.OnClick("btn_gold_draw", [this] { OnClickGoldDraw(); });
  SetUp();
}

void FuBenLeftView::OpenCallBack() {
  SetFubenShieldVisible(false);
  SetUp();
}

// Also forgets the dungeon, so the id, type and rest time have to be set again before the next
// opening.
void FuBenLeftView::ReleaseCallBack() {
  time_timer_.Reset();
  auto_draw_timer_.Reset();
  award_list_.reset();
  fuben_id_ = fuben_type_ = kill_count_ = 0;
  rest_time_ = 0;
  auto_draw_left_ = AUTO_DRAW_SECONDS;
}

void FuBenLeftView::CloseFubenVisible() {
  SetFubenShieldVisible(true);
  Close();
}

void FuBenLeftView::SetUp() {
  // The timers of an earlier run go first, even without a layout, so that neither ticks into the
  // new one. Putting the counter back to its full value also makes IsPassed false again.
  time_timer_.Reset();
  auto_draw_timer_.Reset();
  auto_draw_left_ = AUTO_DRAW_SECONDS;
  if (!ui.Has("layout_fuben_left")) return;
  ui.Button("btn_common_draw").setVisible(false);
  ui.Button("btn_gold_draw").setVisible(false);
  ui.Button("btn_leave_fuben").setVisible(true);

  // Takes the earlier strip's widget off the layout before the strip is dropped, so that repeated
  // set-ups do not stack strips.
  if (award_list_ && award_list_->GetView()) award_list_->GetView()->removeFromParent();
  award_list_.reset();
  std::vector<AnyValue> cells;
  if (FubenCtrl::Instance != nullptr) {
    for (const FubenCtrl::PassAward& award : FubenCtrl::Instance->GetFuBenAwardById(fuben_id_))
      cells.emplace_back(CellItem{.item_id = award.item_id, .num = award.num, .is_bind = award.is_bind != 0});
  }
  // A dungeon without awards gets no strip; award_list_ then stays empty and GetAwardList returns
  // null.
  if (const UiConfig place = ui.Ph("ph_award_list"); place && !cells.empty()) {
    CreateCellStrip(award_list_, place, ui.Layout("layout_fuben_left"));
    award_list_->SetDataList(std::move(cells));
  }

  ui.Image("img_title").loadTexture(ResPath::GetFubenLeft(fuben_type_ == BossFuben ? "title_4" : "title_1"));
  DrawTime("FubenTimeText", rest_time_);
  if (GlobalTimerQuest != nullptr) time_timer_ = GlobalTimerQuest->AddRunQuest([this] { OnTimeTick(); }, 1);
  ui.Image("img_pass").setVisible(false);
  kill_count_ = 0;
  DrawKills();
}

void FuBenLeftView::DrawTime(std::string_view key, double seconds) {
  if (!ui.Has("rich_fuben_time")) return;
  RichTextUtil::ParseRichText(
      ui.Rich("rich_fuben_time"),
      Language::Format("MaterialFB", std::string(key), TimeUtil::FormatSecond(seconds, TimeUtil::MODEL_MS)),
      TIME_FONT_SIZE);
}

void FuBenLeftView::DrawKills() {
  if (!ui.Has("rich_tips")) return;
  const int need = RequiredKills();
  const bool reached = kill_count_ == need;
  std::string key = reached ? "FubenNeedKillMonText1" : "FubenNeedKillMonText2";
  if (fuben_type_ == BossFuben) key = reached ? "FubenNeedKillBossText1" : "FubenNeedKillBossText2";
  // Types other than the two known ones use this text whatever the count is.
  if (fuben_type_ != BossFuben && fuben_type_ != MaterialFuBen) key = "FubenNeedKillMonText1";
  RichTextUtil::ParseRichText(ui.Rich("rich_tips"), Language::Format("MaterialFB", key, kill_count_, need),
                              KILL_FONT_SIZE);
}

// Counts down locally by one per run and stays at 0; SetFubenRestTime can correct the value
// between runs.
void FuBenLeftView::OnTimeTick() {
  rest_time_ = std::max(0.0, rest_time_ - 1);
  DrawTime("FubenTimeText", rest_time_);
}

// With a need of 10, a count of 9 only redraws the line, while 10 or more also swaps the buttons.
// A need of 0 or a negative count changes nothing.
void FuBenLeftView::JudgeFuBenIsPass() {
  const int need = RequiredKills();
  if (need <= 0 || kill_count_ < 0) return;
  DrawKills();
  if (kill_count_ < need || !ui.Has("layout_fuben_left")) return;
  XButton& common = ui.Button("btn_common_draw");
  XButton& gold = ui.Button("btn_gold_draw");
  common.setVisible(true);
  ui.Button("btn_leave_fuben").setVisible(false);
  const bool with_gold = fuben_type_ == MaterialFuBen || fuben_type_ == BossFuben;
  gold.setVisible(with_gold);
  // Without the gold draw beside it, the common draw moves to the hidden leave button's x
  // position.
  if (!with_gold) common.setPositionX(ui.Button("btn_leave_fuben").getPosition().x);
  // Both tests keep later calls from starting the countdown again: the first while it runs, the
  // second once it has counted below 60.
  if (!auto_draw_timer_.IsActive() && auto_draw_left_ == AUTO_DRAW_SECONDS && GlobalTimerQuest != nullptr)
    auto_draw_timer_ = GlobalTimerQuest->AddRunQuest([this] { OnAutoDrawTick(); }, 1);
  ui.Image("img_pass").setVisible(true);
}

// The first run ends the rest time's own updates. The sixtieth takes the counter from 1 to 0, and
// the timer is reset before the common draw is asked for, so it is asked for once.
void FuBenLeftView::OnAutoDrawTick() {
  time_timer_.Reset();
  --auto_draw_left_;
  DrawTime("AutoLeavrFubenTimeText", auto_draw_left_);
  if (auto_draw_left_ > 0 || fuben_id_ == 0) return;
  auto_draw_timer_.Reset();
  OnClickCommonDraw();
}

void FuBenLeftView::OnClickLeave() const {
  if (fuben_id_ != 0) FubenCtrl::ExitMaterialFubenAsk(fuben_id_);
}

void FuBenLeftView::OnClickCommonDraw() const {
  if (fuben_id_ != 0) FubenCtrl::DrawFubenAwardAsk(fuben_id_, FuBenDrawType::CommonDraw);
}

void FuBenLeftView::OnClickGoldDraw() const {
  if (fuben_id_ == 0) return;
  const FuBenRow* row = Row();
  const int price = row != nullptr ? row->gold_draw_price : 0;
  // The id is copied and the panel is not captured: the alert comes from FubenCtrl and may be
  // answered after ReleaseCallBack has cleared fuben_id_.
  const int fuben_id = fuben_id_;
  const auto send = [fuben_id] { FubenCtrl::DrawFubenAwardAsk(fuben_id, FuBenDrawType::GoldDraw); };
  // Without a price, or without the controller that lends its alert, the draw is asked for with no
  // question.
  if (price <= 0 || FubenCtrl::Instance == nullptr) return send();
  Alert& alert = FubenCtrl::Instance->GetFubenLeftViewAlret();
  alert.SetLableString(Language::Format("Fuben", "AlertStr", price));
  alert.SetOkString(Language::Text("Common", "Confirm"));
  alert.SetCancelString(Language::Text("Common", "Cancel"));
  alert.SetShowCheckBox(true);
  alert.SetOkFunc([send](bool, const AnyValue&) { send(); });
  alert.Open();
}

}  // namespace ostrel
