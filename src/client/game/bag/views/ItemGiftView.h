#pragma once

#include <optional>
#include <vector>

#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "engine/base/Json.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// One reward of a gift: its item cell, which takes no touches, and its name in the item's colour.
class ItemGiftRander : public RenderOf<Json> {
 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::shared_ptr<GridCell> cell_;
};

// Lets the player pick one reward of a gift item: the rewards of the gift's rows for the role's profession
// and sex, at most eight, and sends the chosen row's choice number.
class ItemGiftView : public XuiBaseView {
 public:
  static constexpr int GRID_CELLS = 8;

  ItemGiftView();

  // The gift to choose from; the window redraws if it is open.
  void SetData(int item_id);
  // Whether the item set last is a gift of choice.
  bool HasRows() const { return !rows_.empty(); }
  // The rows of the server table item/ItemGiftConfig for the gift that the main role gets, in table order.
  static std::vector<Json> GiftRows(int item_id);
  const GridOf<ItemGiftRander>* GetGrid() const { return grid_ ? &*grid_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void Fill();
  void OnClickSure();

  int item_id_ = 0;
  std::vector<Json> rows_;
  std::optional<GridOf<ItemGiftRander>> grid_;
  Subscription config_listener_;
};

}  // namespace ostrel
