/*
 * Assembles an event window from one spec and four pages whose contents come from small functions
 * reading the OperateActivityData singleton at the moment they are called. Each of these reads
 * tests the singleton for null, so without data the pages and the header get empty lists, zeros or
 * no value. Presses go the other way, as SendOptionCommonAct calls that carry an act type, a tier
 * or offer number and a last argument. The constructor hands the pages to the base class and keeps
 * plain pointers to them for the accessors.
 */
#include "client/game/operateactivity/OperateActivityView.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/eventkit/OnlineClaimRows.h"
#include "client/game/eventkit/OnlineClock.h"
#include "client/game/operateactivity/OperateActivityCtrl.h"
#include "client/game/operateactivity/OperateMonsterPage.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double TIME_FONT = 18;

// Fetched anew at each use and not stored, so callers must test the result for null.
OperateActivityData* Data() {
  return OperateActivityData::Instance;
}

// Each of the four tabs is named in three places: its layout row here, release_order below, and
// AddPage in the constructor. A new tab has to be entered in all of them.
EventWindowSpec Spec() {
  return {
      .view_name = ViewName::OperateActivityView,
      .def_index = TabIndex::operate_activity_all_recharge,
      .atlases = {"res/xui/welfare.png", "res/xui/openserviceacitivity.png", "res/xui/operateActivity.png",
                  "res/xui/mergeServer.png"},
      .rows = {{"common_new_ui_cfg", "layout_common_frame", {0}},
               {"operateActivity_ui_cfg", "layout_tabs_and_header", {0}},
               {"operateActivity_ui_cfg", "layout_limit_shop", {TabIndex::operate_activity_limitshop}},
               {"operateActivity_ui_cfg",
                "layout_operate_monster_activity",
                {TabIndex::operate_activity_monster_fight}},
               {"operateActivity_ui_cfg", "layout_online_panel", {TabIndex::operate_activity_online_reward}},
               {"operateActivity_ui_cfg",
                "layout_recharge_add_panel",
                {TabIndex::operate_activity_all_recharge}}},
      .title = ResPath::GetOperateActivity("operate_title"),
      .tab_group = "OperateActivity",
      .tab_image = ResPath::GetWelfare("001"),
      .release_order = {TabIndex::operate_activity_monster_fight, TabIndex::operate_activity_online_reward,
                        TabIndex::operate_activity_all_recharge, TabIndex::operate_activity_limitshop}};
}

// Gives one row for each recharge tier, in the order of the sorted list, and none without data.
std::vector<ClaimRow> RechargeRows() {
  std::vector<ClaimRow> rows;
  if (Data() == nullptr) return rows;
  for (const OperateRechargeRow& row : Data()->GetSortActivityAddRechargeList()) {
    // A tier is reached only at isCanGet 1, while any non-zero flat is passed to StateOf as taken.
    const bool reached = row.isCanGet == 1;
    // The list comes sorted, so the tier number sent to the server is taken from the row and not
    // from its position.
    const int tier = row.index;
    rows.push_back({.index = tier,
                    .award = row.award,
                    .state = StateOf(reached, row.flat != 0),
                    .text = Language::Format("OperateActivity", "ReChargeText", row.yb),
                    .press = [reached, tier] {
                      // Both values are captured by copy, since the loop's row is gone when the
                      // press comes. A reached tier asks for its reward, and an unreached one
                      // leads to the recharge window instead.
                      if (reached) {
                        OperateActivityCtrl::SendOptionCommonAct(CommonActType::LeijiReCharge, tier, 0);
                      } else {
                        CommonFunc::OpenChargeView();
                      }
                    }});
  }
  return rows;
}

// Uses the same DeviceNow() clock as DrawSecond, so the tiers are judged by the same time that the
// header shows as today's online time.
std::vector<ClaimRow> OnlineRows() {
  if (Data() == nullptr) return {};
  return OnlineClaimRows(
      Data()->GetSortActivityOnlineList(DeviceNow()), Data()->GetOnlineBlock(),
      [](int tier) { return ResPath::GetOperateActivity("online_" + std::to_string(tier)); },
      [](int tier) { OperateActivityCtrl::SendOptionCommonAct(CommonActType::OnlineAward, tier, 0); });
}

}  // namespace

