/*
 * Brings the different item records into the one form that cells show. Read copies the fields
 * according to the type the record really holds, and ToCellItem then fills in the item id of a
 * reward given only by its kind.
 */
#include "client/game/common/CellItem.h"

#include "client/ports/ItemPort.h"
#include "engine/base/Json.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {
namespace {

// Presence decides, not the value: a row with an `item_id` of 0 and an `id` of 228 gives 0.
Json Either(const Json& row, std::string_view key, std::string_view other_key) {
  return row[row.Has(key) ? key : other_key];
}

std::optional<CellItem> Read(const AnyValue& record) {
  if (const auto* item = record.As<CellItem>()) return *item;
  if (const auto* held = record.As<ItemRecord>()) {
    return CellItem{.item_id = held->item_id,
                    .num = held->num,
                    .is_bind = held->is_bind != 0,
                    .office_level = held->office_level,
                    .durability = held->durability,
                    .source = record};
  }
  const auto* json = record.As<Json>();
  if (json == nullptr || !json->IsObject()) return std::nullopt;
  const Json& row = *json;
  return CellItem{.item_id = Either(row, "item_id", "id").AsInt(),
                  .num = Either(row, "num", "count").AsInt64(),
                  .is_bind = TableFlag(Either(row, "is_bind", "bind"), true),
                  .type = row["type"].AsInt(),
                  .icon = row["icon"].ToNumber() ? std::optional(row["icon"].AsInt()) : std::nullopt,
                  .office_level = row["office_level"].AsInt(),
                  .slot_strength = row["slot_strength"].AsInt(),
                  .durability = row["durability"].AsInt(),
                  .showInitialText = row["showInitialText"].AsString(),
                  .effect = row["effect"].AsInt(),
                  .superscript = row["superscript"].AsString(),
                  .source = record};
}

}  // namespace

std::optional<CellItem> ToCellItem(const AnyValue& record) {
  std::optional<CellItem> item = Read(record);
  // A real id takes precedence: id 228 with type 3 stays 228, and only id 0 with type 3 is looked
  // up. If there is no virtual item, the id stays 0.
  if (item && item->item_id == 0 && item->type > 0) {
    item->item_id = ItemPort::Get().GetVirtualItemId(item->type).value_or(0);
  }
  return item;
}

}  // namespace ostrel
