#pragma once

#include <optional>

#include "client/game/limittimeshop/LimitTimeShopData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// One of the flash sale's goods: the item with its badge and effect, the former and the sale price, the
// purchases left and a buy button, which sends the purchase as it is: the server decides.
class LimitTimeShopItemRender : public RenderOf<LimitShopGoods> {
 public:
  const BaseCell* GetCell() const { return cell_ ? &*cell_ : nullptr; }

 protected:
  void CreateChild() override;
  void CreateSelectEffect() override {}
  void OnFlush() override;

 private:
  void ShowName();

  std::optional<BaseCell> cell_;
  Subscription config_arrival_;
};

}  // namespace ostrel
