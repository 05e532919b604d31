/*
 * Links the server's VIP and recharge messages, the main role's attributes and the VIP windows. A
 * server message is first stored in VipData, then the window is flushed, and the two gift messages
 * also refresh the welfare reminder. Attribute changes keep the level and points in VipData
 * current, and a trial time that starts or runs out opens the trial popup. Requests to the server
 * are static and keep no state here; their replies come back through the protocol handlers
 * registered in the constructor.
 */
#include "client/game/vip/VipCtrl.h"

#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/chargefirst/ChargeFirstCtrl.h"
#include "client/game/chargefirst/ChargeFirstData.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/sysmsg/NotEnoughNotice.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/game/vip/VipData.h"
#include "client/game/vip/VipExperienceView.h"
#include "client/game/vip/VipView.h"
#include "client/gameui/Alert.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/systool/FrameClock.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/RechargeMessages.h"
#include "protocolcommon/protocol/RoleHonourMessages.h"

namespace ostrel {
namespace {

constexpr const char* JOIN_TEXT = "参加活动";
constexpr const char* CHARGE_TEXT = "充值";

// Reads an attribute with the trial left out; 0 while there is no RoleData.
double TrueAttr(int slot) {
  return RoleData::Instance != nullptr ? RoleData::Instance->GetAttr(slot, true) : 0;
}

}  // namespace

VipCtrl::VipCtrl()
    : Singleton(this, "VipCtrl"),
      vip_data_(std::make_unique<VipData>()),
      vip_view_(NewView<VipView>()),
      vip_experience_view_(NewView<VipExperienceView>()) {
  RegisterProtocol(&VipCtrl::OnIssueVIPInfo);
  RegisterProtocol(&VipCtrl::OnGetVIPRewardResult);
  // The notice tells the shortage and, for ingots, comes back here through ShowAddYBTips.
  RegisterProtocol<SCSendNotEnough>(
      [](const SCSendNotEnough& message) { NotEnoughNotice::OnSendNotEnough(message); });
  RegisterProtocol(&VipCtrl::OnSendChargeInfo);
  if (RoleData::Instance != nullptr) {
    role_observer_ = RoleData::Instance->NotifyAttrChange(
        [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); });
  }
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { OnMainRoleInfo(); });
  if (RemindManager::Instance != nullptr) {
    remind_ = RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetRemindNum(name); }, RemindName::VipWelfare);
  }
}

VipCtrl::~VipCtrl() {
  // The windows go before the data, because they read VipData while they live.
  add_alert2_.reset();
  add_alert_.reset();
  vip_experience_view_.reset();
  vip_view_.reset();
  vip_data_.reset();
}

void VipCtrl::GetAllVipInfo() {
  // The one reading with the trial counted: a trial role has gifts to see as well.
  const double grade =
      RoleData::Instance != nullptr ? RoleData::Instance->GetAttr(OBJ_ATTR::ACTOR_VIP_GRADE) : 0;
  // An empty list counts as received, so a role that has claimed nothing is not asked for again
  // here.
  if (grade > 0 && VipData::Instance != nullptr && !VipData::Instance->RecvVipRewardFlag()) SentVipInfoReq();
  SendChargeFlat();
}

void VipCtrl::SentVipInfoReq() {
  CSGetVIPInfoReq{}.EncodeAndSend();
}

void VipCtrl::SentVipRewardsReq(int level) {
  // The field is one byte: a level outside 1 to 255 goes out as 0, where a bare cast would turn
  // 300 into 44.
  CSGetVIPRewardsReq{.lev_reward = static_cast<uint8_t>(level > 0 && level <= UINT8_MAX ? level : 0)}
      .EncodeAndSend();
}

void VipCtrl::SendChargeFlat() {
  CSGetChargeInfo{}.EncodeAndSend();
}

void VipCtrl::OnCloseVipExperieneceView() {
  if (!vip_experience_view_->IsOpen()) return;
  // The VIP window opens without the player's tap: the tip says why.
  SysMsgCtrl::ErrorRemind(
      Language::Text("VipExperience", vip_experience_view_->isEnd ? "AutoLookEndString" : "AutoLookString"));
  // This opens the VIP window and also closes the popup, so a second call finds it closed and
  // returns above.
  vip_experience_view_->OnClickLook();
}

int VipCtrl::GetRemindNum(std::string_view remind_name) const {
  return remind_name == RemindName::VipWelfare ? vip_data_->GetVipWelfareRemindNum() : 0;
}

