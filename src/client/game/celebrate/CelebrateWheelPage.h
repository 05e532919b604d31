#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/game/eventkit/EventPage.h"
#include "client/gameui/widgets/BaseCell.h"

namespace ostrel {

class XButton;
class XImage;

// The prize wheel: eight prize cells clockwise from the pointer's rest, the ingots recharged per spin, the
// spins left, a ten-spins tick and the start button, which asks the server to spin (ten times with the tick
// on). When the server names the position, the pointer turns five whole turns and on to it over five
// seconds, and the start button stays off until the spin's award list has come.
class CelebrateWheelPage : public EventPage {
 public:
  static constexpr int POSITIONS = 8;
  static constexpr int TEN_SPINS = 10;
  static constexpr double SPIN_SECONDS = 5;
  static constexpr double WHOLE_TURNS_DEGREES = 1800;
  static constexpr double DEGREES_PER_POSITION = 45;
  static constexpr double EASE_RATE = 3;  // Cubic.

  void Init(const UiNodes& ui) override;
  void Flush(const UiNodes& ui) override;
  void Release() override;

  // Starts the turn to the data's last position; nothing while the page is not built.
  void ReqTurnTable();
  // Enables the start button and puts the pointer back at rest; nothing while the page is not built.
  void Setting();
  void OnClickCanDrawTenTimes();
  void TurnTableOnceOrTenTimes();

  bool IsTenTimes() const { return isOne_; }
  // The angle the pointer is turning to, from its rest.
  double GetTargetRotation() const { return target_rotation_; }
  BaseCell* GetCell(int position) const;

 private:
  void MakeCells(const UiNodes& ui);

  const UiNodes* ui_ = nullptr;  // The window's, while the page is built.
  bool isOne_ = false;
  double target_rotation_ = 0;
  std::vector<std::shared_ptr<BaseCell>> recharge_dish_list;
};

}  // namespace ostrel
