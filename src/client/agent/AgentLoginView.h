#pragma once

#include "client/gameui/XuiBaseView.h"

namespace ostrel {

// The first window of the login road. With the channel service its button starts the channel's own login;
// without, it hands the login controller the account that the player has typed.
class AgentLoginView : public XuiBaseView {
 public:
  AgentLoginView();

 protected:
  void LoadCallBack(int index, int loaded_times) override;

 private:
  void InitBoxes();
  void CreateLogoImage();
  void OnClickBtnLogin();
  void OnSdkLogin();
};

}  // namespace ostrel
