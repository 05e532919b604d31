#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/game/bag/BagData.h"
#include "client/gameui/BaseRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

// One band of the recycling window: its name, how many bag pieces fall in it and the experience they give.
// A tap anywhere on the row recycles them.
class RecycleRender : public RenderOf<RecycleRow> {
 protected:
  void CreateChild() override;
  void OnFlush() override;
  void CreateSelectEffect() override {}  // Rows show no selection mark.
};

// What recycle-all sends: the shown bands' pieces in band order.
struct RecycleTotal {
  int count = 0;
  int64_t exp = 0;
  std::vector<Identity> series;

  static RecycleTotal Of(const std::vector<RecycleRow>& rows);
};

// Turns bag equipment that the role cannot use or that is no better than what it wears into experience, a
// band at a time or all at once. It stands at the bag's right; the server recycles and grants.
class RecycleView : public XuiBaseView {
 public:
  static constexpr std::string_view RECYCLE_LIST = "recycle_list";

  RecycleView();

  // A node of the layout, ready once the opening slide has ended.
  GuideTarget OnGetUiNode(std::string_view node_name) override;
  const ListOf<RecycleRender>* GetList() const { return list_ ? &*list_ : nullptr; }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void ShowRows();
  void OnClickRecycleAll();

  std::optional<ListOf<RecycleRender>> list_;
  RecycleTotal total_;
  bool is_move_back_ = false;  // The opening slide has ended.
  Subscription bag_observer_;
};

}  // namespace ostrel
