#pragma once

#include <vector>

#include "client/game/bag/ItemData.h"
#include "support/DataFixture.h"
#include "support/FakeRole.h"

namespace ostrel::test {

// A bag record of one item kind, told apart by its series.
inline ItemRecord Item(uint64_t series, uint16_t item_id, int64_t num = 1, uint8_t is_bind = 0) {
  return ItemRecord{.series = {series}, .item_id = item_id, .num = num, .is_bind = is_bind};
}

inline ItemConfigRecord Config(uint16_t item_id, uint8_t type = 0) {
  return ItemConfigRecord{.item_id = item_id, .name = "item", .type = type};
}

// The packaged tables, a main role with open bag cells and what the item model asks of its owner.
class BagFixture : public DataFixture {
 protected:
  static constexpr int OPEN_CELLS = 10;

  BagFixture() { role_.attrs[OBJ_ATTR::ACTOR_BAG_GRID_COUNT] = OPEN_CELLS; }

  ItemData::Requests Requests() {
    return {.item_configs = [this](const std::vector<uint16_t>& ids) { config_requests_.push_back(ids); },
            .fly_icon = [this](int item_id) { flights_.push_back(item_id); },
            .bag_list = [this] { ++bag_list_requests_; }};
  }

  FakeRole role_;
  std::vector<std::vector<uint16_t>> config_requests_;
  std::vector<int> flights_;
  int bag_list_requests_ = 0;
};

}  // namespace ostrel::test
