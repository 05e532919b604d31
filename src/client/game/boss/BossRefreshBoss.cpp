/*
 * Shows the bosses of the scene's kind in a side panel and counts each one down on its own label.
 * A scene change enters through FlushView, which opens or closes the panel; OnFlushData then looks
 * up the stored list, and SetViewData sorts it and hands its records to the rows. Panel, rows and
 * BossData work on the same BossInfo records, so the sort order, the levels written here and a
 * boss marked alive are seen by every holder of them. The rows derive their time from the device
 * clock, not from a counter of their own.
 */
#include "client/game/boss/BossRefreshBoss.h"

#include <fmt/format.h>

#include <algorithm>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/TrackerSpot.h"
#include "client/ports/CombatPort.h"
#include "client/ports/GuidePort.h"
#include "client/ports/ScenePort.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "native/WallClock.h"

namespace ostrel {
namespace {

constexpr double ROW_SPACING = 5;
// The label shows whole seconds; a few looks a second keep it within a frame or so of the turn.
constexpr double COUNTDOWN_STEP = 0.2;

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

// A boss without a monster row gets level 0, which puts it ahead of the known levels among bosses
// with the same refresh time.
int MonsterLevel(const BossInfo& record) {
  const MonsterRow* row =
      BossData::Instance != nullptr ? BossData::Instance->GetMosterCfg(record.bossId) : nullptr;
  return row != nullptr ? row->level : 0;
}

}  // namespace

// The rows.

std::string RefreshBossItem::TimeText(int64_t seconds) {
  // Hours are not wrapped into days: 3725 seconds give 01:02:05 and 90000 give 25:00:00. Negative
  // input shows as zero.
  seconds = std::max<int64_t>(0, seconds);
  return fmt::format("{:02d}:{:02d}:{:02d}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void RefreshBossItem::OnFlush() {
  XText& time = ui.Text("lbl_time");
  // A row can be flushed again with another record, so the old action is stopped first; otherwise
  // two countdowns would run on one label. Clearing the shown second makes the next Tick write the
  // label even if the new time equals the old one.
  if (countdown_) time.stopAction(std::exchange(countdown_, nullptr));
  shown_seconds_.reset();
  const BossInfo* record = Record();
  if (record == nullptr) return;
  const BossInfo& boss = *record;
  XText& name = ui.Text("lbl_name");
  const MonsterRow* monster =
      BossData::Instance != nullptr ? BossData::Instance->GetMosterCfg(boss.bossId) : nullptr;
  name.setString(monster != nullptr ? monster->name : "");
  for (XText* label : {&name, &time}) {
    label->enableOutline();
    label->enableShadow();
  }
  if (boss.refresh_time == 0) return ShowAlive();
  time.setColor(COLOR3B::COLOR_FF3934);
  Tick();
  // The first Tick may find that the time has already run out. ShowAlive then leaves the shown
  // second at 0, and no action is started.
  if (shown_seconds_ && *shown_seconds_ > 0) {
    countdown_ = time.runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(COUNTDOWN_STEP), CallFunc::create([this] { Tick(); })})));
  }
}

void RefreshBossItem::Tick() {
  BossInfo* record = Record();
  if (record == nullptr || record->refresh_time == 0) return;
  // The time left is worked out afresh from the clock, so late or skipped ticks add no drift: 60
  // seconds read at 1000 are 15 at 1045. The record keeps its 60 until it runs out.
  const int64_t left = BossData::RemainingSeconds(*record, WallClock::Now());
  if (left <= 0) {
    // Tick also runs directly from OnFlush, before any action exists, hence the test.
    if (countdown_) ui.Text("lbl_time").stopAction(std::exchange(countdown_, nullptr));
    record->refresh_time = 0;  // The boss window's lists hold the same record.
    return ShowAlive();
  }
  if (shown_seconds_ == left) return;
  shown_seconds_ = left;
  ++relabels_;
  ui.Text("lbl_time").setString(TimeText(left));
}

void RefreshBossItem::ShowAlive() {
  XText& time = ui.Text("lbl_time");
  time.setString(Language::Text("Boss", "CanKill"));
  time.setColor(COLOR3B::COLOR_1CF21C);
  shown_seconds_ = 0;
  answers_clicks_ = true;
}

void RefreshBossItem::OnClick() {
  const BossInfo* record = Record();
  if (!answers_clicks_ || record == nullptr || BossData::Instance == nullptr) return;
  // The record is not asked for its kind; the position is looked up under the kind BossData
  // remembers. Without a remembered kind or a position row the tap does nothing.
  const std::optional<int> type = BossData::Instance->GetNowBossType();
  if (!type) return;
  const BossPoint* point = BossData::Instance->GetBossPoint(*type, record->bossId);
  if (point == nullptr) return;
  GuidePort::Get().OnPlayerOrder();
  CombatPort& combat = CombatPort::Get();
  combat.MoveToPos(point->sceneId, point->pos.first, point->pos.second, 1, 0);
  combat.SetMoveEndType(MoveEndType::FightByMonsterId);
  combat.SetMoveParam1(0);
}

