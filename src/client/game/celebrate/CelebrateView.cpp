/*
 * Sets up the celebration window: its layouts and tabs, one page for each tab, the header tips and
 * the countdown. Shop, online and race pages get callbacks that fetch their rows from
 * CelebrateData when asked, so they hold no copy of the server's state. Presses go out through
 * CelebrateCtrl's static senders, and the answer comes back as a flush by type after the data has
 * been updated. DrawSecond also closes the window when time runs out and asks for a new shop block
 * when one is due.
 */
#include "client/game/celebrate/CelebrateView.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/celebrate/CelebrateCtrl.h"
#include "client/game/celebrate/CelebratePagodaPage.h"
#include "client/game/celebrate/CelebrateWheelPage.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/eventkit/OnlineClaimRows.h"
#include "client/game/eventkit/OnlineClock.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/manager/ViewManager.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double TIME_FONT = 16;

// Null while no data object exists, which is the case when the controller builds this window. Look
// it up at each use and test it; do not keep the pointer.
CelebrateData* Data() {
  return CelebrateData::Instance;
}

// The layout names here must match those the pages look up: the race and online pages name theirs
// as `parent` in the constructor, and the tower and mystical pages build nothing when theirs is
// missing. A tab added here also needs its AddPage call and a place in the release order.
EventWindowSpec Spec() {
  return {
      .view_name = ViewName::CelebrateView,
      .def_index = TabIndex::celebrate_recharge_prize_wheel,
      .atlases = {"res/xui/openserviceacitivity.png", "res/xui/common_rank.png", "res/xui/mergeServer.png",
                  "res/xui/welfare.png", "res/xui/celebrate.png", "res/xui/activity.png"},
      .rows = {{"common_new_ui_cfg", "layout_common_frame", {0}},
               {"celebrate_ui_cfg", "layout_celebrate_shell", {0}},
               {"celebrate2_ui_cfg", "layout_prize_wheel", {TabIndex::celebrate_recharge_prize_wheel}},
               {"celebrate1_ui_cfg", "layout_pagoda", {TabIndex::celebrate_recharge_pagoda}},
               {"celebrate1_ui_cfg", "layout_consume_rank", {TabIndex::celebrate_recharge_consume_rank}},
               {"celebrate1_ui_cfg", "layout_limit_shop", {TabIndex::celebrate_recharge_Mystery}},
               {"celebrate2_ui_cfg", "layout_online_reward", {TabIndex::celebrate_recharge_online_polite}},
               {"celebrate2_ui_cfg",
                "layout_mystical_development",
                {TabIndex::celebrate_recharge_mystical_grou}}},
      .title = ResPath::GetCelebrate("celebrate_title"),
      .tab_group = "Celebrate",
      .tab_image = ResPath::GetWelfare("001"),
      .release_order = {TabIndex::celebrate_recharge_consume_rank, TabIndex::celebrate_recharge_Mystery,
                        TabIndex::celebrate_recharge_pagoda, TabIndex::celebrate_recharge_mystical_grou,
                        TabIndex::celebrate_recharge_online_polite,
                        TabIndex::celebrate_recharge_prize_wheel}};
}

// Reads the cached rows, so they change only after a new block or a re-count such as the
// controller's 30-second tick. A press sends the step's own number as the index to claim.
std::vector<ClaimRow> OnlineRows() {
  if (Data() == nullptr) return {};
  return OnlineClaimRows(
      Data()->GetSortActivityOnlineList(DeviceNow()), Data()->GetOnlineBlock(),
      [](int step) { return ResPath::GetCelebrate("online_" + std::to_string(step)); },
      [](int step) { CelebrateCtrl::OnCSReqQingdianAct(QingdianActType::OnlineAwardType, step, 0); });
}

// Only the first three places have a badge; the rest get an empty path.
std::string PlaceBadge(int place) {
  if (place == 1) return ResPath::GetCommonRank("011");
  if (place == 2) return ResPath::GetCelebrate("007");
  if (place == 3) return ResPath::GetCelebrate("008");
  return {};
}

// Empty until a ranking is stored, after which vacant places get a row as well.
std::vector<RacePlaceRow> RacePlaces() {
  std::vector<RacePlaceRow> rows;
  if (Data() == nullptr || Data()->GetConsumeRankData() == nullptr) return rows;
  const QingdianActConfig& cfg = Data()->GetQingdianActCfg();
  for (const CelebrateFirstPlace& place : Data()->GetConsumeRankDataList()) {
    // Places count from 1 and the tables from 0, so place 1 reads element 0. Either table may be
    // shorter than the number of places; the row then shows a threshold of 0 or no prizes.
    const auto at = static_cast<size_t>(place.index - 1);
    rows.push_back(
        {.place = place.index,
         .badge = PlaceBadge(place.index),
         .name = place.name,
         .threshold_text = Language::Format("MerryChristmas", "ConsumefirstYB",
                                            at < cfg.ConsumeYbLimit.size() ? cfg.ConsumeYbLimit[at] : 0),
         .award = at < cfg.firstAwards.size() ? cfg.firstAwards[at] : std::vector<Json>{}});
  }
  return rows;
}

