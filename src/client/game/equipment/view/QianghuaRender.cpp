/*
 * Draws a strengthen slot from its record and tells which slot that is; without a record GetSlot
 * gives nothing and a flush changes nothing.
 */
#include "client/game/equipment/view/QianghuaRender.h"

#include <string>

#include "client/game/common/Colors.h"
#include "client/game/common/ResPath.h"
#include "client/game/equipment/EquipmentData.h"
#include "engine/widgets/XImage.h"
#include "engine/widgets/XText.h"

namespace ostrel {

std::optional<int> QianghuaRender::GetSlot() const {
  const StrengthenRecord* record = Data();
  return record != nullptr ? std::optional(static_cast<int>(record->slot)) : std::nullopt;
}

void QianghuaRender::OnFlush() {
  const StrengthenRecord* record = Data();
  if (record == nullptr) return;
  // A slot that maps to no position takes the picture numbered 0.
  const int position = EquipmentData::GetEquipIndex(record->slot).value_or(0);
  ui.Image("img_icon").loadTexture(ResPath::GetCommon("0_equip_ta_" + std::to_string(position)));
  XText& level = ui.Text("lbl_level");
  level.setFontSize(LEVEL_FONT_SIZE);
  level.setColor(COLOR3B::GREEN);
  // Level 0 writes an empty text, which also wipes the level of a record shown earlier.
  level.setString(record->strengthen_level > 0 ? "+" + std::to_string(record->strengthen_level) : "");
}

}  // namespace ostrel
