#pragma once

#include <vector>

#include "client/gameui/UiNodes.h"
#include "client/gameui/widgets/BaseCell.h"
#include "client/gameui/widgets/ListView.h"
#include "engine/base/Json.h"

namespace ostrel {

// The reward cell of the event pages: an award entry with its quality effect and no selection frame.
class OperateActTwoCell : public BaseCell {
 public:
  OperateActTwoCell() { SetIsShowEffect(true); }

 protected:
  void CreateSelectEffect() override {}
};

// A horizontal row of OperateActTwoCell centred in a placeholder: made once, filled at each SetAwards.
class OperateActTwoCellRow {
 public:
  // Adds the row to `parent` at `place`; nothing when the place is empty.
  void Create(Node& parent, const UiConfig& place, double gap);
  void SetAwards(const std::vector<Json>& entries);
  bool IsMade() const { return list_.has_value(); }
  ListOf<OperateActTwoCell>* GetList() { return list_ ? &*list_ : nullptr; }

 private:
  std::optional<ListOf<OperateActTwoCell>> list_;
  double gap_ = 0;
  double centre_x_ = 0;
  double height_ = 0;
  double width_ = 0;
};

}  // namespace ostrel
