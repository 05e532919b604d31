/*
 * Counts down a time in a bar at the top of the screen. Loading the layout picks the title, starts
 * the timer and moves the bar; each tick then reads the stored record afresh and hands it to the
 * method for the current type. Both methods get the time left from SecondsLeft and write through
 * ShowTime, but they read different parameters and end differently.
 */
#include "client/game/fuben/fuben_view/FubenFactionBattleView.h"

#include <fmt/format.h>

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/core/RenderUnit.h"
#include "client/game/common/ViewName.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XText.h"
#include "native/WallClock.h"

namespace ostrel {
namespace {

constexpr int BAR_LAYER = -9999;  // Beneath every other window.
constexpr double TOP_MARGIN = 8;

// With 90 carried, arrived at 1000 and now 1030, the result is 60. The unsigned value is widened
// first so that an overrun comes out negative instead of wrapping round.
int64_t SecondsLeft(uint32_t carried, double sc_time) {
  return static_cast<int64_t>(carried) - (WallClock::Now() - static_cast<int64_t>(sc_time));
}

}  // namespace

CampWarConfig CampWarConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  const Json table = ConfigManager::Instance->GetServerConfig("camp/CampWarConfig");
  CampWarConfig config;
  // Left empty when the table has no such key, so a missing scene can be told from scene 0.
  if (table.Has("sceneId")) config.sceneId = table["sceneId"].AsInt();
  config.reliveNeedYb = table["reliveNeedYb"].AsInt();
  return config;
}

FubenFactionBattleView::FubenFactionBattleView(const FubenData& data)
    : XuiBaseView(ViewName::FubenFactionBattleView), data_(data) {
  texture_path_list = {"res/xui/fuben_left.png"};
  config_tab = {{"fuben_faction_battle_ui_cfg", "layout_faction_battle", {0}}};
  can_penetrate = true;
  zorder = BAR_LAYER;
  is_scene_panel = true;  // Open in its battle's scene; the battle's end or leaving the scene closes it.
}

FubenFactionBattleView::~FubenFactionBattleView() {
  timer_.Reset();
}

std::string FubenFactionBattleView::TitleFrame(int type) {
  const int shown = type == static_cast<int>(FubenFactionBattleViewType::GuildDemonFuben) ? 2 : 1;
  return fmt::format("res/xui/fuben_left/top_title_{}.png", shown);
}

void FubenFactionBattleView::LoadCallBack(int, int loaded_times) {
  if (loaded_times != 1) return;
  ui.Image("img_title").loadTexture(TitleFrame(type_));
  if (GlobalTimerQuest != nullptr) timer_ = GlobalTimerQuest->AddRunQuest([this] { Tick(); }, 1);
  if (XLayout* root = GetRootNode(); root != nullptr && HandleRenderUnit != nullptr) {
    const Size screen = HandleRenderUnit->GetSize();
    // For a screen 640 high and a bar 80 high the offset is 320 - 8 - 40 = 272 above the centre,
    // which leaves 8 free above the bar.
    SetRootNodeOffPos({0, screen.height / 2 - TOP_MARGIN - root->getContentSize().height / 2});
    // The offset only reaches a root made later; this one already stands at the centre.
    root->setPosition(screen.center() + root_node_off_pos);
  }
}

void FubenFactionBattleView::ReleaseCallBack() {
  timer_.Reset();
}

void FubenFactionBattleView::Tick() {
  const FubenData::CommonLeftViewData& record = data_.GetCommonLeftViewData();
  if (type_ == static_cast<int>(FubenFactionBattleViewType::CampWar)) return TickCampWar(record);
  if (type_ == static_cast<int>(FubenFactionBattleViewType::GuildDemonFuben)) TickGuildDemon(record);
}

// Minutes are not folded into hours: 125 left shows 02:05 and 3700 shows 61:40. An elapsed time
// stops the timer and shows 00:00, but the bar closes only if the parameter itself is 0.
void FubenFactionBattleView::TickCampWar(const FubenData::CommonLeftViewData& record) {
  if (record.info.otherParam.empty()) return;
  const uint32_t carried = record.info.otherParam[0].number;
  const int64_t left = SecondsLeft(carried, record.scTime);
  if (left <= 0) timer_.Reset();
  if (carried == 0) return Close();
  const int64_t shown = std::max<int64_t>(left, 0);
  ShowTime(fmt::format("{:02d}:{:02d}", shown / 60, shown % 60));
}

// Here the timer runs on after the end, so a later record with time left is counted again. 0 left
// still shows 00:00:00; the fixed title comes from -1 on.
void FubenFactionBattleView::TickGuildDemon(const FubenData::CommonLeftViewData& record) {
  if (record.info.params.size() < 2) return;
  const int64_t left = SecondsLeft(record.info.params[1].number, record.scTime);
  if (left < 0) return ShowTime(Language::Find("Common", "FubenTopTitle", 2).value_or(""));
  ShowTime(fmt::format("{:02d}:{:02d}:{:02d}", left / 3600, left / 60 % 60, left % 60));
}

void FubenFactionBattleView::ShowTime(std::string text) {
  if (IsLoaded()) ui.Text("txt_faction_battle_time").setString(text);
}

}  // namespace ostrel
