#pragma once

#include <optional>

#include "client/game/eventkit/EventPage.h"
#include "client/game/operatetwo/OperateActTwoCell.h"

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

  // The prizes shown, in order.
  size_t CountShown() const { return shown_; }

 private:
  std::optional<OperateActTwoCellRow> top_;
  std::optional<OperateActTwoCellRow> bottom_;
  size_t shown_ = 0;
};

}  // namespace ostrel
