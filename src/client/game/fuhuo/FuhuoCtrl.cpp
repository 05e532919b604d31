/*
 * Turns health changes and server messages into calls on one view it owns. A fall to 0 normally
 * opens the window and a rise above 0 closes it. The two messages store what they bring and then
 * flush the view, so the details of a death may arrive before or after the window opens.
 */
#include "client/game/fuhuo/FuhuoCtrl.h"

#include "client/events/LoginEventType.h"
#include "client/game/fuhuo/FuhuoView.h"
#include "client/game/role/RoleData.h"
#include "client/ports/DailyActivityPort.h"
#include "client/ports/RolePort.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"

namespace ostrel {

FuhuoCtrl::FuhuoCtrl(FuhuoTables tables)
    : Singleton(this, "FuhuoCtrl"), tables_(tables), view_(NewView<FuhuoView>(tables)) {
  hp_watch_ =
      RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) { OnRoleAttrChange(change); });
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { CloseView(); });
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { ReviveIfDead(); });
  RegisterProtocol<SCFuhuoAck>(&FuhuoCtrl::OnFuhuoAck);
  RegisterProtocol<SCPlaceReliveConsumeDouble>(&FuhuoCtrl::OnPlaceReliveConsumeDouble);
}

// Defaulted here because destroying view_ needs the complete FuhuoView, which the header only
// declares.
FuhuoCtrl::~FuhuoCtrl() = default;

void FuhuoCtrl::SendFuhuoReq(REALIVE_TYPE fuhuo_type) {
  CSFuhuoReq{.fuhuo_type = fuhuo_type}.EncodeAndSend();
}

void FuhuoCtrl::Open() {
  view_->Open();
  view_->Flush();
}

void FuhuoCtrl::SetKillerName(std::string name) {
  view_->SetKillerName(std::move(name));
}

// Acts only when health crosses 0: from 100 to 40, or from 0 to 0, nothing happens. A death during
// the ZHEN_YING activity shows that activity's own countdown and leaves this window closed.
void FuhuoCtrl::OnRoleAttrChange(const RoleAttrChange& change) {
  if (change.slot != OBJ_ATTR::CREATURE_HP) return;
  if (change.old_value <= 0 && change.value > 0) {
    CloseView();
    if (RoleData::Instance != nullptr) RoleData::Instance->SetAttr("pet_obj_id", VoValue{int64_t{0}});
  } else if (change.old_value > 0 && change.value <= 0) {
    if (DailyActivityPort::Get().IsOnActivity(DAILY_ACTIVITY_TYPE::ZHEN_YING))
      return DailyActivityPort::Get().ShowZhenyingFuhuoCountdown();
    Open();
  }
}

void FuhuoCtrl::OnFuhuoAck(const SCFuhuoAck& msg) {
  const int scene_id = ScenePort::Get().GetSceneId();
  FuhuoViewType type = FuhuoViewType::NormalFuhuo;
  // An empty scene id equals no number, so a table without one leaves the type at NormalFuhuo.
  if (tables_.warfare_scene_id == scene_id) {
    type = FuhuoViewType::WarfareFuhuo;
  } else if (tables_.camp_war_scene_id == scene_id) {
    type = FuhuoViewType::CampWarFuhuo;
  }
  view_->SetInfo(msg.killer_name, static_cast<int>(msg.auto_fuhuo_time), msg.free_fuhuo_count, type);
  view_->Flush();
}

void FuhuoCtrl::OnPlaceReliveConsumeDouble(const SCPlaceReliveConsumeDouble& msg) {
  // The view's item line reads this amount back through FuhuoCtrl::Instance, so it must be set
  // before the flush.
  place_relive_consume_double_ = msg.place_relive_consume_double;
  view_->Flush();
}

void FuhuoCtrl::CloseView() {
  if (view_->IsOpen()) view_->FuhuoCallback();
}

void FuhuoCtrl::ReviveIfDead() {
  // A role that enters dead was never seen to die, so no window opened: it goes back to the revive point.
  if (RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_HP) <= 0)
    view_->OnClickFuhuoBtn(REALIVE_TYPE::REALIVE_TYPE_BACK_HOME);
}

}  // namespace ostrel
