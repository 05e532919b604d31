/*
 * Draws the rows of the two prize lists and the cells of the points shop. An item's name and
 * colour come from its configuration, which may not have arrived yet, so each drawing goes through
 * a ConfigWait that runs it at once or on arrival. A shop cell also keeps the chosen quantity and
 * turns a click on its button into a purchase request.
 */
#include "client/game/explore/ExploreRenders.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/Colors.h"
#include "client/game/common/CommonFunc.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/explore/ExploreCtrl.h"
#include "client/game/other/OtherCtrl.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr double RECORD_FONT_SIZE = 16;
constexpr std::string_view WINNER_COLOR = "FFDF3C";

// A colour text of up to six characters is RRGGBB; a longer one AARRGGBB, whose alpha is ignored.
std::string Rgb(const std::string& color) {
  return color.size() > 6 ? color.substr(color.size() - 6) : color;
}

std::string ColorOf(const ItemConfigRecord& config) {
  return Rgb(ItemConfig::FromRecord(config).color);
}

}  // namespace

// A cell is reused for other data, so each call ends or replaces the wait of the one before;
// otherwise a late configuration would draw the former item over the new one.
void ConfigWait::Run(int item_id, std::function<void(const ItemConfigRecord&)> draw) {
  if (const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(item_id)) {
    listener_.Reset();
    return draw(*config);
  }
  listener_ = ItemPort::Get().NotifyItemConfigCallBack([this, item_id, draw](const auto& arrived) {
    // Arrivals come in batches and for other items too. Those without this item leave the wait
    // standing.
    if (std::ranges::none_of(arrived, [item_id](const auto& c) { return c.item_id == item_id; })) return;
    if (const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(item_id)) {
      listener_.Reset();  // Ends this callback's own binding: `draw` is a copy held on the stack below.
      const auto keep = draw;
      keep(*config);
    }
  });
}

void MyselfRecordRender::OnFlush() {
  const uint16_t* item_id = Data();
  // An emptied row must drop its wait, or the configuration would still write a name into it on
  // arrival.
  if (item_id == nullptr) return wait_.Reset();
  wait_.Run(*item_id, [this](const ItemConfigRecord& config) {
    XText& name = ui.Text("txt_item_name");
    name.setString(config.name);
    name.setColor(Str2C3b(ColorOf(config)));
  });
}

void WorldRecordRender::OnFlush() {
  const WorldDrawEntry* entry = Data();
  if (entry == nullptr) return wait_.Reset();
  // Escaped because the name is put into rich text, where its characters could be read as markup.
  // The copy goes into the callback, which may run after the entry has been replaced.
  const std::string winner = RichTextUtil::Escape(entry->roleName);
  wait_.Run(entry->item_id, [this, winner](const ItemConfigRecord& config) {
    RichTextUtil::ParseRichText(ui.Rich("rich_record"),
                                Language::Format("XunBao", "Txt", WINNER_COLOR, winner, ColorOf(config),
                                                 RichTextUtil::Escape(config.name)),
                                RECORD_FONT_SIZE);
  });
}

void ExploreViewShopCell::CreateChild() {
  RenderOf::CreateChild();
  const UiConfig place = ui.FindPh("ph_item_cell");
  cell_ = std::make_shared<GridCell>();
  cell_->SetIsShowTips(false);
  if (place) cell_->SetPosition(place->x, place->y);
  GetView()->addChild(cell_->GetView());
  cell_->AddClickEventListener([this](BaseRender&) {
    // The goods are read at the click, not when the handler is set, so the tip matches whatever
    // the cell shows by then.
    if (const ExploreData::Goods* goods = Data()) {
      ItemPort::Get().OpenItem(CellItem{.item_id = goods->row.id, .num = 1, .is_bind = goods->row.bind},
                               ItemTipFrom::FROM_NORMAL, {});
    }
  });
  ui.OnClick("btn_exchange", [this] { Buy(); });
  ui.OnClick("btn_jian", [this] {
    quantity_ = std::max(1, quantity_ - 1);
    ShowQuantity();
  });
  // The request holds at most this many.
  ui.OnClick("btn_add", [this] {
    quantity_ = std::min(ExploreCtrl::MAX_SHOP_COUNT, quantity_ + 1);
    ShowQuantity();
  });
  if (ItemData::Instance != nullptr) {
    bag_listener_ = ItemData::Instance->NotifyDataChangeCallBack([this](const ItemChange& change) {
      const ExploreData::Goods* goods = Data();
      // The comparison uses the sold item's id, so other bag changes cause no redraw. The flush
      // also puts the quantity back to 1.
      if (goods != nullptr && change.item_id == goods->row.id) Flush();
    });
  }
}