void VipCtrl::ShowAddYBTips() {
  if (ViewManager::Instance == nullptr) return;
  // Both offers share one alert, created on first use; its text and OK action are set anew on each
  // call, so the latest offer wins.
  const auto offer = [this](std::string_view text, std::string_view view_name) {
    if (!add_alert_) {
      add_alert_ = NewView<Alert>();
      add_alert_->UseOne();
    }
    add_alert_->SetLableString(Language::Text("ChargeTips", text));
    add_alert_->SetOkString(JOIN_TEXT);
    // The name is copied into the callback because the tap comes after this call has returned,
    // when a view of the caller's text need not be valid.
    add_alert_->SetOkFunc(
        [name = std::string(view_name)](bool, const AnyValue&) { ViewManager::Instance->Open(name); });
    add_alert_->Open();
  };
  if (ChargeFirstData::Instance != nullptr && ChargeFirstData::Instance->GetFirstChargeIconOpen()) {
    return offer("firstChargeContent", ViewName::ChargeFirst);
  }
  if (ChargeFirstCtrl::Instance != nullptr && ChargeFirstCtrl::Instance->EveryDayChargeCanView().first) {
    return offer("daliyChargeContent", ViewName::ChargeEveryDay);
  }
  if (!add_alert2_) add_alert2_ = NewView<Alert>();
  add_alert2_->SetLableString(Language::Text("Vip", "NeedCharge"));
  add_alert2_->SetOkString(CHARGE_TEXT);
  add_alert2_->SetOkFunc(
      [](bool, const AnyValue&) { ViewManager::Instance->Open(ViewName::Vip, TabIndex::vip_Charge); });
  add_alert2_->Open();
}

void VipCtrl::OnIssueVIPInfo(const SCIssueVIPInfo& message) {
  // Store before flushing: the window and the reminder both read the list from VipData.
  vip_data_->SetIssueVIPInfo(message);
  vip_view_->Flush(TabIndex::vip_welfare, "all");
  DoRemind();
}

void VipCtrl::OnGetVIPRewardResult(const SCGetVIPRewardResult& message) {
  vip_data_->SetVIPRewardResult(message);
  // This key makes the welfare page turn to the lowest level whose gift is still unclaimed, now
  // that the claimed one is in the list.
  vip_view_->Flush(0, VipView::REWARD_FLUSH);
  DoRemind();
}

void VipCtrl::OnSendChargeInfo(const SCChargeInfo& message) {
  vip_data_->SetChargeInfo(message);
  vip_view_->Flush(TabIndex::vip_Charge, "all");
}

void VipCtrl::OnMainRoleInfo() {
  // The level and points are filled in before the requests go out, so the replies are shown
  // against the role's current grade.
  vip_data_->vip_level = static_cast<int>(TrueAttr(OBJ_ATTR::ACTOR_VIP_GRADE));
  vip_data_->charge_total_yuanbao = static_cast<int>(TrueAttr(OBJ_ATTR::ACTOR_VIP_POINT));
  GetAllVipInfo();
}

void VipCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  switch (change.slot) {
    case OBJ_ATTR::ACTOR_VIP_GRADE:
      // Read again without the trial instead of taking the value from the change, since vip_level
      // holds the bought grade.
      vip_data_->vip_level = static_cast<int>(TrueAttr(OBJ_ATTR::ACTOR_VIP_GRADE));
      // Asked for even when a list is held; the reply replaces it.
      SentVipInfoReq();
      break;
    case OBJ_ATTR::ACTOR_VIP_POINT:
      vip_data_->charge_total_yuanbao = static_cast<int>(change.value);
      break;
    case OBJ_ATTR::ACTOR_VIP_EXPERIENCE_TIME:
      // A popup already open keeps its text; a change that arrives meanwhile opens nothing.
      if (vip_experience_view_->IsOpen()) break;
      // Only crossing zero matters: 0 to 600 tells of the start, 600 to 300 does nothing, 300 to 0
      // tells of the end.
      if (change.value > 0 && change.old_value <= 0) {
        OpenExperienceView(false);
      } else if (change.value == 0 && change.old_value > 0) {
        OpenExperienceView(true);
      }
      break;
    default:
      break;
  }
}

void VipCtrl::OpenExperienceView(bool is_end) {
  // Must be set before Open, because the popup picks its title and lines by this flag when it
  // fills itself.
  vip_experience_view_->isEnd = is_end;
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::VipExperience);
  if (Scene::Instance == nullptr) return;
  if (MainRole* role = Scene::Instance->GetMainRole()) {
    // The closing moment is kept on the main role, counted from the current frame time; without a
    // main role none is set.
    role->vip_experience_view_close_time = Status.NowTime + EXPERIENCE_VIEW_CLOSE_DELAY;
  }
}

void VipCtrl::DoRemind() const {
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::VipWelfare);
}

}  // namespace ostrel
