/*
 * Describes the window's layouts, creates a page for each tab and draws what the pages share: the
 * tip line and the countdown. Showing a tab records its server type and sends the request before
 * the base class goes on, and the pages then draw from ServerRevelryActData. Access to that data
 * is tested for null, as the window does not own it.
 */
#include "client/game/serverrevelry/ServerRevelryActView.h"

#include <vector>

#include "client/config/Language.h"
#include "client/config/TextFormat.h"
#include "client/game/common/Colors.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/serverrevelry/ServerRevelryActCtrl.h"
#include "client/game/serverrevelry/ServerRevelryPages.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double TIME_FONT = 16;

ServerRevelryActData* Data() {
  return ServerRevelryActData::Instance;
}

// The rows under 0 name the frame and the tab header, the others one layout for each tab. The
// pages look for the same layout names before they draw, so a name changed here alone leaves its
// page empty.
EventWindowSpec Spec() {
  using namespace TabIndex;
  return {
      .view_name = ViewName::ServerRevelryAct,
      .def_index = server_revelry_collect_boss,
      .atlases = {"res/xui/openserviceacitivity.png", "res/xui/common.png", "res/xui/celebrate.png",
                  "res/xui/server_revelry.png", "res/xui/continu_recharge.png"},
      .rows = {{"common_new_ui_cfg", "layout_common_frame", {0}},
               {"server_revelry_1_ui_cfg", "layout_tabs_and_header", {0}},
               {"server_revelry_2_ui_cfg", "layout_boss_collect", {server_revelry_collect_boss}},
               {"server_revelry_2_ui_cfg", "layout_online_reward", {server_revelry_online_polite}},
               {"server_revelry_1_ui_cfg", "layout_alone_charge", {server_revelry_alone_charge}},
               {"server_revelry_1_ui_cfg", "layout_total_charge_list", {server_revelry_total_charge}},
               {"operate2_3_ui_cfg", "layout_god_animal", {server_revelry_monster}}},
      .title = ResPath::GetServerRevelry("act_title"),
      .tab_group = "ServerRevelryAct",
      .tab_image = ResPath::GetCommon("01001"),
      .release_order = {server_revelry_collect_boss, server_revelry_online_polite,
                        server_revelry_alone_charge, server_revelry_total_charge, server_revelry_monster}};
}

}  // namespace

ServerRevelryActView::ServerRevelryActView() : EventWindow(Spec()) {
  using namespace TabIndex;
  auto boss = std::make_unique<RevelryBossCollectPage>();
  auto online = std::make_unique<RevelryOnlinePage>();
  // The two recharge pages differ in their type, node names and row render. A null total_label
  // makes this one skip the line with the recharge total.
  auto alone = std::make_unique<RevelryAloneChargePage>(
      ServerRevelryActType::SingleRechargeType,
      RevelryAloneChargePage::Nodes{.parent = "layout_alone_charge",
                                    .list_place = "ph_alone_charge_list",
                                    .item_layout = "ph_alone_charge_award_list",
                                    .total_label = nullptr});
  auto total = std::make_unique<RevelryTotalChargePage>(
      ServerRevelryActType::LeijiRechargeType,
      RevelryTotalChargePage::Nodes{.parent = "layout_total_charge_list",
                                    .list_place = "ph_total_charge_list",
                                    .item_layout = "ph_total_charge_award_list",
                                    .total_label = "rich_total_charge_num"});
  auto monster = std::make_unique<RevelryMonsterPage>();
  // The raw pointers have to be taken before the moves below, which leave the unique_ptrs empty.
  // The page accessors dereference them, so they are good only while the pages handed to AddPage
  // live.
  boss_page_ = boss.get();
  online_page_ = online.get();
  alone_page_ = alone.get();
  total_page_ = total.get();
  monster_page_ = monster.get();
  AddPage(server_revelry_collect_boss, std::move(boss));
  AddPage(server_revelry_online_polite, std::move(online));
  AddPage(server_revelry_alone_charge, std::move(alone));
  AddPage(server_revelry_total_charge, std::move(total));
  AddPage(server_revelry_monster, std::move(monster));
  // The monster tab gets no dot, since none of the four counts belongs to it.
  ShowRemindOnTab(RemindName::ServerRevelryCollectBoss, server_revelry_collect_boss);
  ShowRemindOnTab(RemindName::ServerRevelryOnlineReward, server_revelry_online_polite);
  ShowRemindOnTab(RemindName::ServerRevelryAloneCharge, server_revelry_alone_charge);
  ShowRemindOnTab(RemindName::ServerRevelryTotalCharge, server_revelry_total_charge);
}

ServerRevelryActView::~ServerRevelryActView() = default;

// For 1 day, 2 hours, 3 minutes and 4 seconds a pattern with four places gets 1, 2, 3, 4, and one
// with three gets 26, 3, 4, because 1 * 24 + 2 = 26.
std::string ServerRevelryActView::TimeLeftText(const TimeUtil::Duration& left) {
  const std::string pattern = Language::Text("HappyAct", "ActivityOpenLab");
  if (CountPlaceholders(pattern) >= 4) return FormatText(pattern, left.day, left.hour, left.min, left.s);
  return FormatText(pattern, left.day * 24 + left.hour, left.min, left.s);
}

// Without data the result is 0, which DrawSecond treats as time run out.
double ServerRevelryActView::RemainingSeconds() const {
  return Data() != nullptr ? Data()->GetRemainTime() : 0;
}

void ServerRevelryActView::LoadCallBack(int index, int loaded_times) {
  EventWindow::LoadCallBack(index, loaded_times);
  // Colour and alignment are set on the first load only; DrawHeader later changes nothing but the
  // text.
  if (loaded_times > 1 || !ui.Has("lab_common_tips")) return;
  XText& tips = ui.Text("lab_common_tips");
  tips.setColor(COLOR3B::COLOR_1CF21C);
  tips.setHorizontalAlignment(TextHAlignment::LEFT);
}

void ServerRevelryActView::ShowIndexCallBack(int index) {
  if (Data() != nullptr) {
    // The type is stored before the request because the request reads it back.
    // ServerRevelryTotalChargeRender also picks its text by this type, so it must match the shown
    // tab.
    Data()->SetCurServerActType(index);
    ServerRevelryActCtrl::CSReqServerRevelryInfo(Data()->GetCurServerActType());
  }
  EventWindow::ShowIndexCallBack(index);
}

void ServerRevelryActView::DrawHeader(int flushed) {
  // A refresh of a tab that is not shown is delivered with the shown one; the header is the shown tab's.
  const int index = GetShowIndex() != 0 ? GetShowIndex() : flushed;
  if (!ui.Has("lab_common_tips")) return;
  const std::vector<std::string> tips = Language::List("ServerRevelryAct", "ActivTips");
  // The tips are numbered from 1, so tab 3 takes tips[2]. An index outside the list sets an empty
  // text, which also clears the tip of the tab shown before.
  ui.Text("lab_common_tips")
      .setString(index >= 1 && index <= std::ssize(tips) ? tips[static_cast<size_t>(index - 1)] : "");
}

void ServerRevelryActView::DrawSecond(double seconds_left) {
  if (ui.Has("rich_common_remTime")) {
    RichTextUtil::ParseRichText(ui.Rich("rich_common_remTime"),
                                TimeLeftText(TimeUtil::Format2TableDHMS(seconds_left)), TIME_FONT);
  }
  // This stands outside the label test, so the main screen is asked even when the countdown text
  // has no node.
  if (seconds_left <= 0 && ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
}

}  // namespace ostrel
