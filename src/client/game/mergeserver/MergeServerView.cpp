/*
 * Describes the carnival's window as data, builds its seven pages and draws the header they share.
 * Spec ties each layout to a tab index, and the constructor registers the page for that same
 * index, so the two must agree. The pages reach the event's state through callbacks or the data
 * singleton, and the window keeps no copy of it. The header shows a tip for the chosen tab and the
 * time left until the event ends.
 */
#include "client/game/mergeserver/MergeServerView.h"

#include <string>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/mergeserver/MergeServerCtrl.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double TIME_FONT = 16;

MergeServerData* Data() {
  return MergeServerData::Instance;
}

// A page finds its nodes by name in the layout listed here, so a renamed layout also has to change
// in the page that looks it up. A new tab needs its index in rows and in release_order as well as
// an AddPage call in the constructor.
EventWindowSpec Spec() {
  return {.view_name = ViewName::MergeServerView,
          .def_index = TabIndex::merge_server_login,
          .atlases = {"res/xui/welfare.png", "res/xui/openserviceacitivity.png", "res/xui/mergeServer.png"},
          .rows = {{"common_new_ui_cfg", "layout_common_frame", {0}},
                   {"merge_server_1_ui_cfg", "layout_tabs_and_header", {0}},
                   {"merge_server_2_ui_cfg",
                    "layout_merge_server_imperial_city",
                    {TabIndex::merge_server_king_god}},
                   {"merge_server_2_ui_cfg", "layout_merge_server_dust", {TabIndex::merge_server_hegemony}},
                   {"merge_server_1_ui_cfg", "layout_find_box", {TabIndex::merge_server_find_Box}},
                   {"merge_server_1_ui_cfg", "layout_limit_shop", {TabIndex::merge_server_quick_buy}},
                   {"merge_server_3_ui_cfg", "layout_login_award", {TabIndex::merge_server_login}},
                   {"merge_server_3_ui_cfg", "layout_recharge_award", {TabIndex::merge_server_daily_charge}},
                   {"merge_server_3_ui_cfg", "layout_recharge_rank", {TabIndex::merge_server_charge_rank}}},
          .title = ResPath::GetMergeServer("mergeTitle"),
          .tab_group = "MergeServer",
          .tab_image = ResPath::GetWelfare("001"),
          .release_order = {TabIndex::merge_server_find_Box, TabIndex::merge_server_king_god,
                            TabIndex::merge_server_hegemony, TabIndex::merge_server_login,
                            TabIndex::merge_server_quick_buy, TabIndex::merge_server_daily_charge,
                            TabIndex::merge_server_charge_rank}};
}

// ChangeDataListByParam is given one Json array, while the config keeps its awards as a vector of
// entries.
Json JsonList(const std::vector<Json>& entries) {
  Json list = Json::Array();
  for (const Json& entry : entries) list.Push(entry);
  return list;
}

// The member pointer picks the list, so the three showcases share one check for a missing data
// object or an unloaded table. Both cases give an empty list; otherwise the list is returned as a
// copy.
std::vector<Json> ConfigAwards(std::vector<Json> CombineActConfig::*field) {
  const CombineActConfig* cfg = Data() != nullptr ? Data()->GetMergeCfg() : nullptr;
  return cfg != nullptr ? cfg->*field : std::vector<Json>{};
}

}  // namespace

