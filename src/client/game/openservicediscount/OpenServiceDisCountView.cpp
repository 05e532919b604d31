/*
 * Draws one pack at a time from the data object, at the first load and again at each flush.
 * Opening the window asks the server for the offer, and the answer comes back through the
 * controller as a flush. The countdown runs on a one-second timer of its own. The buy button only
 * sends a request, so the window changes when the answer arrives, not at the click.
 */
#include "client/game/openservicediscount/OpenServiceDisCountView.h"

#include <cmath>
#include <limits>

#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/openservicediscount/OpenServiceDisCountCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/systool/TimerQuest.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XListView.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double CELL_GAP = 5;
constexpr double COUNTDOWN_FONT = 16;
constexpr int LIST_ZORDER = 10;

OpenServiceDisCountData* Data() {
  return OpenServiceDisCountData::Instance;
}

}  // namespace

// 90061.9 seconds become 90061 whole ones: 1 day, 1 hour, 1 minute and 1 second. NaN and infinity
// count as 0, since converting them to an integer is undefined, and the cap of 1e9 keeps the days
// within an int.
OpenServiceDisCountView::Countdown OpenServiceDisCountView::SplitRemainTime(double seconds_left) {
  const double left = std::isfinite(seconds_left) ? std::clamp(seconds_left, 0.0, 1e9) : 0.0;
  const auto whole = static_cast<int64_t>(std::floor(left));
  return {.days = static_cast<int>(whole / 86400),
          .hours = static_cast<int>(whole / 3600 % 24),
          .minutes = static_cast<int>(whole / 60 % 60),
          .seconds = static_cast<int>(whole % 60)};
}

OpenServiceDisCountView::OpenServiceDisCountView() : XuiBaseView(ViewName::OpenServiceDisCountView) {
  texture_path_list = {"res/xui/openservice_discount.png"};
  config_tab = {{"openservice_discount_ui_cfg", "layout_discount_frame"},
                {"openservice_discount_ui_cfg", "layout_discount"}};
  is_any_click_close = true;
}

void OpenServiceDisCountView::LoadCallBack(int, int loaded_times) {
  // A later load, or a layout without the list's placeholder, stops here, so the timer and the
  // list are not built twice.
  if (loaded_times != 1 || !ui.FindPh("ph_gift_list")) return;
  countdown_ = GlobalTimerQuest->AddRunQuest([this] { ShowCountdown(); }, 1);
  // Shows the time at once instead of leaving it to the timer's tick.
  ShowCountdown();
  list_.emplace().CreateViewInBox(ui.Ph("ph_gift_list"), {.direction = ScrollDir::Horizontal});
  list_->GetView()->setItemsInterval(CELL_GAP);
  ui.Layout("layout_discount").addChild(list_->GetView(), LIST_ZORDER);
  FillList();
  ui.OnClick(
      "btn_draw_btn", [this] { OnClickBuy(); }, true);
}

void OpenServiceDisCountView::OpenCallBack() {
  OpenServiceDisCountCtrl::OnCSReqOpenServiceDisCountInfo(OpenServiceDisCountCtrl::GET_INFO, 0);
}

void OpenServiceDisCountView::OnFlush(const FlushParams&, int) {
  FillList();
}

// With the list gone, FillList returns at its first check, so a flush after the release draws
// nothing.
void OpenServiceDisCountView::ReleaseCallBack() {
  list_.reset();
  countdown_.Reset();
}

void OpenServiceDisCountView::FillList() {
  if (!list_ || Data() == nullptr) return;
  const int day = OpenServiceDisCountData::OpenServerDay();
  if (day > Data()->Cfg().openDay) return;
  const int index = Data()->GetShowIndex();
  // 0 means that no offer has been stored yet; the layout stays as it is.
  if (index == 0) return;
  // An index with no pack is taken to mean that the pack before it was the last and is bought.
  // With three packs today, index 4 shows pack 3 with the button disabled. Index 5 would look for
  // pack 4, find nothing and leave the window unchanged.
  const DiscountPack* pack = Data()->GetShowRewardByDayAndIndex(day, index);
  const bool is_bought = pack == nullptr;
  const int shown = is_bought ? index - 1 : index;
  if (is_bought) pack = Data()->GetShowRewardByDayAndIndex(day, shown);
  if (pack == nullptr) return;
  list_->SetDataList(std::vector<AnyValue>(pack->awards.begin(), pack->awards.end()));
  list_->GetView()->jumpToLeft();
  ui.Text("lbl_consume_yb").setString(Language::Format("Discount", "consumeYB", pack->nowYb, shown));
  XButton& buy = ui.Button("btn_draw_btn");
  XUI::SetButtonEnabled(&buy, !is_bought);
  buy.setTitleText(Language::Text("Discount", is_bought ? "hasBuy" : "notBuy"));
  ui.Image("discount_bg").loadTexture(ResPath::GetBigPainting("discount" + std::to_string(day), true), false);
}

void OpenServiceDisCountView::ShowCountdown() {
  if (Data() == nullptr || !ui.Has("rich_remain_time")) return;
  const Countdown left = SplitRemainTime(Data()->GetRemainTime());
  XRichText& rich = ui.Rich("rich_remain_time");
  RichTextUtil::ParseRichText(
      rich,
      Language::Format("Discount", "ActivityOpenDayLab", left.days, left.hours, left.minutes, left.seconds),
      COUNTDOWN_FONT);
  XUI::RichTextSetCenter(rich);
}

void OpenServiceDisCountView::OnClickBuy() {
  if (Data() == nullptr) return;
  const int day = OpenServiceDisCountData::OpenServerDay();
  const int index = Data()->GetShowIndex();
  // Looked up again at the click, because the day or the index may have moved since the last
  // drawing. Without a pack on offer no request goes out.
  if (Data()->GetShowRewardByDayAndIndex(day, index) != nullptr)
    OpenServiceDisCountCtrl::BuyItemsBuyIndex(index);
}

}  // namespace ostrel
