#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/gameui/BaseRender.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/ports/ShopPort.h"

namespace ostrel {

class XImage;

// A location cell of the wraith-stone page, by its location index (1..11): the location's picture, the lock
// while the tower has not opened it, and a red dot while the bag holds a better stone for it.
class WraithstoneRender : public RenderOf<int> {
 public:
  static constexpr double SIZE = 72;

  WraithstoneRender();

  bool IsLocked() const;
  bool HasRemind() const;

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::shared_ptr<XImage> icon_, lock_, remind_;
};

// One row of the attribute total: the name and the value.
struct WraithstoneAttrRow {
  std::string name;
  std::string value;
};

class WraithstonePropertyItem : public RenderOf<WraithstoneAttrRow> {
 public:
  WraithstonePropertyItem() { IsShowSelectEffect(false); }

 protected:
  void OnFlush() override;
};

// A row of the stone shop: the item, its name in its colour, its cost, and the button that buys one.
struct WraithstoneShopRow {
  int item_id = 0;
  std::string name;
  std::string color;                 // Six hexadecimal digits; white when empty.
  std::optional<ShopItemRow> store;  // None when no store class sells the item.
};

class WraithstoneShopRender : public RenderOf<WraithstoneShopRow> {
 public:
  WraithstoneShopRender() { IsShowSelectEffect(false); }

  void OnClickBuy() const;

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::optional<BaseCell> cell_;
};

}  // namespace ostrel