// MergeServerCtrl declares its view before its data, so this constructor runs before the
// controller's MergeServerData is made. The callbacks below therefore look up the instance when
// they are called and capture nothing.
MergeServerView::MergeServerView() : EventWindow(Spec()) {
  auto login = std::make_unique<MergeLoginPage>();
  auto daily = std::make_unique<MergeDailyRechargePage>();
  auto rank = std::make_unique<MergeRankPage>();
  // Buying and refreshing share one request: a purchase sends the goods' shop index with isFlush
  // 0, a refresh sends index 0 with isFlush 1.
  auto shop = std::make_unique<EventShopPage>(EventShopPage::Options{
      .offers = [] { return Data() != nullptr ? Data()->GetLimitShopOffers() : std::nullopt; },
      .refresh_cost = [] { return Data() != nullptr ? Data()->GetLimitShopCost() : 0; },
      .fresh_time = []() -> std::optional<double> {
        // The stored refresh time starts at 0, so without a shop block the page is told that there
        // is no time instead of being given that 0.
        if (Data() == nullptr || !Data()->HasShopBlock()) return std::nullopt;
        return Data()->GetLimitShopRefreshTime();
      },
      .buy = [](int shop_index) { MergeServerCtrl::OnCSReqCombineAct(MergeType::limitShop, shop_index, 0); },
      .refresh = [] { MergeServerCtrl::OnCSReqCombineAct(MergeType::limitShop, 0, 1); },
      .refresh_tip = [] { return Language::Text("OperateActivity", "limitRefreshTip"); }});
  auto find_box = std::make_unique<MergeShowcasePage>(MergeShowcasePage::Options{
      .parent = "layout_find_box",
      .place = "ph_find_box",
      .button = "btn_go_find_box",
      .target_view = std::string(ViewName::Explore),
      .awards = [] {
        // Only this showcase passes its list through a conversion by job and sex; the other two
        // hand over the table's entries unchanged.
        return CommonFunc::ChangeDataListByParam(JsonList(ConfigAwards(&CombineActConfig::dmkjAward)),
                                                 {.by_job = true, .by_sex = true, .as_money = true});
      }});
  auto king_god = std::make_unique<MergeShowcasePage>(
      MergeShowcasePage::Options{.parent = "layout_merge_server_imperial_city",
                                 .place = "ph_hc_imperial_city_list",
                                 .button = "btn_imperial_city_get",
                                 .target_view = std::string(ViewName::WangChengZhengBa),
                                 .awards = [] { return ConfigAwards(&CombineActConfig::hcCityAward); }});
  // No target_view is set, so it stays empty and MergeShowcasePage::Init hides the button.
  auto hegemony = std::make_unique<MergeShowcasePage>(
      MergeShowcasePage::Options{.parent = "layout_merge_server_dust",
                                 .place = "ph_hc_dust_list",
                                 .button = "btn_dust_get",
                                 .awards = [] { return ConfigAwards(&CombineActConfig::shaChengAward); }});
  // The plain pointers have to be taken before the moves below, which leave the local unique_ptrs
  // null. Moving the ownership does not move the pages, so the pointers hold for as long as the
  // window keeps them.
  login_page_ = login.get();
  daily_page_ = daily.get();
  rank_page_ = rank.get();
  shop_page_ = shop.get();
  AddPage(TabIndex::merge_server_login, std::move(login));
  AddPage(TabIndex::merge_server_daily_charge, std::move(daily));
  AddPage(TabIndex::merge_server_charge_rank, std::move(rank));
  AddPage(TabIndex::merge_server_quick_buy, std::move(shop));
  AddPage(TabIndex::merge_server_find_Box, std::move(find_box));
  AddPage(TabIndex::merge_server_king_god, std::move(king_god));
  AddPage(TabIndex::merge_server_hegemony, std::move(hegemony));
  // These two names are the ones MergeServerCtrl registers checks for, so the dots on the tabs
  // follow the same counts.
  ShowRemindOnTab(RemindName::MargeServerLogin, TabIndex::merge_server_login);
  ShowRemindOnTab(RemindName::MargeServerRecharge, TabIndex::merge_server_daily_charge);
}

MergeServerView::~MergeServerView() = default;

MergeShowcasePage& MergeServerView::ShowcasePage(int index) {
  // The cast to a reference throws std::bad_cast when the page at that index is of another type,
  // so index must be one of the three showcase tabs: find_Box, king_god or hegemony.
  return dynamic_cast<MergeShowcasePage&>(*GetPage(index));
}

void MergeServerView::SendInfoRequest() {
  // One request for type 0 covers every block, and the controller flushes the pages whose blocks
  // come back.
  MergeServerCtrl::OnCSCombineActInfo(MergeType::other);
}

double MergeServerView::RemainingSeconds() const {
  // Without data the countdown reads 0; with data the value can also be negative once the last day
  // is over.
  return Data() != nullptr ? Data()->GetRemainTime() : 0;
}

void MergeServerView::DrawHeader(int index) {
  // The header's nodes come with their own layout, so nothing is drawn until that is loaded.
  if (!ui.Has("lab_common_tips")) return;
  for (const std::string_view label : {"lab_common_actTime", "lab_common_tips"}) {
    ui.Text(label).setColor(COLOR3B::COLOR_1CF21C);
    ui.Text(label).setHorizontalAlignment(TextHAlignment::LEFT);
  }
  ui.Text("lab_common_actTime").setString(Language::Text("MergeServer", "ActivTime"));
  // The tips are numbered from 1, so tab index 1 reads tips[0]. An index outside the list sets an
  // empty text, which keeps the previous tab's tip from staying on screen.
  const std::vector<std::string> tips = Language::List("MergeServer", "ActivTips");
  ui.Text("lab_common_tips")
      .setString(index >= 1 && index <= std::ssize(tips) ? tips[static_cast<size_t>(index - 1)] : "");
}

void MergeServerView::DrawSecond(double seconds_left) {
  if (!ui.Has("rich_common_remTime")) return;
  // Splits the seconds into the four numbers the text needs: 180000 seconds are 2 days, 2 hours, 0
  // minutes and 0 seconds.
  const TimeUtil::Duration left = TimeUtil::Format2TableDHMS(seconds_left);
  RichTextUtil::ParseRichText(
      ui.Rich("rich_common_remTime"),
      Language::Format("MergeServer", "ActivityOpenLab", left.day, left.hour, left.min, left.s), TIME_FONT);
}

}  // namespace ostrel
