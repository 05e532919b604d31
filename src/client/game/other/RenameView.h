#pragma once

#include <optional>
#include <string_view>

#include "client/gameui/XuiBaseView.h"
#include "protocolcommon/Identity.h"

namespace ostrel {

// Where the player types a new name after using a rename card. Its tab is the kind of rename (OtherCtrl::RoleRenameType or GuildRenameType);
// a refresh of that tab with OPEN_KEY names the card. It stays open until the server confirms the new name.
class RenameView : public XuiBaseView {
 public:
  static constexpr std::string_view OPEN_KEY = "Open";
  static constexpr FlushField<Identity> ITEM_SERIES{"item_series"};

  RenameView();

  void OnCloseHandler() override;  // The back key cancels, as the cancel button does.

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int index) override;
  void OnFlush(const FlushParams& param_list, int index) override;
  void ReleaseCallBack() override;

 private:
  void OnClickOK();
  void OnClickCancel();

  std::optional<Identity> used_item_series_;
  int cur_index_;
};

}  // namespace ostrel
