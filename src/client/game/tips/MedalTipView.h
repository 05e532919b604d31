#pragma once

#include <optional>

#include "client/game/tips/ItemTipsView.h"

namespace ostrel {

// One medal level as the achievement window describes it.
struct MedalRecord {
  int item_id = 0;  // The medal's icon id.
  int icon = 0;
  int level = 0;  // A row of `medal` in BadgeConfig.
  int star = 0;   // 0 to 5; 0 shows as 5.
  int index = 0;  // The row of `leveldetail` in BadgeConfig to describe.
};

// The attributes of one medal level, in the item detail window's frame, without buttons.
class MedalTipView : public ItemTipsView {
 public:
  MedalTipView() = default;

  using ItemTipsView::SetData;

  // Ignored without a record.
  void SetData(const MedalRecord& medal);

 protected:
  void OnFlush(const FlushParams& param_list, int index) override;

 private:
  std::optional<MedalRecord> medal_;
};

}  // namespace ostrel
