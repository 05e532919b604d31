#pragma once

#include <functional>
#include <string>

#include "client/config/Exports.h"
#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// The window in which the player gives a new role its profession, sex and name. The login controller sends
// the request, and closes the window once the role exists.
class RoleCreateView : public XuiBaseView {
 public:
  enum RoleProfType { SoldierType = 1, WizardType, TaoistType };
  enum RoleSexType { ManType, WomanType };

  // `show_server_choice` shows or hides the login window's server choice, which lies below.
  explicit RoleCreateView(std::function<void(bool)> show_server_choice);

  // Follows Open: shows the window, with the soldier chosen.
  void OpenRoleCreate();

  // Hides the window without closing it and uncovers the server choice, or the reverse.
  void SetCreateVisible(bool is_show);

 protected:
  void LoadCallBack(int index, int loaded_times) override;

 private:
  void InitNameBox();
  void ProfChange(RoleProfType prof, bool ignore = false);
  void ResetRoleProf() { ProfChange(SoldierType, true); }
  void SexHandler(RoleSexType sex);
  void Redraw();
  void RandomName();
  // A change of profession or sex draws a new name only over a drawn one: a name the player typed stays.
  bool IsNameTyped() const;
  void EnterCreateRole();
  void ReturnToLogin();

  std::function<void(bool)> show_server_choice_;
  RoleProfType prof_index_ = SoldierType;
  RoleSexType role_sex_ = ManType;
  RandomNameParts name_cfg_;
  std::string drawn_name_;  // The name the random draw last wrote into the box.
  double last_send_create_time_ = 0;
};

}  // namespace ostrel
