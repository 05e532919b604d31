#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/game/login/views/CSRoleSelectViewRender.h"
#include "client/gameui/XuiBaseView.h"
#include "client/gameui/widgets/ListView.h"

namespace ostrel {

class Alert;

// Lists the account's roles on the chosen server, to enter with one, delete one or start a new one. The
// device remembers for each account the role last entered from here, and that one is selected at first.
class CombineSelectRoleView : public XuiBaseView {
 public:
  // `show_server_choice` shows or hides the login window's server choice, which lies below.
  explicit CombineSelectRoleView(std::function<void(bool)> show_server_choice);
  ~CombineSelectRoleView() override;

  // Follows Open: shows the window and fills the list.
  void OpenRoleSelect();
  void UpdateRoleList();

 protected:
  void LoadCallBack(int index, int loaded_times) override;
  void ShowIndexCallBack(int /*index*/) override { UpdateRoleList(); }
  void CloseCallBack() override;
  void ReleaseCallBack() override;

 private:
  void SetRoleSelectVisible(bool is_show);
  void UpdateRoleInfoView(int index);
  void OnClickItem(const CSRoleSelectViewRender* cell, int index);
  void ClickEnter();
  void ClickDelete();
  void ClickReturn();
  void SendDeleteRoleReq(uint32_t role_id);
  void ClearSelection();

  std::function<void(bool)> show_server_choice_;
  std::optional<RoleListEntry> select_role_vo_;
  std::vector<std::shared_ptr<RoleSlot>> slots_;
  std::optional<ListOf<CSRoleSelectViewRender>> role_view_list_;
  std::unique_ptr<Alert> del_alert_;
};

}  // namespace ostrel
