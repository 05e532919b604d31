/*
 * Runs two modal popups whose widgets are built on the first load and dropped on release. The
 * progress dialog reads the star progress and the server's clock when shown, then counts down on a
 * timer and closes itself at zero. The purchase popup gets its values from SetViewData, which
 * opens and flushes it; Fill then draws them or waits for the item's configuration. Each popup
 * holds a caller's function for one showing: closing drops it, so it must be given again next
 * time.
 */
#include "client/game/wing/older/WingDialogView.h"

#include <algorithm>

#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/time/ServerCalendar.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/wing/older/WingStarData.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ProgressBar.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "client/systool/TimerQuest.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XLoadingBar.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int64_t DAY = 24 * 3600;

}  // namespace

// The progress-clear dialog.

WingDialogView::WingDialogView() {
  is_modal = true;
  def_index = 1;
  config_tab = {{"wing_ui_cfg", "layout_wing_dialog", {0}}};
}

WingDialogView::~WingDialogView() = default;

int64_t WingDialogView::NextClearTime(int64_t now, int utc_offset_seconds) {
  const ServerCalendar day = ServerCalendar::At(now, utc_offset_seconds);
  const int64_t since_midnight = day.hour * 3600 + day.minute * 60 + day.second;
  // The day is added whatever the hour. At 23:00 the result lies 1 + 6 = 7 hours ahead; at 02:00
  // it lies 22 + 6 = 28 hours ahead, past the 06:00 of the same morning.
  return now - since_midnight + DAY + CLEAR_HOUR * 3600;
}

std::string WingDialogView::FormatClearCd(int seconds) {
  return TimeUtil::FormatSecond(std::max(0, seconds), TimeUtil::MODEL_HMS);
}

double WingDialogView::ShownPercent() const {
  return progress_ ? progress_->GetCurPercent() : 0;
}

void WingDialogView::LoadCallBack(int /*index*/, int loaded_times) {
  if (loaded_times > 1) return;
  progress_ = std::make_unique<ProgressBar>();
  progress_->SetView(ui.Progress("prog9_clear"));
  ui.OnClick("btn_OK", [this] { Close(); });
  ui.OnClick("btn_cancel", [this] {
    // Runs a copy: if the function closes this dialog, CloseCallBack clears cancel_func_ while the
    // call is still running.
    if (const std::function<void()> cancel = cancel_func_) cancel();
    Close();
  });
}

void WingDialogView::ShowIndexCallBack(int /*index*/) {
  const int star = static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SWING_EXP));
  const auto found =
      WingStarData::GetWingUpLevelCfg(static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_SWING_ID)));
  if (found) {
    // The bar measures the way to the next star, so the need is looked up under star + 1. A
    // progress of 30 against a need of 120 shows 25 percent. Without an entry, or with a need of
    // 0, the bar is left as it was, which also avoids dividing by zero.
    const auto entry = found->first.startLv.find(star + 1);
    if (entry != found->first.startLv.end() && !entry->second.empty() && entry->second[0] > 0) {
      const int progress = WingStarData::Instance != nullptr ? WingStarData::Instance->GetWingStar() : 0;
      progress_->SetPercent(std::min(100.0, progress * 100.0 / entry->second[0]), false);
    }
  }
  const auto now =
      static_cast<int64_t>(TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerTime() : 0);
  const int64_t left = NextClearTime(now, ServerCalendar::UtcOffsetSeconds()) - now;
  // One second extra, because UpdateClearCd counts down before it writes: 25,200 seconds left are
  // stored as 25,201 and first shown as 07:00:00.
  cd_ = static_cast<int>(left + 1);
  // Ends the timer of an earlier showing, so that two timers do not both count cd_ down.
  wing_clear_cd_.Reset();
  UpdateClearCd();
  if (IsOpen() && GlobalTimerQuest != nullptr)
    wing_clear_cd_ = GlobalTimerQuest->AddRunQuest([this] { UpdateClearCd(); }, 1);
}