std::vector<RaceTargetRow> RaceTargets() {
  std::vector<RaceTargetRow> rows;
  // Points into the data's stored ranking, which the next race block replaces, so it is used only
  // within this call and is not captured by the rows.
  const ConsumeRanking<QingdianSpender>* record = Data() != nullptr ? Data()->GetConsumeRankData() : nullptr;
  if (record == nullptr) return rows;
  for (const QdConsumeTarget& target : Data()->GetSortedConsumeTargets()) {
    // Copied so that the press callback owns its number: `target` belongs to a temporary list that
    // is gone when the loop ends.
    const int index = target.index;
    rows.push_back({.index = index,
                    .text = Language::Format("MerryChristmas", "ConsumeHowYB", target.consumeYb),
                    .award = target.awards,
                    .claimed = Data()->GetConsumeRankIsGetByIndex(index) != 0,
                    // Strictly below the spending: a target met exactly shows no glow (its red dot counts).
                    .glows = static_cast<int64_t>(target.consumeYb) < static_cast<int64_t>(record->myPoint),
                    .press = [index] {
                      CelebrateCtrl::OnCSReqQingdianAct(QingdianActType::ConsumeRankType, index, 0);
                    }});
  }
  return rows;
}

}  // namespace

CelebrateView::CelebrateView() : EventWindow(Spec()) {
  auto wheel = std::make_unique<CelebrateWheelPage>();
  auto pagoda = std::make_unique<CelebratePagodaPage>();
  // The shop's options are functions, so offers, cost and refresh time are read anew at each call
  // and follow the latest block. With no block, offers and refresh time answer nullopt, while the
  // cost comes from the table.
  auto shop = std::make_unique<EventShopPage>(EventShopPage::Options{
      .offers = [] { return Data() != nullptr ? Data()->GetLimitShopOffers() : std::nullopt; },
      .refresh_cost = [] { return Data() != nullptr ? Data()->GetLimitShopCost() : 0; },
      .fresh_time = []() -> std::optional<double> {
        const LimitShopList* block = Data() != nullptr ? Data()->GetRechargeMysteryData() : nullptr;
        if (block == nullptr) return std::nullopt;
        return block->fresh_time;
      },
      .buy =
          [](int shop_index) {
            // Buying and refreshing share one message: a purchase sends the offer's shop index
            // with flag 0, a refresh sends index 0 with flag 1.
            CelebrateCtrl::OnCSReqQingdianAct(QingdianActType::LimitShopType, shop_index, 0);
          },
      .refresh = [] { CelebrateCtrl::OnCSReqQingdianAct(QingdianActType::LimitShopType, 0, 1); },
      .refresh_tip =
          [] {
            return Language::Format("Celebrate", "CelebratelimitRefreshTip",
                                    Data() != nullptr ? Data()->GetLimitShopCost() : 0);
          }});
  // `rows` is given the function itself, not its result, so the page can fetch the current steps
  // each time it needs them.
  auto online = std::make_unique<ClaimRowsPage>(
      ClaimRowsPage::Options{.parent = "layout_online_reward",
                             .list_place = "ph_online_reward",
                             .item_layout = "ph_online_reward_render",
                             .nodes = {.reward_place = "ph_online_reward_list",
                                       .picture = "img_online",
                                       .look = {.button = "btn_getReward",
                                                .stamp = "img_reward_state",
                                                .stamp_picture = ResPath::GetCelebrate("018")}},
                             .rows = OnlineRows});
  auto mystical = std::make_unique<CelebrateMysticalPage>();
  // `my_point` dereferences the ranking directly, so it may be called only after `ready` has
  // answered true.
  auto race = std::make_unique<ConsumeRacePage>(ConsumeRacePage::Options{
      .parent = "layout_consume_rank",
      .ready = [] { return Data() != nullptr && Data()->GetConsumeRankData() != nullptr; },
      .my_point = [] { return Data()->GetConsumeRankData()->myPoint; },
      .places = RacePlaces,
      .targets = RaceTargets});
  // The plain pointers are taken before the moves below, which leave the unique_ptrs null. From
  // then on these members do not own the pages and must not delete them.
  race_page_ = race.get();
  wheel_page_ = wheel.get();
  pagoda_page_ = pagoda.get();
  shop_page_ = shop.get();
  online_page_ = online.get();
  mystical_page_ = mystical.get();
  AddPage(TabIndex::celebrate_recharge_prize_wheel, std::move(wheel));
  AddPage(TabIndex::celebrate_recharge_pagoda, std::move(pagoda));
  AddPage(TabIndex::celebrate_recharge_consume_rank, std::move(race));
  AddPage(TabIndex::celebrate_recharge_Mystery, std::move(shop));
  AddPage(TabIndex::celebrate_recharge_online_polite, std::move(online));
  AddPage(TabIndex::celebrate_recharge_mystical_grou, std::move(mystical));
  // These names must match the ones CelebrateCtrl registers counters for. The tower, shop and
  // mystical tabs have no counter and so no red dot.
  ShowRemindOnTab(RemindName::CelebrateTurnTableType, TabIndex::celebrate_recharge_prize_wheel);
  ShowRemindOnTab(RemindName::CelebrateConsumeRankType, TabIndex::celebrate_recharge_consume_rank);
  ShowRemindOnTab(RemindName::CelebrateOnlineAwardType, TabIndex::celebrate_recharge_online_polite);
}

