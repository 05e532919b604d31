#pragma once

// The controller of the main role: turns the server's messages about the player's own character into the
// attribute store and the worn-equipment store that the rest of the client reads.
//
//   Handlers   0/3 creation, 0/7 attributes, 0/70 level, 0/73 return to login, 139/107 server alerts,
//              7/1, 7/2, 7/3 and 7/6 worn equipment
//   Senders    the worn-equipment requests of system 7

#include <memory>
#include <string>

#include "client/game/common/BaseController.h"
#include "client/game/role/EquipData.h"
#include "client/game/role/RoleData.h"
#include "client/game/role/RoleRuleData.h"
#include "client/gameui/board/SceneText.h"
#include "client/ports/RolePort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Alert;
class RoleTrace;
class RoleView;
class XuiBaseView;
struct SCCreateMainRole;
struct SCMainRoleAttrChange;
struct SCMainRoleLevelUp;
struct SCReturnLoginTips;
struct SCServerOpenAlert;
struct SCEquipList;
struct SCOneEquip;
struct SCTakeOffOneEquip;
struct SCDelOneEquip;

// Made before every controller that reads the main role, so that they may use RoleData in their
// constructors. It serves as the RolePort of the shared code for as long as it lives.
class RoleCtrl : public Singleton<RoleCtrl>, public BaseController, public RolePort {
 public:
  RoleCtrl();
  ~RoleCtrl() override;

  // The role window, at a tab, and the refreshes of its title and mind tabs.
  static void Open(int index);
  static void FlushTitle();
  static void FlushMind();
  // The older role window, while one exists; nothing in the game makes it.
  static RoleView* GetRoleView();

  // Senders.

  static void SendGetOwnEquipInfo();
  // The seat is the hand of a bracelet or ring, as EquipData::GetEquipHandPos gives it.
  static void SendFitOutEquip(Identity series, int seat = 0);
  static void SendTakeOffEquip(Identity series);
  static void SendShenqiShowState(int show_wuqi, int show_cloth);

  // Goes back to the role list: the next login reconnects to the same server and shows it.
  static void OnReturnLogin();

  // The gains that the scene announces of the applied changes (slot, new value, old value): every announced
  // slot, none where the changes had no announced slot.
  static std::optional<AttrChangeTable> AnnouncedGains(const std::vector<AttrChangeEntry>& applied);

  const RoleTrace& TraceView() const { return *trace_view_; }
  // The dialog of the server's alerts, once the first one came.
  Alert* GetServerAlert() const { return server_alert_.get(); }

  // RolePort.
  double GetAttr(int slot) const override { return role_data_->GetAttr(slot); }
  Subscription NotifyAttrChange(std::function<void(const RoleAttrChange&)> observer) override;
  bool RoleInfoIsOk() const override { return role_data_->RoleInfoIsOk(); }
  std::string GetRoleName() const override { return role_data_->role_vo.name; }
  int GetTitleEffId(int title_id) const override;
  bool IsJingLingTitle(int title_id) const override;

 private:
  void OnCreateMainRole(const SCCreateMainRole& message);
  void OnMainRoleAttrChange(const SCMainRoleAttrChange& message);
  void OnSCMainRoleLevelUp(const SCMainRoleLevelUp& message);
  void OnSCReturnLoginTips(const SCReturnLoginTips& message);
  void OnServerOpenAlert(const SCServerOpenAlert& message);
  void OnEquipList(const SCEquipList& message);
  void OnOneEquip(const SCOneEquip& message);
  void TakeOff(Identity series);
  void RoleDataChangeCallback(const RoleAttrChange& change);
  void ShowRechargeAlert(const std::string& content);
  void ShowCommonAlert(const std::string& content);
  // Writes a slot of the main role's record and tells the observers when it changed.
  // Answers the old value, or none for a slot that is no slot.
  std::optional<double> ApplyAttr(int slot, double value);
  static void OnRecvMainRoleInfo();

  std::unique_ptr<RoleData> role_data_;
  std::unique_ptr<EquipData> equip_data_;
  std::unique_ptr<Alert> server_alert_;
  std::unique_ptr<Alert> pop_alert_;        // Made when it is first needed.
  std::unique_ptr<XuiBaseView> role_view_;  // The role window, for the whole run.
  std::unique_ptr<RoleRuleData> rule_data_;
  std::unique_ptr<XuiBaseView> rule_view_;  // The whole-body bonus tips.
  std::unique_ptr<RoleTrace> trace_view_;   // The seek-player dialog, which nothing opens.
  Subscription observing_;
  RolePort::Binding binding_{*this};
};

}  // namespace ostrel
