#pragma once

// The controller of the older, star-based wings (system 52). Its three senders need no instance: the item
// tips and the key-equipment popup inject wing stones through them. Nothing in the game creates the
// controller, so its data, its window and its message handler exist only where a test makes one.
//
//   Handlers   52/1 the upgrade's result (refreshes the window; a refusal first stops its automatic
//              upgrading); 52/2 to 52/5 the wing evolution's info, growth and results (WingEvol.h)
//   Senders    52/1 activate, 52/2 upgrade, 52/3 inject a wing stone; 52/8 the wing evolution's info, asked
//              when the controller is made; 52/4 to 52/7 the wing evolution's requests (WingEvol.h)

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/wing/older/WingEvol.h"
#include "client/game/wing/older/WingStarData.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCWingInfo;
class SelectFaZhen;
class WingView;

class WingCtrl : public Singleton<WingCtrl>, public BaseController {
 public:
  WingCtrl();
  ~WingCtrl() override;

  WingStarData& Data() { return *data_; }
  WingView& View() { return *view_; }
  // The wing evolution, its magic circle and its looks (WingEvol.h).
  WingEvol& Evol() { return *evol_; }
  // The magic-circle selector, which the magic-circle tab opens.
  SelectFaZhen& FaZhenView() { return *fz_view_; }
  void OpenFaZhenView();

  static void SendWingActReq();
  // 1 when the gold box is ticked.
  static void SendWingUpGradeReq(int use_gold);
  static void SendAddWingHunshiReq(int hunshi_id);

  // A refused upgrade (result 0) keeps the progress; any other result brings the new progress.
  void OnWingInfo(const SCWingInfo& protocol);

 private:
  void RegisterAllProtocols();

  std::unique_ptr<WingView> view_;
  std::unique_ptr<WingStarData> data_;
  std::unique_ptr<WingEvol> evol_;
  std::unique_ptr<SelectFaZhen> fz_view_;  // After the evolution, which it hears.
};

}  // namespace ostrel
