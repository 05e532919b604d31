#pragma once

#include <functional>
#include <memory>

#include "client/game/explore/ExploreData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// Calls `draw` now if the item's configuration is known, else once it arrives.
class ConfigWait {
 public:
  void Run(int item_id, std::function<void(const ItemConfigRecord&)> draw);
  void Reset() { listener_.Reset(); }

 private:
  Subscription listener_;
};

// A row of the player's own recent prizes: the item's name in its colour.
class MyselfRecordRender final : public RenderOf<uint16_t> {
 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  ConfigWait wait_;
};

// A row of the server's recent prizes: who won which item.
class WorldRecordRender final : public RenderOf<WorldDrawEntry> {
 protected:
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  ConfigWait wait_;
};

// A warehouse cell: an item cell without a selection mark.
class ExploreBagCellRender final : public GridCell {
 protected:
  void CreateSelectEffect() override {}
};

// A points-shop cell: its goods, the price in points, the item it also takes, and a quantity for goods
// without one.
class ExploreViewShopCell final : public RenderOf<ExploreData::Goods> {
 public:
  int GetQuantity() const { return quantity_; }

 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}

 private:
  void Draw(const ExploreData::Goods& goods, const ItemConfigRecord& config);
  void Buy();
  void ShowQuantity();

  std::shared_ptr<GridCell> cell_;
  int quantity_ = 1;
  ConfigWait wait_;
  ConfigWait need_wait_;
  Subscription bag_listener_;
};

}  // namespace ostrel
