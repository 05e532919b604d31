#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/game/common/ItemTipFrom.h"
#include "client/game/common/ItemTipParam.h"
#include "client/game/tips/TipHandle.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

struct ItemConfig;
struct ItemConfigRecord;

// The detail window of one piece of equipment: its cell, name, requirements (unmet ones in red), attribute
// sections and up to two buttons chosen by the origin. A piece from the bag opens a copy of this window
// beside it with the piece worn in the same slot. The pressed button goes to TipsCtrl::UseItem.
class EquipTip : public XuiBaseView {
 public:
  using enum ItemTipFrom;
  using enum TipHandle;

  // The window left of the screen's centre while the copy of the worn piece shows right of it, side by side
  // with a gap between them, so that neither lies over the other's close button or text.
  static constexpr double COMPARE_OFFSET = 205;
  static constexpr double COMPARE_COPY_OFFSET = 205;
  static constexpr double AREA_WIDTH = 378;

  EquipTip();

  // Nothing without a record.
  void SetData(const ItemRecord& record, ItemTipFrom from = FROM_NORMAL, const ItemTipParam& param = {});
  // The item id alone, as a bare record.
  void SetData(int item_id, ItemTipFrom from = FROM_NORMAL, const ItemTipParam& param = {});

  // The display name of a piece.
  static std::string GetEquipName(const ItemConfigRecord& config, const ItemRecord& record, ItemTipFrom from);
  // The buttons of the origin; nothing while the configuration is unknown.
  std::optional<std::vector<TipHandle>> GetOperationLabelByType(ItemTipFrom from) const;

  void OperationClickHandler(int button);  // 1 or 2.
  const std::optional<ItemRecord>& GetRecord() const { return record_; }
  ItemTipFrom GetFrom() const { return from_; }
  // The copy showing the worn piece; null until one was needed.
  EquipTip* GetCompareTip() const { return compare_tip_.get(); }
  // The texts of the attribute area, from the top.
  std::vector<std::string> GetAttrTexts() const;

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int) override { Flush(); }
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  struct AttrRow {
    int sequence = 0;
    std::string text;  // Empty for a divider or the star row.
    bool is_divider = false;
    std::optional<std::pair<int, int>> stars;  // (grade, lit stars).
  };

  void ShowOperationState();
  void ShowTipContent();
  void ShowCompare(const ItemConfig& config);
  void ShowHeader(const ItemConfig& config);
  std::vector<AttrRow> ParseEquip(const ItemConfig& config) const;
  void DrawAttrRows(std::vector<AttrRow> rows);
  void DoLayout();
  int StrengthSlot(const ItemConfig& config) const;

  std::optional<ItemRecord> record_;
  ItemTipFrom from_ = FROM_NORMAL;
  ItemTipParam param_;
  bool is_compare_ = false;  // This window is the copy of another.
  std::vector<std::string> attr_texts_;
  double window_height_ = 0;
  std::optional<BaseCell> cell_;
  std::unique_ptr<EquipTip> compare_tip_;
  Subscription config_arrivals_;
};

}  // namespace ostrel
