#pragma once

// The window in which a role without a guild names and founds one. The server decides the cost and the VIP
// rule; the window draws the rule green once the role's VIP grade meets it, red before. The guild controller
// closes the window when the role's guild id changes.

#include <memory>

#include "client/gameui/XuiBaseView.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class EditBox;

class GuildCreateView : public XuiBaseView {
 public:
  GuildCreateView();
  ~GuildCreateView() override;

  void OnClickCreateGuild();
  EditBox* GetNameEdit() const { return name_edit_.get(); }

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void OpenCallBack() override { ShowRule(); }
  void ReleaseCallBack() override;

 private:
  void ShowRule();

  std::shared_ptr<EditBox> name_edit_;
  Subscription vip_observer_;
};

}  // namespace ostrel
