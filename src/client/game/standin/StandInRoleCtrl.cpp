/*
 * Copies the server's main-role message into the shared role record and takes the player back to
 * the role selection on the server's notice. The getters read that same record, so nothing is
 * cached here and they follow whatever else changes it. Both ways back, at once or through the
 * alert, end in ReturnToRoleSelection.
 */
#include "client/game/standin/StandInRoleCtrl.h"

#include "client/ReStart.h"
#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/login/LoginCache.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/Alert.h"
#include "client/protocolcommon/protocol/MainRoleMessages.h"
#include "client/sdk/SdkManager.h"

namespace ostrel {
namespace {

// How the server sends the player back to the role selection.
enum ReturnType { RETURN_AFTER_CONFIRM, RETURN_AT_ONCE };

// The manager must already exist; it is used unchecked.
MainRoleVo& MainRole() {
  return GameVoManager::Instance->GetMainRoleVo();
}

}  // namespace

StandInRoleCtrl::StandInRoleCtrl() {
  RegisterProtocol<SCCreateMainRole>(&StandInRoleCtrl::OnCreateMainRole);
  RegisterProtocol<SCReturnLoginTips>(&StandInRoleCtrl::OnReturnLogin);
}

// Defined here, where Alert is a complete type; the header only declares it.
StandInRoleCtrl::~StandInRoleCtrl() = default;

double StandInRoleCtrl::GetAttr(int slot) const {
  return MainRole().attr.Get(slot);
}

std::string StandInRoleCtrl::GetRoleName() const {
  return MainRole().name;
}

void StandInRoleCtrl::OnCreateMainRole(const SCCreateMainRole& record) {
  // One text carries the role's, the guild's and the partner's names.
  const RoleNames names = RoleNames::Parse(record.all_name);
  MainRoleVo& role = MainRole();
  role.obj_id = record.obj_id;
  role.entity_type = EntityType::Role;
  role.SetAttr("role_id", record.attr.GetInt(OBJ_ATTR::ENTITY_ID));
  role.SetAttr("create_server_id", int64_t{record.nCreateServerId});
  role.name = names.name;
  role.guild_name = names.guild_name;
  role.partner_name = names.partner_name;
  role.attr.SetFrom(record.attr);
  // Fired only once the record is filled, because listeners read it: StandInScene draws the role's
  // name on this event.
  Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  Fire(LoginEventType::ENTER_GAME_SERVER_SUCC);
  SdkManager::Instance->Log(sdkLog::EnterGame);
}

void StandInRoleCtrl::OnReturnLogin(const SCReturnLoginTips& notice) {
  if (notice.op_type == RETURN_AT_ONCE) return ReturnToRoleSelection();
  // Any other type of notice is ignored.
  if (notice.op_type != RETURN_AFTER_CONFIRM) return;
  // Made once and kept, so a repeated notice opens the same alert again.
  if (!return_alert_) {
    return_alert_ = NewView<Alert>(Alert::Options{.text = Language::Text("Common", "ReturnLoginStr"),
                                                  .ok_func = [] { ReturnToRoleSelection(); },
                                                  .is_any_click_close = false});
    return_alert_->SetOkString(Language::Text("Common", "Confirm"));
    return_alert_->UseOne();
  }
  return_alert_->Open();
}

void StandInRoleCtrl::ReturnToRoleSelection() {
  // Marked before the restart, so that the mark is in place when the login begins again.
  LoginCache::MarkRoleReselection(GameVoManager::Instance->GetUserVo());
  ReStart();
}

}  // namespace ostrel
