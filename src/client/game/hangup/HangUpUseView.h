#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// One row of the boost-item panel: use an item the bag holds, or buy boost item 1242 through the mall.
struct HangUpUseRow {
  int item_id = 0;
  bool is_buy = false;
  int64_t held = 0;

  bool operator==(const HangUpUseRow&) const = default;
};

class HangUpUseRender : public RenderOf<HangUpUseRow> {
 public:
  // Buys through the mall, or uses the first such item of the bag (nothing when none is left).
  void OnClickButton();

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  std::optional<BaseCell> cell_;
};

// The boost-item panel (`HangUpUse`): a row for each of the two hang-up boost items, rebuilt whenever the bag
// or the known item configurations change.
class HangUpUseView : public XuiBaseView {
 public:
  static constexpr int SPEED_ITEM = 1242;   // The one the panel sells.
  static constexpr int STRONG_ITEM = 1243;  // Used when held, never sold here.
  static constexpr int SPEED_ITEM_PRICE = 300;

  HangUpUseView();
  ~HangUpUseView() override;

  // A use row for each item held whose configuration is known (1243 first), else for 1242 a buy row.
  static std::vector<HangUpUseRow> Rows();
  const ListOf<HangUpUseRender>* GetList() const { return list_ ? &*list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void RebuildRows();

  std::optional<ListOf<HangUpUseRender>> list_;
  Subscription bag_listener_;
  Subscription config_listener_;
};

}  // namespace ostrel
