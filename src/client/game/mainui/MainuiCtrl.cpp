/*
 * Carries calls from other features and messages from the server to the parts of the main screen,
 * and sends the player's choice of attack mode back. The constructor registers the message
 * handlers and listens for the end of a scene change; from then on each handler forwards to a part
 * of the view or posts a typed refresh through MainuiFlush. The view object exists before its
 * layout does, so calls that reach for a part first ask IsBuilt and otherwise do nothing or answer
 * an empty result.
 */
#include "client/game/mainui/MainuiCtrl.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "client/events/LoginEventType.h"
#include "client/events/SceneEventType.h"
#include "client/gamenet/GameNet.h"
#include "client/game/mainui/MainuiFlush.h"
#include "client/game/mainui/MainuiIconbar.h"
#include "client/ports/CombatPort.h"
#include "client/ports/FubenPort.h"
#include "client/ports/ScenePort.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/PkMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"

namespace ostrel {
namespace {

constexpr int ON_HOOK_REMIND = 1;
constexpr int NET_STATE_NONE = 0;

}  // namespace

MainuiCtrl::MainuiCtrl(MainuiPartMakers makers)
    : Singleton(this, "MainuiCtrl", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      data_(std::make_unique<MainuiData>()),
      view_(NewView<MainuiView>(std::move(makers))) {
  RegisterProtocol<SCPKModeChange>(&MainuiCtrl::OnPKModeChange);
  RegisterProtocol<SCOpenOnHookGuide>(&MainuiCtrl::OnOpenOnHookGuide);
  RegisterProtocol<SCExpFbSummonCount>([](const SCExpFbSummonCount&) {});
  RegisterProtocol<SCEquipReliveRingCd>(&MainuiCtrl::OnEquipReliveRingCd);
  Bind(SceneEventType::SCENE_CHANGE_COMPLETE, [this](int, int) { OnSceneChangeComplete(); });
}

MainuiCtrl::~MainuiCtrl() {
  // The view goes first, while the data still exists. reset() empties the pointer before it
  // deletes the object, so IsBuilt already answers false to a call that arrives during the
  // teardown.
  view_.reset();
  data_.reset();
}

bool MainuiCtrl::IsBuilt() const {
  // Both tests count: the pointer is null during destruction, and the root layout is null while
  // the view has not been built.
  return view_ && view_->GetRootLayout() != nullptr;
}

bool MainuiCtrl::IsViewLoaded() const {
  return IsBuilt() && view_->IsLoaded();
}

void MainuiCtrl::ReloadView() {
  view_->Release();
  view_->Load(0);
}

MainUiIcon* MainuiCtrl::InvateTip(MAINUI_TIP_TYPE kind, int count, MainuiTipRow::Callback callback,
                                  AnyValue param, int effect_id) {
  // A missing tip row and an unbuilt view end the same way, in nullptr, before the callback and
  // the parameter are moved from.
  MainuiTipRow* row = IsBuilt() ? view_->GetChat()->GetTipRow() : nullptr;
  if (row == nullptr) return nullptr;
  return row->InvateTip(kind, count, std::move(callback), std::move(param), effect_id);
}

void MainuiCtrl::SendSetAttackMode(int mode) {
  // The mode travels as one byte, so values from 0 to 255 arrive unchanged. The head bar follows
  // later, when OnPKModeChange receives the answer.
  CSSetPKMode{.mode = static_cast<uint8_t>(mode)}.EncodeAndSend();
}

MainUiIcon* MainuiCtrl::GetUiIcon(std::string_view res_name) const {
  return IsBuilt() ? view_->GetIconbar()->GetFunIconByName(res_name) : nullptr;
}

void MainuiCtrl::SetFubenShieldVisible(bool visible) {
  view_->SetFubenShieldVisible(visible);
}

void MainuiCtrl::setFreePanelHide(bool visible) {
  view_->setFreePanelHide(visible);
}

void MainuiCtrl::SetFreePanelShield(bool shielded) {
  view_->SetFreePanelShield(shielded);
}

void MainuiCtrl::SetIsLowFpsWarn(bool on) {
  if (!IsBuilt()) return;
  // The shielding is looked up at the moment of the call; a later change of it shows with the next
  // call.
  view_->GetSmallparts()->SetShieldingDescIconVisble(on && !ScenePort::Get().IsShieldOtherRoles());
}

void MainuiCtrl::ShowMainuiNormalView() {
  if (IsBuilt()) view_->ShowMainuiNormalView();
}

void MainuiCtrl::SetStartSummonMageBtnTouch(bool enabled) {
  if (!IsBuilt()) return;
  // The view hands out its icon bar under a more general type, and the part makers may supply
  // another one. With a different type the cast gives null and the call has no effect.
  if (auto* iconbar = dynamic_cast<MainuiIconbar*>(view_->GetIconbar()))
    iconbar->SetStartSummonMageBtnTouch(enabled);
}

void MainuiCtrl::SetExpFbSummonMageCount(int count) {
  if (!IsBuilt()) return;
  if (auto* iconbar = dynamic_cast<MainuiIconbar*>(view_->GetIconbar()))
    iconbar->SetExpFbSummonMageCount(count);
}

void MainuiCtrl::OnTaskChange() {
  if (IsBuilt()) view_->GetTask()->OnTaskChange();
}

std::string MainuiCtrl::GetTaskGuideName(int slot_key) const {
  return IsBuilt() ? view_->GetTask()->GetTaskGuideName(slot_key) : std::string();
}

void MainuiCtrl::OpenHorn(const AnyValue& chat_message) {
  if (IsBuilt()) view_->GetChat()->OpenHorn(chat_message);
}

void MainuiCtrl::UpdateWorldChatContent(const AnyValue& chat_message) {
  if (IsBuilt()) view_->GetChat()->UpdateWorldChatContent(chat_message);
}

void MainuiCtrl::NetStateChanged(int net_state) {
  if (net_state != NET_STATE_NONE) return;
  Fire(LoginEventType::GAME_SERVER_DISCONNECTED, std::string(GameNet::DISCONNECT_REASON_NORMAL));
}

// Handlers.

void MainuiCtrl::OnPKModeChange(const SCPKModeChange& message) {
  if (IsBuilt()) view_->GetHeadbar()->SetAttackMode(message.mode);
}

void MainuiCtrl::OnOpenOnHookGuide(const SCOpenOnHookGuide& message) {
  // The reminder plays the effect on the skill bar and leaves the fighting mode alone. Other types
  // press the auto-fight button for the player, except when auto-battle is already on.
  if (message.on_hook_type == ON_HOOK_REMIND) {
    MainuiFlush::Send(MainuiFlush::ActSkillbarAutoFightEffect{});
    return;
  }
  if (static_cast<GuajiType>(CombatPort::Get().GetGuajiType()) == GuajiType::Auto || !IsBuilt()) return;
  view_->GetSkillbar()->OnClickAutoFight();
}

void MainuiCtrl::OnEquipReliveRingCd(const SCEquipReliveRingCd& message) {
  // This takes the route through the window registry instead of the view pointer, so it needs no
  // IsBuilt test here.
  MainuiFlush::Send(MainuiFlush::ReliveRingCd{message.cd_time});
}

void MainuiCtrl::OnSceneChangeComplete() {
  const std::optional<std::vector<int>> scenes = FubenPort::Get().GetExpFbSceneIds();
  if (!scenes || !IsBuilt()) return;
  // No list at all has left the icon as it was, whereas an empty list hides it. With scenes {101,
  // 102}, entering 102 counts 1 and shows the icon; entering 103 counts 0 and hides it.
  view_->GetIconbar()->SetExpFbIconVis(std::ranges::count(*scenes, ScenePort::Get().GetSceneId()) > 0);
}

}  // namespace ostrel
