/*
 * Turns the boss times that BossPort reports into a sorted countdown list for the role's current
 * scene. Opening the view starts a one-second timer; its flush fetches the bosses again, passes
 * them through BuildRows and hands the rows to the list widget, whose renderers write the text and
 * take the clicks. Nothing is counted down between flushes, so a row's time is as fresh as the
 * last one. The timer's callback holds a plain pointer to the view, so the timer has to end before
 * the view does.
 */
#include "client/game/boss/BossGuideView.h"

#include <fmt/format.h>

#include <algorithm>

#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ViewName.h"
#include "client/game/map/MapData.h"
#include "client/manager/ViewManager.h"
#include "client/ports/CombatPort.h"
#include "client/ports/GuidePort.h"
#include "client/ports/ScenePort.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int PANEL_LAYER = -3;
constexpr double LIST_MARGIN = 3;
constexpr double OFFSET_X = 245, OFFSET_Y = -110;  // From the screen centre.

}  // namespace

// Whole hours are dropped and fractions of a second are cut off: 3725 seconds give 62 minutes,
// shown as 02:05, and 0.4 seconds still show 00:00 because only a time of 0 or less counts as out.
std::string GuideBossRender::Text(const GuideBossRow& row) {
  if (row.boss.refresh_time <= 0)
    return fmt::format("{}({})", row.name, Language::Text("Boss", "BossAppear"));
  const auto left = static_cast<int64_t>(row.boss.refresh_time);
  return fmt::format("{}({:02d}:{:02d})", row.name, left / 60 % 60, left % 60);
}

void GuideBossRender::OnFlush() {
  const GuideBossRow* row = Data();
  if (row == nullptr) return;
  XText& text = ui.Text("txt_boss");
  text.setString(Text(*row));
  text.setColor(row->boss.refresh_time <= 0 ? COLOR3B::COLOR_1CF21C : COLOR3B::WHITE);
}

// The scene is read at the click and the target comes from the map's boss position there, not from
// the row. The boss id then goes in as the move parameter, so the fight at the end of the walk is
// for this boss.
void GuideBossRender::OnClick() {
  const GuideBossRow* row = Data();
  if (row == nullptr) return;
  CombatPort& combat = CombatPort::Get();
  combat.SetGuajiType(GuajiType::Auto);
  const int scene_id = ScenePort::Get().GetSceneId();
  const auto [x, y] = MapData::GetMapBossPos(scene_id, row->boss.boss_id);
  GuidePort::Get().OnPlayerOrder();
  combat.MoveToPos(scene_id, x, y, 1, 0);
  combat.SetMoveEndType(MoveEndType::FightByMonsterId);
  combat.SetMoveParam1(row->boss.boss_id);
}

BossGuideView::BossGuideView(const BossData& data) : XuiBaseView(), data_(data) {
  texture_path_list = {"res/xui/consign.png", "res/xui/common.png"};
  config_tab = {{"boss_guide_ui_cfg", "layout_boss_guide", {0}}};
  can_penetrate = true;
  zorder = PANEL_LAYER;
  SetRootNodeOffPos({OFFSET_X, OFFSET_Y});
}

BossGuideView::~BossGuideView() {
  timer_.Reset();
}

std::vector<GuideBossRow> BossGuideView::BuildRows(std::vector<BossRefresh> bosses, int scene_id,
                                                   double frame_now, const BossData& data) {
  std::vector<GuideBossRow> rows;
  for (BossRefresh& boss : bosses) {
    if (boss.scene_id != scene_id) continue;
    GuideBossRow row{.boss = boss};
    if (const MonsterRow* monster = data.GetMosterCfg(boss.boss_id)) {
      row.name = monster->name;
      row.level = monster->level;
    }
    // The port stamps each time with the frame time it was valid at, so only the frames since then
    // are taken off: 90 seconds stamped at 100 are 60 at frame time 130. The clamp lets an overdue
    // boss count as out in the sort below.
    if (row.boss.refresh_time > 0)
      row.boss.refresh_time = std::max(0.0, row.boss.refresh_time - (frame_now - row.boss.now_time));
    // The new stamp must go with the new time; with the old one, a later count from this row would
    // take the same span off twice.
    row.boss.now_time = frame_now;
    rows.push_back(std::move(row));
  }
  // Bosses of equal state and level have no fixed order between them, since this sort is not
  // stable.
  std::ranges::sort(rows, [](const GuideBossRow& a, const GuideBossRow& b) {
    const bool a_out = a.boss.refresh_time <= 0, b_out = b.boss.refresh_time <= 0;
    if (a_out != b_out) return a_out;
    return a.level > b.level;
  });
  return rows;
}

void BossGuideView::LoadCallBack(int, int loaded_times) {
  // Later load calls must not build the list or bind the buttons again.
  if (loaded_times != 1) return;
  list_shown_ = true;
  ui.OnClick("btn_toggle", [this] { OnToggle(); });
  ui.Text("txt_flush_title").setString(Language::Text("Boss", "BossFlushText"));
  ui.Text("txt_click_see").setString(Language::Text("Boss", "ClickSee"));
  ui.OnClick("txt_click_see", [] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Map);
  });
  if (const UiConfig place = ui.FindPh("ph_boss_list")) {
    list_.emplace();
    ui.Layout("layout_list").addChild(list_->CreateView(place, {.ui_config = ui.Ph("ph_boss_item")}));
    list_->SetMargin(LIST_MARGIN);
  }
  Flush(0, "open");
}

void BossGuideView::OpenCallBack() {
  Flush(0, "open");
  if (GlobalTimerQuest != nullptr) timer_ = GlobalTimerQuest->AddRunQuest([this] { Flush(); }, 1);
}

void BossGuideView::CloseCallBack() {
  timer_.Reset();
}

void BossGuideView::OnFlush(const FlushParams& param_list, int) {
  // A folded list is not rebuilt. OnToggle does not flush by itself, so an unfolded list catches
  // up at the next timer tick.
  if (!list_shown_ || !list_) return;
  const std::vector<BossRefresh> bosses = BossPort::Get().GetSceneBossList();
  list_->SetDataList(BuildRows(bosses, ScenePort::Get().GetSceneId(), NOW_TIME, data_));
  // Only a flush with the "open" key jumps to the top; the timer's flushes carry no key, so they
  // do not ask for a jump while the player scrolls.
  if (param_list.Has("open")) list_->SetJumpDirection(ListView::Top);
}

void BossGuideView::OnToggle() {
  list_shown_ = !list_shown_;
  ui.Layout("layout_list").setVisible(list_shown_);
  ui.Layout("layout_title").setVisible(list_shown_);
}

void BossGuideView::ReleaseCallBack() {
  timer_.Reset();
  list_.reset();
  list_shown_ = true;
}

}  // namespace ostrel