// The panel.

BossRefreshBoss::BossRefreshBoss() : XuiBaseView(ViewName::RefreshBossView) {
  texture_path_list = {"res/xui/boss.png"};
  config_tab = {{"bossRefreshList_ui_cfg", "layout_bossRefresh_panel", {0}}};
  can_penetrate = true;
  is_scene_panel = true;  // Open while the role is in its scene; leaving the scene closes it.
}

BossRefreshBoss::~BossRefreshBoss() = default;

void BossRefreshBoss::SortBossList(BossList& list) {
  // The levels must be filled in before the sort, because the comparison reads them from the
  // records. Bosses given as time and level (300, 50), (0, 80), (0, 60) end up as (0, 60), (0,
  // 80), (300, 50).
  for (const BossInfoPtr& record : list.records) record->level = MonsterLevel(*record);
  std::sort(list.records.begin(), list.records.end(), [](const BossInfoPtr& a, const BossInfoPtr& b) {
    if (a->refresh_time != b->refresh_time) return a->refresh_time < b->refresh_time;
    return a->level < b->level;
  });
}

void BossRefreshBoss::FlushView(int scene_id) {
  // Stored before anything opens, because OnFlushData prefers this scene over the port's and may
  // already run from the open and load callbacks.
  scene_id_ = scene_id;
  const int type = BossData::Instance != nullptr ? BossData::Instance->GetBossScenceType(scene_id) : 0;
  if (type != 0) {
    open_type_ = type;
    if (!IsOpen()) Open();
    // Also needed when the panel was open before: moving from one boss scene to another changes
    // the kind without a new Open.
    OnFlushData();
  } else if (IsOpen()) {
    Close();
  }
}

void BossRefreshBoss::OnFlushData() {
  if (!IsOpen() || BossData::Instance == nullptr) return;
  const int scene = scene_id_ != 0 ? scene_id_ : ScenePort::Get().GetSceneId();
  // A scene without a kind leaves the last one in place, so the panel keeps its list until
  // FlushView closes it.
  if (const int type = BossData::Instance->GetBossScenceType(scene); type != 0) open_type_ = type;
  // This points into BossData's own storage and is null when the kind has no list yet. It is
  // looked up again on each flush.
  shown_list_ = BossData::Instance->FindBossList(open_type_);
  SetViewData();
}

void BossRefreshBoss::SetViewData() {
  if (!list_) return;
  // A missing list must still clear the widget, or the rows of the previous kind would stay on
  // show.
  if (shown_list_ == nullptr) {
    list_->SetDataList(std::vector<BossInfoPtr>{});
    return;
  }
  SortBossList(*shown_list_);
  list_->SetDataList(shown_list_->records);
}

void BossRefreshBoss::OnToggle() {
  is_list_shown_ = !is_list_shown_;
  ui.Layout("layout_leftPanel").setVisible(is_list_shown_);
  ShowFoldArrow();
}

// The toggle points where the list goes: left to fold it away, right to bring it back. It is no close
// button: the panel stays while the scene has bosses.
void BossRefreshBoss::ShowFoldArrow() {
  const std::string picture = ResPath::GetBoss(is_list_shown_ ? "fold_left" : "fold_right");
  ui.Button("btn_chooseType").loadTextures(picture, picture);
}

void BossRefreshBoss::LoadCallBack(int, int) {
  // A side panel of the boss scenes: at the left edge where the tracker stands, off the role at the centre.
  PlaceAtTrackerSpot(*this);
  is_list_shown_ = true;
  XLayout& left = ui.Layout("layout_leftPanel");
  list_.emplace();
  left.addChild(
      list_->CreateViewInBox(ui.Ph("ph_listView"), {.bounce = true, .ui_config = ui.Ph("ph_info_item")}));
  list_->SetItemsInterval(ROW_SPACING);
  list_->SetJumpDirection(ListView::Top);
  ui.OnClick("btn_chooseType", [this] { OnToggle(); });
  ShowFoldArrow();
  // Flushes made before this point stopped at the missing list widget, so the data is filled in
  // here once the list exists.
  OnFlushData();
}

void BossRefreshBoss::OpenCallBack() {
  PlayOpenCloseSound();
  OnFlushData();
}

void BossRefreshBoss::CloseCallBack() {
  PlayOpenCloseSound();
}

void BossRefreshBoss::ReleaseCallBack() {
  // Only the widget is destroyed; the boss list belongs to BossData and is merely let go.
  list_.reset();
  shown_list_ = nullptr;
}

}  // namespace ostrel
