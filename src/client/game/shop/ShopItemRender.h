#pragma once

#include <optional>

#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/ports/ShopPort.h"

namespace ostrel {

// One cell of the mall's grid: the row's goods with their count per purchase, the name in the item's colour,
// the price, the limit badge and, for a limited row, the purchases left.
class ShopItemRender : public RenderOf<ShopItemRow> {
 public:
  BaseCell* GetItemCell() { return cell_ ? &*cell_ : nullptr; }

 protected:
  void CreateChild() override;
  void CreateSelectEffect() override;
  void OnFlush() override;

 private:
  std::optional<BaseCell> cell_;
};

}  // namespace ostrel