void ExploreViewShopCell::ShowQuantity() {
  ui.Text("txt_num").setString(std::to_string(quantity_));
}

void ExploreViewShopCell::OnFlush() {
  // The cell may now show different goods, so a quantity chosen for the former ones must not carry
  // over.
  quantity_ = 1;
  const ExploreData::Goods* goods = Data();
  SetVisible(goods != nullptr);
  if (goods == nullptr) return wait_.Reset();
  // A copy, because the drawing may run after the cell's data has changed.
  const ExploreData::Goods shown = *goods;
  wait_.Run(shown.row.id, [this, shown](const ItemConfigRecord& config) { Draw(shown, config); });
}

void ExploreViewShopCell::Draw(const ExploreData::Goods& goods, const ItemConfigRecord& config) {
  cell_->SetData(CellItem{.item_id = goods.row.id, .num = 1, .is_bind = goods.row.bind});
  ui.Text("txt_name").setString(config.name);
  XText& price = ui.Text("txt_price");
  price.setString(std::to_string(goods.row.point) + Language::Text("Explore", "Point"));
  // At a price of 100, a role with 99 points gets COLOR_FF3934 and one with 100 gets COLOR_1CF21C.
  // A price of 0 is never short.
  const bool short_of_points =
      goods.row.point > 0 && RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_AUTH_SCORE) < goods.row.point;
  price.setColor(short_of_points ? COLOR3B::COLOR_FF3934 : COLOR3B::COLOR_1CF21C);
  XText& need = ui.Text("txt_need");
  // Goods that take no item show the quantity controls and are finished here. The others hide
  // them, as Buy sends a count of 1 for those.
  if (!goods.row.needItem) {
    need.setString("");
    ui.Layout("layout_num").setVisible(true);
    ShowQuantity();
    return;
  }
  ui.Layout("layout_num").setVisible(false);
  const DmkjCfg::NeedItem item = *goods.row.needItem;
  // Has its own wait because the goods' and the needed item's configurations can both be
  // outstanding, and one shared wait would drop the first.
  need_wait_.Run(item.id, [this, item](const ItemConfigRecord& need_config) {
    XText& text = ui.Text("txt_need");
    text.setString(need_config.name + "x" + std::to_string(item.count));
    const int64_t held = ItemData::Instance != nullptr ? ItemData::Instance->GetItemNumInBagById(item.id) : 0;
    text.setColor(held < item.count ? COLOR3B::COLOR_FF3934 : COLOR3B::COLOR_1CF21C);
  });
}

void ExploreViewShopCell::Buy() {
  const ExploreData::Goods* goods = Data();
  if (goods == nullptr) return;
  const int index = goods->index;
  const int count = goods->row.needItem ? 1 : quantity_;
  // Index and count are captured by value: the purchase may be handed to another window, and by
  // the time it runs this cell may show other goods or a reset quantity.
  const auto purchase = [index, count] { ExploreCtrl::ShopBuy(index, count); };
  // If the item to be given up has wash attributes, the purchase is passed to OpenSwithAttrView
  // instead of being sent at once. Without ItemData this cannot be checked and the request goes
  // straight out.
  if (goods->row.needItem && ItemData::Instance != nullptr &&
      ItemData::Instance->GetIsHaveWashAttrByItemId(goods->row.needItem->id)) {
    OtherCtrl::OpenSwithAttrView(purchase);
  } else {
    purchase();
  }
  // The quantity returns to 1 as soon as the purchase is handed on, without waiting for the
  // server's answer.
  quantity_ = 1;
  ShowQuantity();
}

}  // namespace ostrel
