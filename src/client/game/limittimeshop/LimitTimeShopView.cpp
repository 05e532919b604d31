/*
 * Builds the flash sale window on its first load and keeps it current in two ways. Opening it asks
 * the server for the goods, and the answer reaches OnFlush, which refills both lists; a tick each
 * second redraws the countdowns, asks again when a renewal is due and closes the window once no
 * time is left. The widgets exist from the load to the release, so the methods that may run
 * outside that span test for them.
 */
#include "client/game/limittimeshop/LimitTimeShopView.h"

#include "client/config/Language.h"
#include "client/game/common/ViewName.h"
#include "client/game/limittimeshop/LimitTimeShopCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/systool/TimerQuest.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XScrollView.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr std::string_view LAYOUT = "layout_time_limit_shop";
constexpr double TIME_FONT = 18;
constexpr double SHOWCASE_GAP = 10;
constexpr double SHOWCASE_EXTRA_WIDTH = 5;
constexpr int LIST_ZORDER = 10;

LimitTimeShopData* Data() {
  return LimitTimeShopData::Instance;
}

}  // namespace

LimitTimeShopView::LimitTimeShopView() : XuiBaseView(ViewName::LimitTimeShopView) {
  texture_path_list = {"res/xui/mergeServer.png", "res/xui/limit_time_shop.png", "res/xui/charge.png"};
  config_tab = {{"limit_time_shop_ui_cfg", "layout_time_limit_shop"}};
  is_any_click_close = true;
}

// Defined here, where Alert is a complete type, as the unique_ptr to it needs.
LimitTimeShopView::~LimitTimeShopView() = default;

void LimitTimeShopView::LoadCallBack(int, int loaded_times) {
  // A later load must not build the lists and the tick a second time. If the layout or the data is
  // missing, goods_ stays empty and OnFlush does nothing.
  if (loaded_times != 1 || !ui.Has(LAYOUT) || Data() == nullptr) return;
  XLayout& layout = ui.Layout(LAYOUT);
  goods_.emplace();
  // The layout gives the list's place by its lower-left corner; the grid is made about its centre.
  const UiConfig place = ui.Ph("ph_limit_time_shop_list");
  // A place at x 20 with width 300 gives a centre of 20 + 150 = 170.
  layout.addChild(goods_->Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                                 COLUMNS, ROW_GAP, {.ui_config = ui.Ph("ph_limit_time_shop_render")}),
                  LIST_ZORDER);
  tick_ = GlobalTimerQuest->AddRunQuest([this] { Tick(); }, 1);
  UiConfig showcase_area = ui.Ph("ph_highest_grade_list");
  showcase_.emplace();
  const auto showcase =
      showcase_->Create(showcase_area->x + showcase_area->w / 2, showcase_area->y + showcase_area->h / 2,
                        showcase_area->w + SHOWCASE_EXTRA_WIDTH, showcase_area->h,
                        {.direction = ScrollDir::Horizontal, .bounce = true});
  showcase->setItemsInterval(SHOWCASE_GAP);
  layout.addChild(showcase, LIST_ZORDER);
  ui.Text("lab_limit_shop_cost")
      .setString(Language::Format("OperateActivity", "refresh_cost", Data()->GetLimitTimeShopCost()));
  ui.OnClick("btn_refresh_time_limit_shop", [this] { OnClickRefresh(); });
  ui.OnClick("btn_close", [this] { Close(); });
  // Fills the countdowns now; the timer's first run is still to come.
  Tick();
}

void LimitTimeShopView::OpenCallBack() {
  LimitTimeShopCtrl::OnReqLimitShop(LimitTimeShopCtrl::ASK);
}

void LimitTimeShopView::OnFlush(const FlushParams&, int) {
  if (!goods_ || Data() == nullptr) return;
  goods_->SetDataList(Data()->GetLimitTimeShopList());
  const auto& shown = Data()->GetFlashsaleCfg().showlist;
  // The showcase comes from the config table, not from the server, and its raw records are handed
  // over as AnyValue through the ListView base.
  static_cast<ListView&>(*showcase_).SetDataList(std::vector<AnyValue>(shown.begin(), shown.end()));
}

void LimitTimeShopView::ReleaseCallBack() {
  // The tick captures this view, so it ends before the widgets go.
  tick_.Reset();
  refresh_alert_.reset();
  goods_.reset();
  showcase_.reset();
}

void LimitTimeShopView::Tick() {
  if (Data() == nullptr || !ui.Has(LAYOUT)) return;
  // Both countdowns are read from the server clock each second, so they follow every state message.
  const double left = Data()->GetRemainTime();
  // For example, 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second.
  const TimeUtil::Duration parts = TimeUtil::Format2TableDHMS(left);
  RichTextUtil::ParseRichText(
      ui.Rich("rich_limit_time_shop_remTime"),
      Language::Format("MergeServer", "ActivityOpenLab", parts.day, parts.hour, parts.min, parts.s),
      TIME_FONT);
  // Before the first goods message the refresh time is 0, so this gives 0 and the goods count as
  // due.
  const double to_refresh = std::max(0.0, Data()->GetFreshTime() - LimitTimeShopData::ServerNow());
  RichTextUtil::ParseRichText(ui.Rich("rich_refresh_limit_shop"), TimeUtil::FormatSecond2HMS(to_refresh),
                              TIME_FONT);
  // Repeats each second until a message brings a later refresh time, but not once the sale is
  // over.
  if (to_refresh <= 0 && left > 0) LimitTimeShopCtrl::OnReqLimitShop(LimitTimeShopCtrl::ASK);
  // The tick also runs while the window is closed, hence the test. A sale that has ended and one
  // that never began both have 0 left.
  if (left <= 0 && IsOpen()) {
    LimitTimeShopCtrl::FlushIconPos();
    Close();
  }
}

void LimitTimeShopView::OnClickRefresh() {
  // Made at the first click and reused until the release, so its checkbox belongs to one and the
  // same alert.
  if (!refresh_alert_) {
    refresh_alert_ = NewView<Alert>(Alert::Options{
        .text = Language::Format("Celebrate", "CelebratelimitRefreshTip", Data()->GetLimitTimeShopCost()),
        .ok_func = [](bool,
                      const AnyValue&) { LimitTimeShopCtrl::OnReqLimitShop(LimitTimeShopCtrl::REFRESH); },
        .has_checkbox = true});
  }
  refresh_alert_->Open();
}

}  // namespace ostrel
