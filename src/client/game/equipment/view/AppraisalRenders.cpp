/*
 * Draws the reminder mark on the appraisal page's worn cells and fills its popup items and rule
 * lines, which go blank when a row has no data.
 */
#include "client/game/equipment/view/AppraisalRenders.h"

#include "client/game/bag/ItemData.h"
#include "client/game/common/CellItem.h"
#include "client/game/common/Colors.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/ResPath.h"
#include "client/gameui/richtext/RichTextUtil.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/widgets/XLayout.h"
#include "engine/widgets/XRichText.h"
#include "engine/widgets/XText.h"

namespace ostrel {
namespace {

constexpr double REMIND_INSET = 10;

}  // namespace

void AppraisalListRender::SetRemind(bool on) {
  remind_ = on;
  // The mark sits 10 in from SIZE on both axes, near the corner opposite the cell's origin.
  SetSpecilImgVisible(on, ResPath::GetCommon("remind_new"), SIZE - REMIND_INSET, SIZE - REMIND_INSET);
}

void AppraisalConsumeListRender::CreateChild() {
  BaseRender::CreateChild();
  const UiConfig where = ui.Ph("ph_consume_cell");
  cell_.emplace();
  cell_->SetIsShowTips(false);
  cell_->SetPosition(where->x, where->y);
  GetView()->addChild(cell_->GetView());
}

void AppraisalConsumeListRender::OnFlush() {
  const ItemEntry* entry = Data();
  XText& name = ui.Text("lbl_consume_name");
  // The popup keeps a place for table rows that offer no item, so an empty row must wipe what it
  // showed before.
  if (entry == nullptr) {
    cell_->ClearData();
    name.setString({});
    return;
  }
  cell_->SetData(CellItem{.item_id = entry->id, .num = entry->count, .is_bind = false});
  const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(entry->id);
  name.setString(config != nullptr ? config->name : std::string());
  std::string color;
  // The name and the colour come from different lookups; with no store, no config or no colour the
  // name is white.
  if (ItemData::Instance != nullptr) {
    if (const ItemConfig* full = ItemData::Instance->GetItemConfig(entry->id)) color = full->color;
  }
  name.setColor(color.empty() ? COLOR3B::WHITE : Str2C3b(color));
}

void AppraisalRuleListRender::OnFlush() {
  const std::string* line = Data();
  RichTextUtil::ParseRichText(ui.Rich("rich_rule"), line != nullptr ? *line : std::string(), FONT_SIZE);
}

}  // namespace ostrel
