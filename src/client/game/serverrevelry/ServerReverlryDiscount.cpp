/*
 * Paints the daily discount window from the shared revelry data: the event day picks a list of
 * gifts, and the discount index picks one gift in that list. A flush repaints the gift, its price,
 * the button and the background, while a repeating timer repaints the countdown alone. The gift
 * list has to be created before UpdateRewardListData runs, since that method returns at once
 * without it. Buying changes nothing here; the window moves on when a later flush reads a new
 * index.
 */
#include "client/game/serverrevelry/ServerReverlryDiscount.h"

#include <array>
#include <string>

#include "client/audio/AudioManager.h"
#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/serverrevelry/ServerRevelryActCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/systool/TimerQuest.h"
#include "client/utils/TimeUtil.h"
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

// May be null, so each caller tests it before use.
ServerRevelryActData* Data() {
  return ServerRevelryActData::Instance;
}

void PlayOpenCloseSound() {
  if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayOpenCloseUiEffect();
}

}  // namespace

std::optional<int> ServerReverlryDiscount::PaintingOfDay(int day) {
  // Position 0 is day 1, so day 3 gives painting 5. Days 4 and 5 share painting 1, and day 6 gives
  // nothing.
  static constexpr std::array<int, 5> PAINTINGS{2, 4, 5, 1, 1};
  if (day < 1 || day > static_cast<int>(PAINTINGS.size())) return std::nullopt;
  return PAINTINGS[static_cast<size_t>(day - 1)];
}

ServerReverlryDiscount::ServerReverlryDiscount() : XuiBaseView(ViewName::CommonDiscountView) {
  texture_path_list = {"res/xui/openservice_discount.png"};
  config_tab = {{"openservice_discount_ui_cfg", "layout_discount_frame", {0}},
                {"openservice_discount_ui_cfg", "layout_discount", {0}}};
  titlePath = ResPath::GetOpenServiceDisCount("discount_title");
  is_any_click_close = true;
}

void ServerReverlryDiscount::LoadCallBack(int, int loaded_times) {
  // Later calls return here, so the timer, the list and the click handler are set up once.
  if (loaded_times > 1) return;
  // The callback captures this, so the quest must not outlive the window's content;
  // ReleaseCallBack resets it.
  if (GlobalTimerQuest != nullptr)
    actTime_timer = GlobalTimerQuest->AddRunQuest([this] { UpdateRemainTimeLab(); }, 1);
  // Painted once by hand, so the label does not wait for the timer's first run.
  UpdateRemainTimeLab();
  // The list is created from its centre, hence the half sizes: a place at x 100 with width 300
  // gives 250.
  if (const UiConfig place = ui.FindPh("ph_gift_list"); place && ui.Has("layout_discount")) {
    discount_list.emplace().Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                                   {.direction = ScrollDir::Horizontal, .bounce = true});
    discount_list->GetView()->setItemsInterval(CELL_GAP);
    ui.Layout("layout_discount").addChild(discount_list->GetView(), LIST_ZORDER);
  }
  // Comes after the list is created and fills it for the first time, without waiting for a flush.
  UpdateRewardListData();
  ui.OnClick("btn_draw_btn", [this] { OnClickBuyBtn(); });
}

void ServerReverlryDiscount::OpenCallBack() {
  PlayOpenCloseSound();
}

void ServerReverlryDiscount::CloseCallBack() {
  PlayOpenCloseSound();
}

void ServerReverlryDiscount::OnFlush(const FlushParams&, int) {
  UpdateRewardListData();
}

void ServerReverlryDiscount::ReleaseCallBack() {
  // With the list gone, a late flush finds discount_list empty and does nothing.
  discount_list.reset();
  actTime_timer.Reset();
}