void WingDialogView::UpdateClearCd() {
  --cd_;
  ui.Text("lbl_clear_cd").setString(FormatClearCd(cd_));
  // Reaching zero closes the dialog without running the cancel function, unlike the cancel button.
  if (cd_ <= 0) {
    wing_clear_cd_.Reset();
    Close();
  }
}

void WingDialogView::CloseCallBack() {
  cancel_func_ = nullptr;
}

void WingDialogView::ReleaseCallBack() {
  // The ticks write to the dialog's label, so the timer must end together with the widgets.
  wing_clear_cd_.Reset();
  progress_.reset();
}

// The gift purchase popup.

WindBuyGiftView::WindBuyGiftView() {
  is_modal = true;
  is_any_click_close = true;
  config_tab = {{"wing_ui_cfg", "layout_buy_wing_gift", {0}}};
}

WindBuyGiftView::~WindBuyGiftView() = default;

void WindBuyGiftView::SetViewData(int item_id, int64_t cost, std::function<void()> ok_call_back,
                                  std::string text) {
  Open();
  // The values are stored after Open and drawn by the Flush below. A Fill that ran during Open
  // would still see the previous values, or stop at item id 0.
  item_id_ = item_id;
  cost_ = cost;
  ok_call_back_ = std::move(ok_call_back);
  text_ = std::move(text);
  Flush();
}

void WindBuyGiftView::LoadCallBack(int /*index*/, int loaded_times) {
  if (loaded_times > 1) return;
  const UiConfig where = ui.Ph("ph_cell");
  item_cell_ = std::make_unique<BaseCell>();
  item_cell_->SetCellBg(ResPath::GetCommon("cell_100"));
  item_cell_->SetPosition(where->x, where->y);
  ui.Layout("layout_buy_wing_gift").addChild(item_cell_->GetView());
  ui.OnClick("btn_OK", [this] {
    if (const std::function<void()> ok = ok_call_back_) ok();
    Close();
  });
  ui.OnClick("btn_cancel", [this] { Close(); });
}

void WindBuyGiftView::OnFlush(const FlushParams& /*param_list*/, int /*index*/) {
  Fill();
}

void WindBuyGiftView::Fill() {
  if (item_id_ == 0 || !IsLoaded()) return;
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(item_id_);
  if (config == nullptr) {
    // One listener is enough: it compares arrivals with item_id_ as it stands at that moment, so a
    // new SetViewData during the wait also changes the item waited for.
    if (on_cfg_listen_) return;
    on_cfg_listen_ = true;
    config_arrivals_ =
        ItemPort::Get().NotifyItemConfigCallBack([this](const std::vector<ItemConfigRecord>& arrived) {
          const bool ours = std::ranges::any_of(
              arrived, [this](const ItemConfigRecord& r) { return r.item_id == item_id_; });
          if (!ours) return;
          on_cfg_listen_ = false;
          Fill();
          config_arrivals_.Reset();
        });
    return;
  }
  ui.Image("img_cost_type").loadTexture(ResPath::GetCommon("gold"));
  item_cell_->SetData(CellItem{.item_id = item_id_, .num = 0, .is_bind = false});
  XText& name = ui.Text("lbl_item_name");
  name.setString(config->name);
  name.setColor(ItemQualityColor(config->show_quality));
  // The price is only displayed. The OK function is called without arguments, so it must know by
  // itself what to buy.
  ui.Text("label_cost").setString(std::to_string(cost_));
  XRichText& rich = ui.Rich("rich_text");
  RichTextUtil::ParseRichText(rich, text_);
  rich.setHorizontalAlignment(RichHAlignment::HA_CENTER);
}

void WindBuyGiftView::CloseCallBack() {
  ok_call_back_ = nullptr;
}

void WindBuyGiftView::ReleaseCallBack() {
  item_id_ = 0;
  ok_call_back_ = nullptr;
  // Cleared together with the subscription: left true, it would make the next Fill return without
  // listening.
  on_cfg_listen_ = false;
  item_cell_.reset();
  config_arrivals_.Reset();
}

}  // namespace ostrel
