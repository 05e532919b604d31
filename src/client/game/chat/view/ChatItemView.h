#pragma once

#include <optional>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/RadioButton.h"
#include "client/gameui/widgets/Tabbar.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class GridCell;

// The item picker: the bag (tab 1) or the worn equipment (tab 2) in a grid of 72 cells, four by three to a
// page. A click on an item opens its detail window, whose show button puts the item's link into the box being
// written. It follows the bag while it is open and closes on any click outside it.
class ChatItemView : public XuiBaseView {
 public:
  static constexpr int CELL_COUNT = 72;
  static constexpr int COLUMNS = 4;
  static constexpr int ROWS = 3;

  ChatItemView();
  ~ChatItemView() override;

  int GetSelectedIndex() const { return selcetec_index_; }
  const GridOf<GridCell>* GetGrid() const { return grid_ ? &*grid_ : nullptr; }
  // The six page buttons, one per page of the grid.
  RadioButton* GetPages() { return pages_ ? &*pages_ : nullptr; }
  void OnClickCell(GridCell& cell);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void ShowIndexCallBack(int index) override;
  void ReleaseCallBack() override;

 private:
  void ShowItems(int index);

  int selcetec_index_ = 1;
  std::optional<RadioButton> pages_;  // Before the grid, which follows it and so must go first.
  std::optional<GridOf<GridCell>> grid_;
  std::optional<Tabbar> tabs_;
  Subscription bag_change_;
  Subscription refresh_;
};

}  // namespace ostrel
