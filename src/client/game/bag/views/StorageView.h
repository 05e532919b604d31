#pragma once

#include <optional>

#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/RadioButton.h"

namespace ostrel {

// The storage beside the bag: one grid page per storage page, the stored ingots, the sort button and the
// buttons of the stored-money window and of the lock. A tap on a stored item opens its detail window, whose
// take-out button moves it to the bag. A page whose VIP grade the role lacks is refused with a notice.
class StorageView : public XuiBaseView {
 public:
  StorageView();

  // Shows the stored ingots, if the layout exists.
  void UpdateMoneyTxt();
  const GridOf<GridCell>* GetGrid() const { return grid_ ? &*grid_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void CreateGrid();
  bool MayShowPage(int page) const;
  void RefusePage(int page);
  void OnSelectPage(int page);
  void OnClickCell(GridCell& cell);

  std::optional<GridOf<GridCell>> grid_;
  std::optional<RadioButton> pages_;
  bool has_asked_pages_ = false;  // The pages after the first are asked for at the first open.
};

}  // namespace ostrel
