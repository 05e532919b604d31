/*
 * Draws the rows of the consignment lists and the entries of the filter popup. A listing row fills
 * its cell at once but draws name, level and price only when the item's configuration is at hand;
 * until then it listens for that configuration and flushes itself again. MakeConsignTexts turns
 * configuration, row and server time into display texts, and DrawRow lets the market row and the
 * own row place them in their own way. Clicks go out through ItemPort to the detail window, or
 * through ConsignCtrl to withdraw a listing.
 */
#include "client/game/consign/ConsignRenders.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/ItemTipParam.h"
#include "client/game/common/ResPath.h"
#include "client/game/consign/ConsignCtrl.h"
#include "client/game/tips/EquipTip.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RolePort.h"
#include "client/utils/TimeUtil.h"
#include "engine/base/Log.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"
#include "protocolcommon/ObjAttr.h"

namespace ostrel {
namespace {

constexpr double NAME_FONT_SIZE = 18;
constexpr Color3B COUNTDOWN_GREY{204, 204, 204};
constexpr int SELECT_FRAME_ZORDER = 999;  // Above the row's texts and its cell, as every row's frame.

// Gives the value of the first condition of this kind, or 0 when the item has none, so a missing
// level or circle reads as no requirement.
int ConditionValue(const ItemConfigRecord& config, UseCondition kind) {
  for (const ItemCondition& cond : config.conds) {
    if (cond.cond == kind) return cond.value;
  }
  return 0;
}

}  // namespace

// Besides the listing rows, the sell slot of ConsignView uses this with a blank row, for the level
// texts alone.
ConsignTexts MakeConsignTexts(const ItemConfigRecord& config, const ConsignRow& row, double now) {
  ConsignTexts texts;
  const int level = ConditionValue(config, UseCondition::ucLevel);
  const int circle = ConditionValue(config, UseCondition::ucMinCircle);
  // The circle appears only when one is required: circle 0 and level 70 give plain "70", while
  // circle 2 and level 70 go through the ItemLevelZhuan format, circle first.
  texts.level =
      circle > 0 ? Language::Format("Consign", "ItemLevelZhuan", circle, level) : std::to_string(level);
  // Falling short of either requirement is enough to set the flag, whichever text is shown.
  texts.level_short = RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL) < level ||
                      RolePort::Get().GetAttr(OBJ_ATTR::ACTOR_CIRCLE) < circle;
  // Both times are Unix seconds. An end of 1000 at a `now` of 400 leaves 600 seconds to split into
  // days, hours and minutes; at a `now` of 1000 nothing is left and the row counts as ended.
  const double left = static_cast<double>(row.remain_time) - now;
  texts.ended = left <= 0;
  if (texts.ended) {
    texts.remain = Language::Text("Consign", "TimeOut");
  } else {
    const TimeUtil::Duration split = TimeUtil::Format2TableDHM(left);
    texts.remain =
        Language::Format("Consign", "TimeTips", static_cast<int>(split.day), split.hour, split.min);
  }
  return texts;
}

void ConsignRowRender::CreateChild() {
  RenderOf::CreateChild();
  const UiConfig place = ui.FindPh("ph_item_cell");
  cell_ = std::make_shared<GridCell>();
  cell_->SetIsShowTips(false);  // The row opens the detail window with its own origin.
  if (place) cell_->SetPosition(place->x, place->y);
  GetView()->addChild(cell_->GetView());
  // The row is looked up at click time, not captured, because the render can be given other data
  // after this. Without data the click does nothing.
  cell_->AddClickEventListener([this](BaseRender&) {
    if (const ConsignRow* row = Data()) OnClickCell(*row);
  });
}