void ServerReverlryDiscount::UpdateRewardListData() {
  if (!discount_list || Data() == nullptr) return;
  const SeverRevelryActConfig& cfg = Data()->GetServerRevelryActCfg();
  const int day = Data()->GetDisCountDay();
  // Before the first discount block nothing is on offer yet: the first gift of the day is shown.
  const int index = Data()->GetDiscountIndex().value_or(1);
  XButton& buy = ui.Button("btn_draw_btn");
  XText& price = ui.Text("lbl_consume_yb");
  // Days count from 1 and positions from 0, so day 2 reads position 1. A day outside the table
  // leaves the pointer null, which is handled below together with an empty list.
  const std::vector<RevelryYuanbaoRow>* gifts = day >= 1 && day <= std::ssize(cfg.discountGift)
                                                    ? &cfg.discountGift[static_cast<size_t>(day - 1)]
                                                    : nullptr;
  // Shared by the two branches where nothing can be bought: no gifts at all, and an index outside
  // the list.
  const auto show_sold_out = [&] {
    XUI::SetButtonEnabled(&buy, false);
    buy.setTitleText(Language::Text("Discount", "hasBuy"));
  };
  if (gifts == nullptr || gifts->empty()) {
    // A day without gifts, or without a list at all: nothing to show and nothing to buy.
    discount_list->SetDataList(std::vector<AnyValue>{});
    price.setString("");
    show_sold_out();
  } else if (index >= 1 && index <= std::ssize(*gifts)) {
    const RevelryYuanbaoRow& gift = (*gifts)[static_cast<size_t>(index - 1)];
    discount_list->SetDataList(std::vector<AnyValue>(gift.awards.begin(), gift.awards.end()));
    // An earlier flush may have disabled the button, so it is enabled again explicitly.
    XUI::SetButtonEnabled(&buy, true);
    buy.setTitleText(Language::Text("Discount", "notBuy"));
    price.setString(Language::Format("Discount", "consumeYB", gift.yuanbao, index));
  } else {
    // The index is outside the day's list, as when each gift has been passed. With three gifts and
    // index 4, the third gift stays on show, its price is labelled with number 3 and the button is
    // disabled.
    const RevelryYuanbaoRow& gift = gifts->back();
    discount_list->SetDataList(std::vector<AnyValue>(gift.awards.begin(), gift.awards.end()));
    show_sold_out();
    price.setString(Language::Format("Discount", "consumeYB", gift.yuanbao, std::ssize(*gifts)));
  }
  // The entries were just replaced, so an old scroll position would no longer fit them.
  discount_list->GetView()->jumpToLeft();
  // An empty list still changes the background; a day with no list in the table keeps the old one.
  if (gifts != nullptr) ChangeCommonBg(day);
}

void ServerReverlryDiscount::ChangeCommonBg(int day) {
  const std::optional<int> painting = PaintingOfDay(day);
  // A day without a painting keeps the picture already loaded. Day 2, for example, has painting 4
  // and loads "discount4".
  if (!painting || !ui.Has("discount_bg")) return;
  ui.Image("discount_bg")
      .loadTexture(ResPath::GetBigPainting("discount" + std::to_string(*painting), true), false);
}

void ServerReverlryDiscount::UpdateRemainTimeLab() {
  // The timer can call this at times when the data or the label is absent, so both are tested on
  // each run.
  if (Data() == nullptr || !ui.Has("rich_remain_time")) return;
  const TimeUtil::Duration left = TimeUtil::Format2TableDHMS(Data()->GetRemainTime());
  XRichText& rich = ui.Rich("rich_remain_time");
  RichTextUtil::ParseRichText(
      rich, Language::Format("Discount", "ActivityOpenLab", left.hour, left.min, left.s), COUNTDOWN_FONT);
  XUI::RichTextSetCenter(rich);
}

void ServerReverlryDiscount::OnClickBuyBtn() {
  if (Data() == nullptr) return;
  ServerRevelryActCtrl::CSReqServerRevelryOperator(Data()->GetServerRevelryActCfg().DiscountGiftType);
}

}  // namespace ostrel
