#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "client/game/equipment/view/AppraisalRenders.h"
#include "client/game/equipment/view/EquipmentPage.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/BaseGrid.h"
#include "client/gameui/widgets/ListView.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

class EquipmentView;
class XText;

// The appraisal page: a worn piece gets one appraisal attribute (its first wash line) for an appraisal item
// chosen in a popup, with the wash request; the new value is kept through a confirm dialog that shows its
// range. The window carries the page without a layout row, so only a test builds it; its release runs on
// every release of the window and finds nothing when the page was never built.
class AppraisalPage : public EquipmentPage {
 public:
  static constexpr int WORN_CELLS = 11;  // Worn positions 0..10.
  static constexpr double ATTR_FONT_SIZE = 18;
  static constexpr double LINK_FONT_SIZE = 20;
  static constexpr double AUTO_FONT_SIZE = 16;
  // Refresh keys besides the controller's "equipment_change".
  static constexpr std::string_view ONE_SUCCESS = "OneAppraisalSuccess";
  static constexpr std::string_view TWO_SUCCESS = "TwoAppraisalSuccess";
  static constexpr std::string_view ITEM_CONFIG_CHANGE = "item_config_change";
  static constexpr uint8_t KEEP_NEW = 2;

  explicit AppraisalPage(EquipmentView& view) : view_(view) {}
  ~AppraisalPage() override;

  void Build() override;                         // InitEquipAppraisalView
  void Flush(const FlushParams& keys) override;  // FlushAppraisal
  void Release() override;                       // ReleaseAppraisal

  // Controls.
  void SelectSlot(int slot);  // 0..10.
  void OpenPopup();
  void ClosePopup();
  void SelectPopupRow();  // Takes the row selected in the popup.
  void ToggleAutoBuy();
  void OnClickAppraisal() const;

  bool IsBuilt() const { return built_; }
  int GetSlot() const { return slot_; }
  int GetRow() const { return row_; }
  bool IsAutoBuy() const { return auto_buy_; }
  bool IsPopupShown() const;
  bool IsAutoBuyShown() const;
  std::string AttrLine() const;  // The plain text of the chosen piece's attribute line.
  GridOf<AppraisalListRender>* GetWornGrid() { return worn_grid_ ? &*worn_grid_ : nullptr; }
  BaseCell* GetChosenCell() { return chosen_cell_ ? &*chosen_cell_ : nullptr; }
  BaseCell* GetItemCell() { return item_cell_ ? &*item_cell_ : nullptr; }
  XText* GetSelectLink() const { return select_link_.get(); }  // Opens the popup.
  ListOf<AppraisalConsumeListRender>* GetPopupList() { return popup_list_ ? &*popup_list_ : nullptr; }
  ListOf<AppraisalRuleListRender>* GetRuleList() { return rules_ ? &*rules_ : nullptr; }

 private:
  void FlushGrid();
  void FlushChosen();
  void FlushAttrLine();
  void FlushPopupList();
  void ShowResultDialog();
  std::optional<ItemRecord> WornAt(int slot) const;

  EquipmentView& view_;
  bool built_ = false;
  int slot_ = 0;
  int row_ = 0;  // The chosen appraisal item's row, from 1; 0 for none.
  bool auto_buy_ = false;
  std::optional<GridOf<AppraisalListRender>> worn_grid_;
  std::optional<BaseCell> chosen_cell_;
  std::optional<BaseCell> item_cell_;
  std::shared_ptr<XText> select_link_;
  std::optional<ListOf<AppraisalConsumeListRender>> popup_list_;
  std::optional<ListOf<AppraisalRuleListRender>> rules_;
};

}  // namespace ostrel
