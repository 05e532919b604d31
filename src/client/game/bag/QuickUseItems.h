#pragma once

#include <map>
#include <set>
#include <vector>

#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

class Json;

// The items marked for quick use (`choose_use` 1). The item configuration the server sends carries no such
// mark, so the client keeps its own rows in the item table config/auto_new/item/choose_use_auto.
class QuickUseItems {
 public:
  QuickUseItems() = default;
  explicit QuickUseItems(std::set<int> item_ids) : item_ids_(std::move(item_ids)) {}
  // Rows without a whole-number id, or not marked 1, are left out.
  static QuickUseItems FromJson(const Json& table);
  static QuickUseItems Load();

  bool IsChooseUse(int item_id) const { return item_ids_.contains(item_id); }
  // The marked records of a bag, in grid order.
  std::vector<ItemRecord> Select(const std::map<int, ItemRecord>& bag) const;

 private:
  std::set<int> item_ids_;
};

}  // namespace ostrel
