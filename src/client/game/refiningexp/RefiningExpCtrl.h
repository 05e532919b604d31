#pragma once

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/game/refiningexp/RefiningExpData.h"
#include "client/game/refiningexp/RefiningExpView.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The controller of experience refining: asks for the state at every entry into the world, keeps it, and
// refines once on the player's request. A state that ends the offer closes the window and hides the icon.
class RefiningExpCtrl : public BaseController, public Singleton<RefiningExpCtrl> {
 public:
  explicit RefiningExpCtrl(std::optional<ExpRefineConfig> config = ExpRefineConfig::Load());
  ~RefiningExpCtrl() override;

  RefiningExpData& Data() { return *data_; }
  RefiningExpView& View() { return *view_; }

  // 0 asks for the state, 1 refines once.
  static void SendRefiningExpReq(int type);

 private:
  void OnGetRefiningExpMsg(const SCGetRefiningExpMsg& message);

  std::unique_ptr<RefiningExpData> data_;
  std::unique_ptr<RefiningExpView> view_;
  FeatureIconLink icon_link_;
};

}  // namespace ostrel
