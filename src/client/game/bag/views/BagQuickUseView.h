#pragma once

#include <memory>
#include <optional>

#include "client/game/bag/QuickUseItems.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// One bag record marked for quick use: its cell, its name in the colour of its quality and a button that
// uses one piece.
class QuickUseRender : public RenderOf<ItemRecord> {
 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}  // Rows show no selection mark.

 private:
  std::shared_ptr<GridCell> cell_;
};

// The quick-use popup: the bag's records marked for quick use, each with its use button, and a button that
// uses them all and closes the popup. While open it follows the bag, and closes itself once the bag holds
// no such record.
class BagQuickUseView : public XuiBaseView {
 public:
  static constexpr double ITEMS_INTERVAL = 5;

  explicit BagQuickUseView(QuickUseItems marked = QuickUseItems::Load());

  const ListOf<QuickUseRender>* GetList() const { return list_ ? &*list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  // Shows the marked records, or closes the popup when there are none.
  void Fill();
  void UseAll();

  QuickUseItems marked_;
  std::optional<ListOf<QuickUseRender>> list_;
  std::vector<Subscription> subscriptions_;  // The bag and the items' configurations, while open.
};

}  // namespace ostrel
