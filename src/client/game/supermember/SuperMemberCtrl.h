#pragma once

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/ports/FeatureIconPort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCSuperMemberInfo;
class SuperMemberData;
class SuperMemberView;

// The service-contact panel's feature: the server's report of the recharged amount, and the main-screen icon
// that shows while the account has a contact number.
class SuperMemberCtrl : public BaseController, public Singleton<SuperMemberCtrl> {
 public:
  SuperMemberCtrl();
  ~SuperMemberCtrl() override;

  SuperMemberData& Data() { return *data_; }
  SuperMemberView& View() { return *view_; }

 private:
  static void FlushIconPos();
  void OnSCSuperMemberInfo(const SCSuperMemberInfo& message);

  std::unique_ptr<SuperMemberData> data_;
  std::unique_ptr<SuperMemberView> view_;
  FeatureIconLink icon_link_;
};

}  // namespace ostrel
