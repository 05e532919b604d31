/*
 * Draws the rows of two lists: a ring step with cell, stars and name, and an attribute line.
 * CreateChild builds the cell that OnFlush fills, so it has to run before the first flush. The
 * name may come later: ShowName then subscribes to item configurations, and the listener calls it
 * again.
 */
#include "client/game/specialring/RingRenders.h"

#include <string>

#include "client/game/common/ResPath.h"
#include "client/ports/ItemPort.h"
#include "protocolcommon/records/ItemConfigRecord.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"

namespace ostrel {

void RingCellRender::CreateChild() {
  BaseRender::CreateChild();
  const UiConfig where = ui.Ph("ph_ring_cell");
  cell_.emplace();
  cell_->SetIsShowTips(false);
  cell_->SetPosition(where->x, where->y);
  GetView()->addChild(cell_->GetView());
}

void RingCellRender::OnFlush() {
  const RingListEntry* entry = Data();
  if (entry == nullptr) return;
  cell_->SetData(CellItem{.item_id = entry->row.ringId, .num = 1, .is_bind = true});
  // With 2003 as the shown index, row 1005 lights 5 stars, row 2003 lights 3 and row 3001 none.
  lit_stars_ = SpecialRingData::LitStars(entry->currIndex, entry->row.index);
  for (int star = 1; star <= STARS; ++star) {
    ui.Image("img_star" + std::to_string(star)).loadTexture(ResPath::GetCommon(star <= lit_stars_ ? "026" : "025"));
  }
  ShowName();
}

void RingCellRender::ShowName() {
  const RingListEntry* entry = Data();
  if (entry == nullptr) return;
  const int ring_id = entry->row.ringId;
  if (const ItemConfigRecord* config = ItemPort::Get().GetItemConfig(ring_id)) {
    config_listener_.Reset();
    ui.Text("lbl_ringName").setString(config->name);
    return;
  }
  // Blanked so that a row filled again does not keep the previous name.
  ui.Text("lbl_ringName").setString("");
  if (config_listener_.IsActive()) return;
  config_listener_ = ItemPort::Get().NotifyItemConfigCallBack([this, ring_id](const auto& arrived) {
    for (const ItemConfigRecord& config : arrived) {
      if (config.item_id == ring_id) return ShowName();
    }
  });
}

void RingAttrItem::OnFlush() {
  const AttrRow* row = Data();
  if (row == nullptr) return;
  // The whole line goes into the name label, so the value label stays blank.
  ui.Text("lbl_attr_name").setString(row->type_str + "：" + row->value_str);
  ui.Text("lbl_attr_value").setString("");
}

}  // namespace ostrel