void ConsignRowRender::OnFlush() {
  const ConsignRow* row = Data();
  if (row == nullptr) {
    // Dropping the wait keeps a late configuration from flushing a row that no longer shows an
    // item.
    config_listener_.Reset();
    cell_->ClearData();
    return;
  }
  cell_->SetData(row->item_data);
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(row->item_data.item_id);
  if (config == nullptr) {
    // The id is captured by value, so the callback compares arrivals with the item it was
    // registered for and does not touch `row` later. Assigning the new subscription replaces the
    // wait for an earlier item.
    const int item_id = row->item_data.item_id;
    config_listener_ = ItemPort::Get().NotifyItemConfigCallBack([this, item_id](const auto& arrived) {
      if (std::ranges::any_of(arrived, [item_id](const auto& c) { return c.item_id == item_id; })) Flush();
    });
    return;
  }
  // The configuration is here, so further arrivals need not redraw this row.
  config_listener_.Reset();
  // The name is escaped before parsing, so characters in it that mean something to the rich text
  // parser are shown as they are.
  RichTextUtil::ParseRichText(
      ui.Rich("rich_txt_item_name"),
      RichTextUtil::Escape(EquipTip::GetEquipName(*config, row->item_data, ItemTipFrom::FROM_NORMAL)),
      NAME_FONT_SIZE, Str2C3b(ItemConfig::FromRecord(*config).color));
  const double now = ConsignData::Instance != nullptr ? ConsignData::Instance->Now() : 0;
  const ConsignTexts texts = MakeConsignTexts(*config, *row, now);
  XText& level = ui.Text("txt_item_level");
  level.setString(texts.level);
  level.setColor(texts.level_short ? COLOR3B::RED : COLOR3B::WHITE);
  ui.Text("txt_price").setString(std::to_string(row->item_price));
  DrawRow(*row, *config, texts);
}

void BuyItemRender::DrawRow(const ConsignRow& row, const ItemConfigRecord&, const ConsignTexts& texts) {
  ui.Text("txt_consignment").setString(row.seller_name);
  ui.Text("txt_remain_time").setString(texts.remain);
}

// Overrides the selection frame for market rows only; own rows and filter entries leave theirs
// empty. If the image cannot be made, the error is logged and the row stays unframed.
void BuyItemRender::CreateSelectEffect() {
  // The common frame lies over the row's background, stretched to its box (the row's own box without one).
  const XImage* background = ui.Find<XImage>("img9_buy_render_bg");
  const Rect box =
      background != nullptr ? background->getBoundingBox() : Rect{{}, GetView()->getContentSize()};
  select_effect_ = XUI::CreateImageViewScale9(box.center().x, box.center().y, box.width, box.height,
                                              ResPath::GetCommon("img9_120"));
  if (!select_effect_) return ErrorLog("BuyItemRender: cannot make the selection frame");
  GetView()->addChild(select_effect_, SELECT_FRAME_ZORDER);
}

// Handle, seller and price travel with the item because the item record is passed apart from the
// listing, and the detail window needs them to tell which listing is meant.
void BuyItemRender::OnClickCell(const ConsignRow& row) {
  ItemPort::Get().OpenItem(
      *ToCellItem(row.item_data), ItemTipFrom::FROM_CONSIGN_ON_BUY,
      ItemTipParam{
          .item_handle = row.item_handle, .seller_name = row.seller_name, .item_price = row.item_price});
}

void ConsignItemRender::CreateChild() {
  ConsignRowRender::CreateChild();
  ui.OnClick("btn_remove", [this] {
    const ConsignRow* row = Data();
    if (row == nullptr || ConsignData::Instance == nullptr) return;
    // Tells the server whether the listing had already ended. The comparison includes equality, as
    // in MakeConsignTexts: an end of 1000 at time 1000 sends 1, at time 999 it sends 0.
    const bool ended = static_cast<double>(row->remain_time) <= ConsignData::Instance->Now();
    ConsignCtrl::SendCancelConsignItemReq(row->item_data.series, row->item_handle, ended ? 1 : 0);
  });
}

void ConsignItemRender::DrawRow(const ConsignRow&, const ItemConfigRecord&, const ConsignTexts& texts) {
  XText& remain = ui.Text("txt_remain_time");
  remain.setString(texts.remain);
  // The colour is set on both branches, since the same text may have shown an ended listing
  // before.
  remain.setColor(texts.ended ? COLOR3B::RED : COUNTDOWN_GREY);
}

// An own listing opens as an ordinary item, without the handle and price that the market row
// passes along.
void ConsignItemRender::OnClickCell(const ConsignRow& row) {
  ItemPort::Get().OpenItem(*ToCellItem(row.item_data), ItemTipFrom::FROM_NORMAL, {});
}

void ChoiceRender::OnFlush() {
  const ConsignChoice* choice = Data();
  // An entry without data is blanked so that no earlier name stays visible.
  ui.Text("lbl_choice_name").setString(choice != nullptr ? choice->name : "");
}

}  // namespace ostrel
