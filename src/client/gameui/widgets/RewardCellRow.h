#pragma once

#include <memory>
#include <vector>

#include "client/gameui/UiNodes.h"
#include "engine/base/Json.h"

namespace ostrel {

class BaseCell;
class Node;

// The reward cells of a claim row: a fixed number of item cells laid across from a placeholder of the row's
// layout, each `step` points right of the one before, drawn at `scale` with their quality effects. Each Show
// fills them with award entries in order and hides the cells past the entries' end.
class RewardCellRow {
 public:
  struct Options {
    int count = 0;
    double step = 0;
    float scale = 1;
  };

  RewardCellRow();
  ~RewardCellRow();
  RewardCellRow(RewardCellRow&&) noexcept;
  RewardCellRow& operator=(RewardCellRow&&) noexcept;

  // Adds the cells to `parent` at `place`; none when the row's layout has no such place.
  void Create(Node& parent, const UiConfig& place, const Options& options);
  void Show(const std::vector<Json>& entries);
  const BaseCell* GetCell(int index) const;
  int CellCount() const { return static_cast<int>(cells_.size()); }

 private:
  std::vector<std::unique_ptr<BaseCell>> cells_;
};

}  // namespace ostrel
