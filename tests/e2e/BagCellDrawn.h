#pragma once

// What the bag window draws of an item: its cell, and the count on it, with nothing over them.

#include <optional>
#include <string_view>

#include "client/game/bag/ItemData.h"
#include "client/game/bag/views/BagView.h"
#include "client/game/common/ViewName.h"
#include "client/manager/ViewManager.h"
#include "support/Drawn.h"

namespace ostrel::test {

// Whether the open bag window draws a cell of the item with its icon and `count` on it (no count for an empty
// one), nothing over them.
inline bool BagDrawsItem(int item_id, std::string_view count) {
  auto* bag = dynamic_cast<BagView*>(ViewManager::Instance->GetView(ViewName::Bag));
  if (bag == nullptr || !bag->IsOpen() || !bag->IsLoaded() || bag->GetGrid() == nullptr) return false;
  for (const auto& entry : bag->GetGrid()->GetAllCell()) {
    const BaseCell* cell = entry.second;
    const std::optional<CellItem> item = cell != nullptr ? cell->GetItem() : std::nullopt;
    if (!item || item->item_id != item_id || !CellShowsOnTop(*cell->GetView())) continue;
    if (count.empty()) return true;
    const Rect box = ScreenBox(*cell->GetView());
    if (drawn::FirstShowsOnTop(
            [count, &box](const RecordingCanvas::Record& record) {
              return record.kind == RecordingCanvas::Kind::TEXT && record.content == count &&
                     BoxLiesWithin(record.bounds, box);
            },
            [&box](const Rect& later, const Rect& shown) {
              return drawn::Overlap(later, shown) && !BoxLiesWithin(later, box);
            }))
      return true;
  }
  return false;
}

}  // namespace ostrel::test
