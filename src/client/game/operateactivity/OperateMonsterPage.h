#pragma once

#include "client/game/eventkit/AwardEntry.h"
#include "client/game/eventkit/EventPage.h"

namespace ostrel {

// The monster fight's page: only the fight's rewards, in a row centred under its place. The fight has no
// block, request or red dot, and the page shows no button.
class OperateMonsterPage : public EventPage {
 public:
  static constexpr double WIDTH_PER_AWARD = 76;
  static constexpr double ROW_HEIGHT = 85;
  static constexpr double ROW_DROP = 10;

  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override { row_.reset(); }

  AwardRow* GetRow() { return row_ ? &*row_ : nullptr; }

 private:
  void Make(const UiNodes& ui);

  std::optional<AwardRow> row_;
};

}  // namespace ostrel
