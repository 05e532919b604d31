#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "client/game/equipment/view/EquipmentPage.h"
#include "client/game/equipment/view/WraithstoneRenders.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/GridScroll.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class EquipmentView;

// The wraith-stone page: the eleven locations (the decoration's cell is hidden), the six holes of the chosen
// one with their upgrade buttons, the stones of the bag, the attribute total and the stone shop panel. Every
// action is a request; the page only shows what the server answered. A build starts on the weapon with the
// shop hidden.
class WraithstonePage : public EquipmentPage {
 public:
  static constexpr int GRID_COLUMNS = 3;
  static constexpr double GRID_LINE_DISTANCE = 70;

  explicit WraithstonePage(EquipmentView& view) : view_(view) {}
  ~WraithstonePage() override;

  void Build() override;  // InitStoneWindow
  void Flush(const FlushParams& keys) override;  // FlushStone
  void Release() override;  // ReleaseCallBackStone
  void OnShowIndex(int index) override;
  bool NeedsFlushFor(const std::vector<ItemConfigRecord>&) const override { return built_; }

  // A location cell's press: a locked location only tells its floor.
  void OnClickLocation(int location_index);
  void OnClickUpgrade(int hole) const;
  void ShowShop(bool shown);

  int GetChosenLocation() const { return chosen_; }  // 1..11.
  WraithstoneRender* GetLocationCell(int location_index) const;
  BaseCell* GetHoleCell(int hole) const;  // 1..6.
  GridScrollOf<BaseCell>* GetMaterialGrid() { return materials_ ? &*materials_ : nullptr; }
  ListOf<WraithstonePropertyItem>* GetAttrList() { return attrs_ ? &*attrs_ : nullptr; }
  ListOf<WraithstoneShopRender>* GetShopList() { return shop_ ? &*shop_ : nullptr; }
  bool IsShopShown() const;

  // Whether an inlaid stone shows grey: nothing worn at the location, a configuration not known yet, or none
  // of the stone's conditions met by the worn piece.
  static bool isWraithstoneCellGray(int location, int stone_id);

 private:
  void UpdateLocationCells();
  void UpdateWraithstoneCell();
  void UpdatePropertyTotal();
  void addWraithstoneMaterials();
  void WraithstoneFlushView();

  EquipmentView& view_;
  bool built_ = false;
  int chosen_ = 1;
  std::vector<std::shared_ptr<WraithstoneRender>> locations_;
  std::array<std::optional<BaseCell>, 6> holes_;
  std::optional<GridScrollOf<BaseCell>> materials_;
  std::optional<ListOf<WraithstonePropertyItem>> attrs_;
  std::optional<ListOf<WraithstoneShopRender>> shop_;
  Subscription bag_notice_;
};

}  // namespace ostrel
