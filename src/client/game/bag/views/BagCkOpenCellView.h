#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/popups/NumKeypad.h"

namespace ostrel {

// Buys storage cells up to a chosen one, priced in ingots by the server table item/UserDepotCfg. A refresh
// under CELL_ID_KEY names the last cell wanted open. The storage marks no cell closed, so in play nothing
// opens it yet.
class BagCkOpenCellView : public XuiBaseView {
 public:
  static constexpr std::string_view CELL_ID_KEY = "cell_id";
  static constexpr FlushField<int> CELL_ID{"cell_id"};

  BagCkOpenCellView();

  // The storage cells open now, from the role's record.
  static int OpenCells();
  // The price of opening the cells after `open` up to `target`: entry i - page_cells of `prices` (from 1) for
  // each cell i; a cell without an entry costs nothing.
  static int64_t Price(const std::vector<int64_t>& prices, int page_cells, int open, int target);

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void Show();
  void OpenKeypad();
  void OnClickOK();

  std::vector<int64_t> prices_;
  int target_ = 0;
  std::optional<OwnedView<NumKeypad>> keypad_;
};

}  // namespace ostrel
