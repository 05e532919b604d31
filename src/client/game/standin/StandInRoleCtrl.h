#pragma once

#include <memory>

#include "client/game/common/BaseController.h"
#include "client/ports/RolePort.h"

namespace ostrel {

class Alert;
struct SCCreateMainRole;
struct SCReturnLoginTips;

// Holds the place of the role controller with the little that the login needs: it fills and announces the
// main role's record, and goes back to the role selection when the server says so, at once or once the player
// has confirmed.
class StandInRoleCtrl : public BaseController, public RolePort {
 public:
  StandInRoleCtrl();
  ~StandInRoleCtrl() override;

  double GetAttr(int slot) const override;
  std::string GetRoleName() const override;

 private:
  void OnCreateMainRole(const SCCreateMainRole& record);
  void OnReturnLogin(const SCReturnLoginTips& notice);
  static void ReturnToRoleSelection();

  std::unique_ptr<Alert> return_alert_;  // Made when it is first needed.
  RolePort::Binding binding_{*this};
};

}  // namespace ostrel
