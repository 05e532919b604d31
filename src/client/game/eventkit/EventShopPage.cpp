/*
 * Shows an event's limited goods in a grid, with a buy button in each cell, a refresh behind a
 * confirmation and the time left to the next free refresh. What differs between events comes
 * through option callbacks; these may be unset, so they are tested before use. Init and Flush both
 * make the grid if needed and refill it, while Tick redraws just the time. A purchase runs from
 * the cell's button through the callback that Fill put on its offer.
 */
#include "client/game/eventkit/EventShopPage.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/eventkit/AwardEntry.h"
#include "client/game/shop/GoodsFace.h"
#include "client/game/time/TimeCtrl.h"
#include "client/gameui/Alert.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "client/utils/TimeUtil.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XScrollView.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr int COLUMNS = 2;
// An oldPrice of -1 shows the "NotSell" text in place of a number.
constexpr int NO_OLD_PRICE = -1;
constexpr double REFRESH_TIME_FONT = 18;
constexpr int GRID_ZORDER = 10;

// The clock that fresh_time is compared with; 0 while there is no TimeCtrl.
double ServerMiniNow() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerMiniTime() : 0;
}

}  // namespace

ShopGoodsRow ShopGoodsRow::FromJson(const Json& row) {
  ShopGoodsRow read{.index = row["index"].AsInt(),
                    .type = row["type"].AsInt(3),
                    .price = row["price"].AsInt(),
                    .oldPrice = row["oldPrice"].AsInt(),
                    .item = row["item"]};
  // Assigned only from a number, so a row without a limit keeps the field's own default. A missing
  // type, above, reads as 3.
  if (row["limitCount"].IsNumber()) read.limitCount = row["limitCount"].AsInt();
  return read;
}

EventShopPage::EventShopPage(Options options) : options_(std::move(options)) {}

EventShopPage::~EventShopPage() = default;

void EventShopPage::Init(const UiNodes& ui) {
  MakeGrid(ui);
  Fill();
  // The cost is drawn once at set-up; Flush does not read refresh_cost again.
  if (ui.Has(options_.cost_label)) {
    const int cost = options_.refresh_cost ? options_.refresh_cost() : 0;
    ui.Text(options_.cost_label).setString(Language::Format("OperateActivity", "refresh_cost", cost));
  }
  ui.OnClick(options_.refresh_button, [this] { ClickRefreshButton(); });
}

void EventShopPage::Flush(const UiNodes& ui) {
  MakeGrid(ui);
  Fill();
}

void EventShopPage::Tick(const UiNodes& ui) {
  const std::optional<double> fresh = options_.fresh_time ? options_.fresh_time() : std::nullopt;
  if (!fresh || !ui.Has(options_.refresh_time)) return;
  // Held at 0 once the refresh time has passed. A time of 5000 read at 4990 leaves 10 seconds, and
  // read at 5010 leaves 0.
  const double left = std::max(0.0, *fresh - ServerMiniNow());
  RichTextUtil::ParseRichText(
      ui.Rich(options_.refresh_time),
      Language::Format("MergeServer", "nextFreshTime", TimeUtil::FormatSecond2HMS(left)), REFRESH_TIME_FONT);
}

// Dropping the dialog here also means that the next press after a release makes a new one and asks
// refresh_tip for its text again.
void EventShopPage::Release() {
  grid_.reset();
  refresh_alert_.reset();
}

void EventShopPage::ClickRefreshButton() {
  if (!refresh_alert_) {
    // The text is read when the dialog is made and kept for later presses, while options_.refresh
    // is looked up at each confirmation.
    refresh_alert_ = NewView<Alert>(Alert::Options{.text = options_.refresh_tip ? options_.refresh_tip() : "",
                                                   .ok_func =
                                                       [this](bool, const AnyValue&) {
                                                         if (options_.refresh) options_.refresh();
                                                       },
                                                   .has_checkbox = true});
  }
  refresh_alert_->Open();
}

void EventShopPage::MakeGrid(const UiNodes& ui) {
  // Safe to repeat: an existing grid is kept, and a layout that lacks the parent or the place
  // leaves grid_ empty, in which case Fill returns at once.
  if (grid_ || !ui.Has(options_.parent)) return;
  const UiConfig place = ui.Ph(options_.list_place);
  if (!place) return;
  // The layouts give a place by its lower-left corner; a grid is made about its centre.
  ui.Layout(options_.parent)
      .addChild(grid_.emplace().Create(place->x + place->w / 2, place->y + place->h / 2, place->w, place->h,
                                       COLUMNS, options_.row_gap, {.ui_config = ui.Ph(options_.item_layout)}),
                GRID_ZORDER);
}

void EventShopPage::Fill() {
  if (!grid_) return;
  // No offers and an empty list end the same way: the grid is given an empty list and shows no
  // goods.
  std::optional<std::vector<ShopOffer>> offers = options_.offers ? options_.offers() : std::nullopt;
  std::vector<ShopOffer> shown;
  if (offers) {
    for (ShopOffer& offer : *offers) {
      // An offer without its table row is left out, since the render takes the item and the price
      // through that pointer.
      if (offer.item_data == nullptr) continue;
      // The render knows its offer but not the page, so the buy action travels with the offer.
      offer.buy = options_.buy;
      shown.push_back(std::move(offer));
    }
  }
  grid_->SetDataList(shown);
}

void EventShopGoodsRender::CreateChild() {
  BaseRender::CreateChild();
  // Without this placeholder cell_ stays empty and OnFlush draws nothing for the row.
  if (const UiConfig where = ui.Ph("ph_limit_shop_item")) {
    cell_.emplace().SetPosition(where->x, where->y);
    cell_->SetIsShowEffect(true);
    GetView()->addChild(cell_->GetView());
  }
  ui.OnClick(BUY_BUTTON, [this] {
    // The offer is read at the press, so a reused render buys the goods it shows now.
    if (const ShopOffer* offer = Data(); offer != nullptr && offer->buy) offer->buy(offer->shopIndex);
  });
  // An item's configuration can arrive after its row was drawn, so the name is drawn again at each
  // arrival. The subscription is kept in config_arrival_.
  config_arrival_ = ItemPort::Get().NotifyItemConfigCallBack([this](const auto&) { ShowName(); });
}

void EventShopGoodsRender::OnFlush() {
  const ShopOffer* offer = Data();
  if (offer == nullptr || offer->item_data == nullptr || !cell_) return;
  const ShopGoodsRow& row = *offer->item_data;
  // The table's item passes through ForCell so that its superscript is checked before the cell
  // uses it.
  cell_->SetData(AwardEntry::ForCell(row.item));
  ShowGoodsFace(ui, {.old_price = row.oldPrice == NO_OLD_PRICE ? Language::Text("OperateActivity", "NotSell")
                                                               : std::to_string(row.oldPrice),
                     .price = row.price,
                     .limit = row.limitCount,
                     .bought = offer->count,
                     .money_type = row.type});
  ShowName();
}

// Also called by the arrival notice, which may come before the render has data, hence its own
// checks in addition to those in OnFlush.
void EventShopGoodsRender::ShowName() {
  const ShopOffer* offer = Data();
  if (offer != nullptr && offer->item_data != nullptr)
    ShowGoodsName(ui, offer->item_data->item["id"].AsInt());
}

}  // namespace ostrel
