#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/common/CellItem.h"
#include "client/gameui/widgets/BaseCell.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class XLayout;
class XText;

// The rewards of a quest window in a row: each an item's picture in a cell with the item's name, "x" and the
// amount under it. Cells are made on demand and reused from page to page; a page hides them all first. A
// name whose item configuration has not arrived yet is written when it arrives.
class TaskRewardCells {
 public:
  struct Cell {
    std::unique_ptr<BaseCell> cell;
    std::shared_ptr<XText> count;
    int item_id = 0;  // Whose name the text carries; 0 for none.
    int64_t amount = 0;
  };
  struct Look {
    double x = 0;  // Of the first cell's centre.
    double y = 0;
    double step = 0;  // Between the cells' centres.
    double font_size = 0;
    std::string cell_bg = {};  // The cells' own background when empty.
  };

  explicit TaskRewardCells(Look look);
  ~TaskRewardCells();

  void HideAll();
  // Shows the cell at `index`, made in `parent` when it is the next one. Without an item the cell keeps the
  // picture and the name it had, without a count its amount.
  void Show(XLayout& parent, size_t index, const std::optional<CellItem>& item,
            const std::optional<int64_t>& count);
  void Release();

  const std::vector<Cell>& GetCells() const { return cells_; }

 private:
  void Label(Cell& shown);

  Look look_;
  std::vector<Cell> cells_;
  Subscription config_arrivals_;
};

}  // namespace ostrel
