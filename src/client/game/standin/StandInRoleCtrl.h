#pragma once

#include "client/game/common/BaseController.h"
#include "client/ports/RolePort.h"

namespace ostrel {

struct SCCreateMainRole;
struct SCReturnLoginTips;

// Holds the place of the role controller with the little that the login needs: it fills and announces the
// main role's record, and goes back to the role selection, without asking, when the server says so.
class StandInRoleCtrl : public BaseController, public RolePort {
 public:
  StandInRoleCtrl();

  double GetAttr(int slot) const override;
  std::string GetRoleName() const override;

 private:
  void OnCreateMainRole(const SCCreateMainRole& record);
  void OnReturnLogin(const SCReturnLoginTips& notice);

  RolePort::Binding binding_{*this};
};

}  // namespace ostrel