OperateActivityView::OperateActivityView() : EventWindow(Spec()) {
  auto recharge = std::make_unique<ClaimRowsPage>(ClaimRowsPage::Options{
      .parent = "layout_recharge_add_panel",
      .list_place = "ph_recharge_list",
      .item_layout = "ph_operate_recharge_render",
      .nodes = {.reward_place = "ph_recharge_reward_list", .text = "rich_recharge_text"},
      .rows = RechargeRows});
  auto shop = std::make_unique<EventShopPage>(EventShopPage::Options{
      .offers = [] { return Data() != nullptr ? Data()->GetOperateActivityLimitShopData() : std::nullopt; },
      .refresh_cost = [] { return Data() != nullptr ? Data()->GetLimitShopCost() : 0; },
      .fresh_time = []() -> std::optional<double> {
        // The block itself may be absent even when the data exists. Both cases give nullopt, which
        // keeps an unknown refresh time apart from a fresh_time of 0.
        const OperateShopBlock* block = Data() != nullptr ? Data()->GetShopBlock() : nullptr;
        if (block == nullptr) return std::nullopt;
        return block->fresh_time;
      },
      .buy =
          [](int shop_index) {
            // Buying and refreshing share one act type and differ in the other two arguments:
            // buying offer 3 sends (3, 0), and a refresh sends (0, 1).
            OperateActivityCtrl::SendOptionCommonAct(CommonActType::LimintTimeShop, shop_index, 0);
          },
      .refresh = [] { OperateActivityCtrl::SendOptionCommonAct(CommonActType::LimintTimeShop, 0, 1); },
      .refresh_tip = [] { return Language::Text("OperateActivity", "limitRefreshTip"); }});
  auto online = std::make_unique<ClaimRowsPage>(
      ClaimRowsPage::Options{.parent = "layout_online_panel",
                             .list_place = "ph_online_list",
                             .item_layout = "ph_operate_online_render",
                             .nodes = {.reward_place = "ph_online_reward_list",
                                       .picture = "img_online",
                                       .look = {.grey_unreached = true}},
                             .rows = OnlineRows});
  auto monster = std::make_unique<OperateMonsterPage>();
  // The plain pointers must be taken before the moves below, which leave the unique_ptrs null.
  // They own nothing and stay valid only as long as the base class keeps the pages.
  recharge_page_ = recharge.get();
  shop_page_ = shop.get();
  online_page_ = online.get();
  monster_page_ = monster.get();
  AddPage(TabIndex::operate_activity_all_recharge, std::move(recharge));
  AddPage(TabIndex::operate_activity_limitshop, std::move(shop));
  AddPage(TabIndex::operate_activity_online_reward, std::move(online));
  AddPage(TabIndex::operate_activity_monster_fight, std::move(monster));
  // Only the recharge and online tabs are tied to a red dot; the shop and the monster fight have
  // none.
  ShowRemindOnTab(RemindName::OperateActivityRecharge, TabIndex::operate_activity_all_recharge);
  ShowRemindOnTab(RemindName::OperateActivityOnline, TabIndex::operate_activity_online_reward);
}

OperateActivityView::~OperateActivityView() = default;

// The result is never null: without data it points to an empty list, which is static so that the
// pointer outlives the call. Otherwise it points into the data and must not be kept beyond it.
const std::vector<uint8_t>* OperateActivityView::OpenFlags() const {
  static const std::vector<uint8_t> none;
  return Data() != nullptr ? &Data()->GetOperateActivityOpenList() : &none;
}

void OperateActivityView::SendInfoRequest() {
  OperateActivityCtrl::SendRequireAct(0);
}

double OperateActivityView::RemainingSeconds() const {
  return Data() != nullptr ? Data()->GetRemainTime() : 0;
}

void OperateActivityView::DrawHeader(int index) {
  // This one check stands for all three header labels, as lab_online_time and lab_rechargeCount
  // are used below without their own.
  if (!ui.Has("lab_common_tips")) return;
  const std::vector<std::string> tips = Language::List("OperateActivity", "ActivTips");
  // Page indices count from 1 and the tips from 0, so page 2 shows tips[1]. An index of 0 or past
  // the last tip clears the label, so the previous page's tip does not linger.
  ui.Text("lab_common_tips")
      .setString(index >= 1 && index <= std::ssize(tips) ? tips[static_cast<size_t>(index - 1)] : "");
  ui.Text("lab_online_time").setVisible(index == TabIndex::operate_activity_online_reward);
  XText& recharge = ui.Text("lab_rechargeCount");
  recharge.setVisible(index == TabIndex::operate_activity_all_recharge);
  // A missing count is shown as 0, as is missing data. The text is set even while the label is
  // hidden.
  const uint32_t count = Data() != nullptr ? Data()->GetChargeCount().value_or(0) : 0;
  recharge.setString(Language::Format("OperateActivity", "ReChargeCount", count));
}

// Redraws both time texts whichever page is open; DrawHeader alone decides whether the online time
// is visible.
void OperateActivityView::DrawSecond(double seconds_left) {
  if (!ui.Has("rich_common_remTime")) return;
  const TimeUtil::Duration left = TimeUtil::Format2TableDHMS(seconds_left);
  RichTextUtil::ParseRichText(
      ui.Rich("rich_common_remTime"),
      Language::Format("MergeServer", "ActivityOpenLab", left.day, left.hour, left.min, left.s), TIME_FONT);
  const double online = Data() != nullptr ? static_cast<double>(Data()->GetTodayOnlineTime(DeviceNow())) : 0;
  const TimeUtil::Duration today = TimeUtil::Format2TableDHMS(online);
  // The text has no field for days, so they are folded into the hours: 1 day and 2 hours are shown
  // as 26 hours.
  ui.Text("lab_online_time")
      .setString(Language::Format("OperateActivity", "todayOnlineTime", today.day * 24 + today.hour,
                                  today.min, today.s));
}

}  // namespace ostrel