CelebrateView::~CelebrateView() = default;

// The controller calls this after storing the position the spin landed on.
void CelebrateView::ReqTurnTable() {
  wheel_page_->ReqTurnTable();
}

void CelebrateView::Setting() {
  wheel_page_->Setting();
}

// Never null: without data it points to a shared empty list, which lives until the program ends.
// Otherwise it points at the stored flags themselves, so a later state message shows through it.
const std::vector<uint8_t>* CelebrateView::OpenFlags() const {
  static const std::vector<uint8_t> none;
  return Data() != nullptr ? &Data()->GetStatelist() : &none;
}

void CelebrateView::SendInfoRequest() {
  // The 0 asks for all types at once; SetInfo then keeps the blocks whose type is open.
  CelebrateCtrl::ReqQingdianActInfo(0);
}

double CelebrateView::RemainingSeconds() const {
  // 0 stands both for an ended celebration and for missing data.
  return Data() != nullptr ? Data()->GetRemainTime() : 0;
}

void CelebrateView::DrawHeader(int index) {
  if (!ui.Has("lab_celebrate_tips")) return;
  const std::vector<std::string> tips = Language::List("Celebrate", "CelebrateActivTips");
  XText& tip = ui.Text("lab_celebrate_tips");
  tip.setColor(COLOR3B::COLOR_1CF21C);
  // Tabs count from 1, so tab 2 shows the second tip, element 1. A tab without a tip gets an empty
  // text, which clears the one left by the previous tab.
  tip.setString(index >= 1 && index <= std::ssize(tips) ? tips[static_cast<size_t>(index - 1)] : "");
  ui.Rich("rich_onlineTime").setVisible(index == TabIndex::celebrate_recharge_online_polite);
}

void CelebrateView::DrawSecond(double seconds_left) {
  if (ui.Has("rich_celebrate_remTime")) {
    const TimeUtil::Duration left = TimeUtil::Format2TableDHMS(seconds_left);
    const std::string text =
        Language::Format("MergeServer", "ActivityOpenLab", left.day, left.hour, left.min, left.s);
    RichTextUtil::ParseRichText(ui.Rich("rich_celebrate_remTime"), text, TIME_FONT);
    // Shows the same countdown in a second place, but only if the first label exists too.
    if (ui.Has("rich_dish_time")) RichTextUtil::ParseRichText(ui.Rich("rich_dish_time"), text, TIME_FONT);
  }
  // Ends the celebration on the client's own countdown, without waiting for a state message. The
  // icon bar is flushed so that the icon is tested again against the passed end time, and Close is
  // called only on an open window.
  if (seconds_left <= 0) {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
    if (IsOpen()) Close();
  }
  // Once the shop's refresh time has come, its block is asked for again, backing off until a new one comes.
  const LimitShopList* shop = Data() != nullptr ? Data()->GetRechargeMysteryData() : nullptr;
  // ShouldAsk stands last so that it is consulted only when there is a block, a shop label and a
  // server clock; it keeps track of the asks, so calling it without being able to send would upset
  // the back-off.
  if (shop != nullptr && ui.Has("rich_refresh_limit_shop") && TimeCtrl::Instance != nullptr &&
      shop_asks_.ShouldAsk(shop->fresh_time, TimeCtrl::Instance->GetServerMiniTime()))
    CelebrateCtrl::ReqQingdianActInfo(QingdianActType::LimitShopType);
  // Written at each call, even while DrawHeader hides the label on other tabs, so the time is
  // current when the online tab is opened. It uses the device clock, like the stamp on the block,
  // and shows 0 without data.
  if (ui.Has("rich_onlineTime")) {
    const double online =
        Data() != nullptr ? static_cast<double>(Data()->GetTodayOnlineTime(DeviceNow())) : 0;
    RichTextUtil::ParseRichText(
        ui.Rich("rich_onlineTime"),
        Language::Format("Celebrate", "todayOnlineTime", TimeUtil::FormatSecond2HMS(online)), TIME_FONT);
  }
}

}  // namespace ostrel
