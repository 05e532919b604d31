#pragma once

#include <optional>

#include "client/game/eventkit/AwardEntry.h"
#include "client/game/eventkit/EventPage.h"

namespace ostrel {

class XButton;

// One floor of the lottery tower: its background and its floor picture, which is also the button that
// shows the floor's prizes.
class PagodaCountRender {
 public:
  // Adds the floor to `parent` centred at `centre`.
  PagodaCountRender(Node& parent, Vec2 centre, int floor);

  int GetFloor() const { return floor_; }
  XButton* GetButton() const { return button_.get(); }
  static std::string FloorPicture(int floor);

 private:
  int floor_ = 0;
  std::shared_ptr<XButton> button_;
};

// The lottery tower: six floors with a marker on the current one, the prices of one draw and of the table's
// many draws, and the two draw buttons. The server draws; its award list opens the reward popup.
class CelebratePagodaPage : public EventPage {
 public:
  static constexpr int FLOORS = 6;
  static constexpr double PRICE_FONT = 14;

  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override;

  // Shows only the marker of `floor`; none for a floor outside 1 to 6.
  void UpdatePagodaCountSpecialEffects(const UiNodes& ui, std::optional<int> floor);
  const PagodaCountRender* GetFloor(int floor) const;

 private:
  std::vector<PagodaCountRender> floors_;
};

// The mystical group: the prizes of the monster-refresh sub-activity, which sends nothing.
class CelebrateMysticalPage : public EventPage {
 public:
  void Init(const UiNodes& ui) override { Make(ui); }
  void Flush(const UiNodes& ui) override;
  void Release() override { row_.reset(); }
  AwardRow* GetRow() { return row_ ? &*row_ : nullptr; }

 private:
  void Make(const UiNodes& ui);
  std::optional<AwardRow> row_;
};

}  // namespace ostrel
