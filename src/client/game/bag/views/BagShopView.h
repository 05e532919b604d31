#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "client/game/bag/BagShopRows.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// One offer of the bag shop: the item, its price and a button that buys one piece at once.
class BagShopRender : public RenderOf<BagShopRow> {
 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}  // Rows show no selection mark.

 private:
  void ShowName(int item_id);

  std::shared_ptr<GridCell> cell_;
  Subscription config_listener_;  // Until the item's name is known.
};

// The short shop list at the bag's right. Its rows are taken when its layout is built.
class BagShopView : public XuiBaseView {
 public:
  static constexpr std::string_view FIRST_BUY_BUTTON = "BagShopList1";  // Asked for by the tutorial.

  BagShopView();

  GuideTarget OnGetUiNode(std::string_view node_name) override;
  const ListOf<BagShopRender>* GetList() const { return list_ ? &*list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  std::optional<ListOf<BagShopRender>> list_;
  bool is_flush_ = false;  // The list has drawn its rows.
};

}  // namespace ostrel
