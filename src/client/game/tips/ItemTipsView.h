#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/game/common/ItemTipFrom.h"
#include "client/game/common/ItemTipParam.h"
#include "client/game/tips/TipHandle.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/popups/NumKeypad.h"
#include "client/gameui/widgets/BaseCell.h"
#include "protocolcommon/records/ItemRecord.h"

namespace ostrel {

struct ItemConfig;
struct RoleAttrChange;

// The detail window of an item that is no equipment: cell, name in its quality colour, type, level and
// profession requirements, description and obtain-way, and up to two buttons chosen by the origin. It carries
// out the stone, rune, wardrobe, experience-jade, gift and window-opening buttons itself and hands the rest
// to TipsCtrl::UseItem. The medal tip derives from it.
class ItemTipsView : public XuiBaseView {
 public:
  using enum ItemTipFrom;
  using enum TipHandle;

  static constexpr double HEIGHT = 270;  // The least height of the window.

  ItemTipsView();

  // Nothing without a record.
  virtual void SetData(const ItemRecord& record, ItemTipFrom from = FROM_NORMAL,
                       const ItemTipParam& param = {});

  std::optional<std::vector<TipHandle>> GetOperationLabelByType(ItemTipFrom from) const;
  void ShowOperationState();
  void OperationClickHandler(int button);  // 1 or 2.
  void OnOKCallBack(int64_t count);
  void UpdateViewPosition();
  void UpdateCenterText(const ItemConfig& config);

  const std::optional<ItemRecord>& GetRecord() const { return record_; }
  double GetWindowHeight() const { return window_height_; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override { Flush(index); }
  void OnFlush(const FlushParams& param_list, int index) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

  void RoleDataChangeCallback(const RoleAttrChange& change);
  void OnOpenPopNum();
  // Lays the window out around its texts; the obtain-way line takes its own height, or at least 23 points
  // when `keep_minimum` and the text is empty.
  void PlaceObtainWay(bool keep_minimum);

  std::optional<ItemRecord> record_;
  ItemTipFrom from_ = FROM_NORMAL;
  ItemTipParam param_;
  TipHandle pending_code_ = HANDLE_USE;
  std::optional<BaseCell> cell_;
  std::optional<OwnedView<NumKeypad>> keypad_;
  bool is_show_center_text_ = false;
  double window_height_ = HEIGHT;
  Subscription role_changes_;
};

}  // namespace ostrel
