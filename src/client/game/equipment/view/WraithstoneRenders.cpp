/*
 * Draws the three kinds of cell used by the wraith-stone page: a location, an attribute line and a
 * shop row. CreateChild builds the fixed widgets, and OnFlush fills them from the data the page
 * has set, returning early when there is none. The location cell works out its lock and red dot
 * itself at each flush, from the tower floor and the equipment data, so the page has to flush it
 * when either changes.
 */
#include "client/game/equipment/view/WraithstoneRenders.h"

#include "client/config/Language.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/equipment/EquipmentCtrl.h"
#include "client/game/wraithstone/WraithstoneData.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/TowerPort.h"
#include "engine/widgets/XButton.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double ATTR_FONT_SIZE = 14;
// Distance of the dot's centre from the far edges: 72 - 10 puts it at 62 on both axes.
constexpr double REMIND_INSET = 10;

}  // namespace

// A location.

WraithstoneRender::WraithstoneRender() {
  SetContentSize(SIZE, SIZE);
}

void WraithstoneRender::CreateChild() {
  BaseRender::CreateChild();
  const double middle = SIZE / 2;
  if (auto frame = XUI::CreateImageView(middle, middle, ResPath::GetCommon("cell_100"))) GetView()->addChild(frame);
  icon_ = XUI::CreateImageView(middle, middle, ResPath::GetCommon("0_equip_ta_0"));
  lock_ = XUI::CreateImageView(middle, middle, ResPath::GetEquipBg("equip_lock_1"));
  remind_ = XUI::CreateImageView(SIZE - REMIND_INSET, SIZE - REMIND_INSET, ResPath::GetCommon("remind_new"));
  // Added at order 2 to stand above the frame. An image that could not be created is skipped,
  // which is why later uses test the pointers.
  for (const auto& image : {icon_, lock_, remind_}) {
    if (image) GetView()->addChild(image, 2);
  }
}

bool WraithstoneRender::IsLocked() const {
  return lock_ && lock_->isVisible();
}

bool WraithstoneRender::HasRemind() const {
  return remind_ && remind_->isVisible();
}

void WraithstoneRender::OnFlush() {
  const int* index = Data();
  if (index == nullptr || icon_ == nullptr) return;
  // Location indexes count from 1 and picture names from 0, so index 4 loads 0_equip_ta_3.
  icon_->loadTexture(ResPath::GetCommon("0_equip_ta_" + std::to_string(*index - 1)));
  const WraithstoneData* inlays = WraithstoneData::Instance;
  // The same rule as the page applies to a press: without inlay data the location counts as open.
  const bool open = inlays == nullptr || inlays->IsLocationOpen(*index, TowerPort::Get().GetMaxTowerFloor());
  if (lock_) lock_->setVisible(!open);
  // The open test comes first, so a locked location shows no dot even if the bag has a stone for
  // it.
  const bool remind = open && EquipmentCtrl::Instance != nullptr &&
                      EquipmentCtrl::Instance->Data().GetWraithStoneRemindByEquipIndex(*index) > 0;
  if (remind_) remind_->setVisible(remind);
}

// An attribute.

void WraithstonePropertyItem::OnFlush() {
  const WraithstoneAttrRow* row = Data();
  if (row == nullptr) return;
  RichTextUtil::ParseRichText(ui.Rich("rich_attr_str"), row->name + ": ", ATTR_FONT_SIZE, COLOR3B::COLOR_FFE199);
  // The value gets its colour from a markup tag inside the text, whereas the name above gets it as
  // an argument.
  RichTextUtil::ParseRichText(ui.Rich("rich_attr_str_num"), "{wordcolor;fff7d8;" + row->value + "}",
                              ATTR_FONT_SIZE);
}

// A shop row.

void WraithstoneShopRender::CreateChild() {
  BaseRender::CreateChild();
  const UiConfig where = ui.Ph("ph_itemRender");
  cell_.emplace();
  cell_->SetPosition(where->x, where->y);
  GetView()->addChild(cell_->GetView());
  ui.Button("btn_buy").setTitleText(Language::Text("HangUp", "buy"));
  ui.OnClick("btn_buy", [this] { OnClickBuy(); });
}

void WraithstoneShopRender::OnFlush() {
  const WraithstoneShopRow* row = Data();
  if (row == nullptr) return;
  cell_->SetData(CellItem{.item_id = row->item_id, .num = 1});
  XText& name = ui.Text("lbl_name");
  name.setString(row->name);
  // An empty colour is handled here so that Str2C3b is given only a filled text.
  name.setColor(row->color.empty() ? COLOR3B::WHITE : Str2C3b(row->color));
  // Only the first price entry is shown; an item without a store row or without prices shows 0.
  const int cost = row->store && !row->store->price.empty() ? row->store->price.front().price : 0;
  ui.Text("lbl_cost").setString(std::to_string(cost));
}

// Buys one piece by the store row's id, not the item id. Without a store row the press does
// nothing.
void WraithstoneShopRender::OnClickBuy() const {
  const WraithstoneShopRow* row = Data();
  if (row == nullptr || !row->store) return;
  ShopPort::Get().BuyItemFromStore(row->store->id, 1);
}

}  // namespace ostrel
