#pragma once

// The window in which a role without a guild names and founds one. The server decides the cost and the VIP
// rule; the guild controller closes the window when the role's guild id changes.

#include <memory>

#include "client/gameui/XuiBaseView.h"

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
  void ReleaseCallBack() override { name_edit_.reset(); }

 private:
  std::shared_ptr<EditBox> name_edit_;
};

}  // namespace ostrel
