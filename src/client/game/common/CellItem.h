#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/gameui/AnyValue.h"

namespace ostrel {

// An item as a cell or a detail window shows it, whatever it comes from:
//
//   cell.SetData(CellItem{.item_id = 228, .num = 3, .is_bind = false});
struct CellItem {
  int item_id = 0;
  int64_t num = 0;
  bool is_bind = true;
  int type = 0;                  // With an item id of 0, the kind of reward whose virtual item is meant.
  std::optional<int> icon = {};  // Shown while the item's configuration is unknown.
  int office_level = 0;          // Every five levels move on to the next icon.
  int slot_strength = 0;         // The strengthening level of the slot in which it is worn.
  int durability = 0;
  std::string showInitialText = {};  // In place of the count.
  int effect = 0;                    // An interface effect that highlights it.
  std::string superscript = {};      // The name of a corner badge.
  AnyValue source = {};              // The fuller record behind it, such as an ItemRecord.
};

// The item of a CellItem, an ItemRecord, or a table's Json award row (in which `id`, `count` and `bind` may
// stand for `item_id`, `num` and `is_bind`), with a kind of reward turned into its virtual item. Nothing for
// any other record.
std::optional<CellItem> ToCellItem(const AnyValue& record);

}  // namespace ostrel
