#pragma once

#include <optional>

#include "client/game/eventkit/EventPage.h"
#include "client/game/operatetwo/OperateActTwoCell.h"
#include "client/gameui/widgets/BaseGrid.h"

namespace ostrel {

// The monster hunt's rewards for the main role; nothing to send.
class OperateTwoMonsterPage : public EventPage {
 public:
  void Flush(const UiNodes& ui) override;
  void Release() override { row_.reset(); }

  OperateActTwoCellRow* GetRow() { return row_ ? &*row_ : nullptr; }

 private:
  std::optional<OperateActTwoCellRow> row_;
};

// The treasure hunt's prizes for the main role, at most eight in two rows of four, filled once while the
// page lives, and the button to the treasure hunt.
class OperateTwoTreasurePage : public EventPage {
 public:
  static constexpr size_t SHOWN = 8;
  static constexpr size_t COLUMNS = 4;

  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override;

  static constexpr int PAGE_ROWS = 4;  // A page has room for four rows; the prizes fill the first two.

  // The prizes shown, in order.
  size_t CountShown() const { return shown_; }
  GridOf<OperateActTwoCell>* GetGrid() { return grid_ ? &*grid_ : nullptr; }

 private:
  std::optional<GridOf<OperateActTwoCell>> grid_;
  size_t shown_ = 0;
};

}  // namespace ostrel
