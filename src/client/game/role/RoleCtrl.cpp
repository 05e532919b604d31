/*
 * Connects the server's main role and equipment messages with the role data, the worn equipment,
 * the windows and the alerts. Creation fills the role record silently and then fires the login
 * events, while later attribute changes go through ApplyAttr, which writes the record and then
 * tells the observers. The controller is one of those observers and refreshes its reminder and
 * window from there. Equipment messages end in EquipData, and one alert is shared by all server
 * questions.
 */
#include "client/game/role/RoleCtrl.h"

#include <array>

#include "client/ReStart.h"
#include "client/config/Language.h"
#include "client/events/LoginEventType.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/login/LoginCache.h"
#include "client/game/role/RoleAvatarKeys.h"
#include "client/game/role/rename/RoleNameDialogs.h"
#include "client/game/role/view/RoleNewView.h"
#include "client/game/role/view/RoleRuleTips.h"
#include "client/game/roleold/RoleView.h"
#include "client/game/scene/Scene.h"
#include "client/game/scene/sceneobj/MainRole.h"
#include "client/game/title/TitleData.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/Alert.h"
#include "client/gameui/richtext/Markup.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/TaskPort.h"
#include "protocolcommon/protocol/EquipMessages.h"
#include "protocolcommon/protocol/MainRoleMessages.h"
#include "protocolcommon/protocol/NoticeMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "client/sdk/SdkManager.h"

namespace ostrel {
namespace {

// How the server sends the player back to the role list.
enum ReturnType { RETURN_AFTER_CONFIRM = 0, RETURN_AT_ONCE = 1 };

// The slots whose gains the scene announces.
constexpr std::array ANNOUNCED_SLOTS{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 135, 140, 141};

void DoRemind(std::string_view name) {
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(name);
}

}  // namespace

// GameVoManager must exist before this controller, since its instance is dereferenced to build the
// role data.
RoleCtrl::RoleCtrl()
    : Singleton(this, "RoleCtrl", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      role_data_(std::make_unique<RoleData>(*GameVoManager::Instance)),
      equip_data_(std::make_unique<EquipData>()),
      server_alert_(NewView<Alert>()),
      role_view_(MakeRoleNewView()),
      rule_data_(std::make_unique<RoleRuleData>()),
      rule_view_(MakeRoleRuleTipsView()),
      trace_view_(NewView<RoleTrace>()) {
  RegisterProtocol<SCCreateMainRole>(&RoleCtrl::OnCreateMainRole);
  RegisterProtocol<SCMainRoleAttrChange>(&RoleCtrl::OnMainRoleAttrChange);
  RegisterProtocol<SCMainRoleLevelUp>(&RoleCtrl::OnSCMainRoleLevelUp);
  RegisterProtocol<SCReturnLoginTips>(&RoleCtrl::OnSCReturnLoginTips);
  RegisterProtocol<SCServerOpenAlert>(&RoleCtrl::OnServerOpenAlert);
  RegisterProtocol<SCEquipList>(&RoleCtrl::OnEquipList);
  RegisterProtocol<SCOneEquip>(&RoleCtrl::OnOneEquip);
  // Taking off and deleting look the same to the worn list: both messages carry just a series,
  // which TakeOff resolves to a record.
  RegisterProtocol<SCTakeOffOneEquip>([this](const SCTakeOffOneEquip& message) { TakeOff(message.series); });
  RegisterProtocol<SCDelOneEquip>([this](const SCDelOneEquip& message) { TakeOff(message.series); });
  RegisterProtocol<SCRoleAvatarKeys>(&RoleAvatarKeys::OnRoleAvatarKeys);
  // Registered after role_data_ is built, with the controller itself as the key; observing_ holds
  // the subscription.
  observing_ = role_data_->NotifyAttrChange(
      [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); }, this);
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [] { OnRecvMainRoleInfo(); });
}

RoleCtrl::~RoleCtrl() = default;

int RoleCtrl::GetTitleEffId(int title_id) const {
  return TitleData::GetTitleEffId(title_id);
}

bool RoleCtrl::IsJingLingTitle(int title_id) const {
  return TitleData::IsJingLingTitle(title_id);
}

Subscription RoleCtrl::NotifyAttrChange(std::function<void(const RoleAttrChange&)> observer) {
  // No key is passed, unlike in the controller's own registration. The returned subscription
  // belongs to the caller.
  return role_data_->NotifyAttrChange(std::move(observer));
}

// The role window.

void RoleCtrl::Open(int index) {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Role, index);
}

void RoleCtrl::FlushTitle() {
  if (ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::Role, TabIndex::role_title);
}

void RoleCtrl::FlushMind() {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::Role, TabIndex::role_mind);
}

RoleView* RoleCtrl::GetRoleView() {
  // This is the RoleView singleton, not the window held in role_view_.
  return RoleView::Instance;
}

// Main role.

void RoleCtrl::OnCreateMainRole(const SCCreateMainRole& message) {
  const RoleNames names = RoleNames::Parse(message.all_name);
  MainRoleVo& role = role_data_->role_vo;
  role.entity_type = EntityType::Role;
  role.name = names.name;
  role.guild_name = names.guild_name;
  role.partner_name = names.partner_name;
  role.SetAttr("role_id", message.attr.GetInt(OBJ_ATTR::ENTITY_ID));
  role.SetAttr("create_server_id", int64_t{message.nCreateServerId});
  // The values of the creation are no change: they pass the observers by.
  role.attr.SetFrom(message.attr);
  role.pos_x = static_cast<int>(message.attr.GetInt(OBJ_ATTR::ENTITY_X));
  role.pos_y = static_cast<int>(message.attr.GetInt(OBJ_ATTR::ENTITY_Y));
  role.dir = static_cast<int>(message.attr.GetInt(OBJ_ATTR::ENTITY_DIR));
  // Attributes and position are in the record by now, but obj_id is not, so code run by opening
  // the window must not rely on it. The two events below fire with obj_id set.
  if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::MainUi, 0);
  role.obj_id = message.obj_id;
  Fire(LoginEventType::RECV_MAIN_ROLE_INFO);
  Fire(LoginEventType::ENTER_GAME_SERVER_SUCC);
  // The creation message brings no worn equipment, so it is asked for here; OnEquipList takes the
  // list.
  SendGetOwnEquipInfo();
  if (SdkManager::Instance != nullptr) SdkManager::Instance->Log(sdkLog::EnterGame);
}

// The main role's object writes the value into the shared record and shows what it changes (figure, boards,
// hit points, level-up); the observers hear of it afterwards. The scene holds a main role from its start, so
// the record is written directly only without a scene.
std::optional<double> RoleCtrl::ApplyAttr(int slot, double value) {
  if (!RoleData::CheckSlot(slot, "OnMainRoleAttrChange")) return std::nullopt;
  // Must be read before the write: the main role writes into the same record, and afterwards the
  // old and new values would be equal.
  const double old_value = role_data_->GetAttr(slot);
  if (MainRole* main_role = Scene::Instance != nullptr ? Scene::Instance->GetMainRole() : nullptr) {
    main_role->SetAttr(slot, value);
  } else {
    role_data_->role_vo.SetAttr(slot, value);
  }
  role_data_->OnChangeAttr(slot, value, old_value);
  return old_value;
}

void RoleCtrl::OnMainRoleAttrChange(const SCMainRoleAttrChange& message) {
  std::vector<AttrChangeEntry> applied;
  for (const AttrChange& change : message.attr_list) {
    // Entries are applied one by one in message order, so an observer called for the first still
    // sees the old values of those after it. A slot that fails the check is left out and the rest
    // go on.
    if (const std::optional<double> old_value = ApplyAttr(change.index, change.value)) {
      applied.push_back({.index = change.index, .value = change.value, .oldValue = *old_value});
    }
  }
  const std::optional<AttrChangeTable> gains = AnnouncedGains(applied);
  if (gains && SceneText::Instance != nullptr) SceneText::Instance->insertToShow(*gains);
}

std::optional<AttrChangeTable> RoleCtrl::AnnouncedGains(const std::vector<AttrChangeEntry>& applied) {
  AttrChangeTable table;
  // Every announced slot gets an empty entry first, so the table has the same keys whatever
  // changed. Changes to slots 11 and 30 fill only the entry of 11; a change to 30 alone gives no
  // table at all.
  for (const int slot : ANNOUNCED_SLOTS) table[slot] = std::nullopt;
  bool any = false;
  for (const AttrChangeEntry& change : applied) {
    if (std::ranges::count(ANNOUNCED_SLOTS, change.index) == 0) continue;
    // If a slot comes twice, the later change replaces the earlier. Decreases are entered too, as
    // the sign is not tested here.
    table[change.index] = change;
    any = true;
  }
  if (!any) return std::nullopt;
  return table;
}

void RoleCtrl::OnSCMainRoleLevelUp(const SCMainRoleLevelUp& message) {
  // Takes the same path as an attribute change, so observers hear of the new level, but no gain is
  // announced from here.
  ApplyAttr(OBJ_ATTR::CREATURE_LEVEL, message.level);
}

void RoleCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  if (change.slot == OBJ_ATTR::ACTOR_CIRCLE_SOUL || change.slot == OBJ_ATTR::CREATURE_LEVEL) {
    DoRemind(RemindName::CanZhuansheng);
    if (ViewManager::Instance != nullptr)
      ViewManager::Instance->FlushView(ViewName::Role, TabIndex::role_zhuansheng);
  }
  if (change.slot == OBJ_ATTR::ACTOR_GOLD && role_view_ && role_view_->IsOpen() &&
      role_view_->GetShowIndex() == TabIndex::role_zhuansheng) {
    // The cast relies on MakeRoleNewView building a RoleNewView. Gold reaches the window only
    // while it is open on this tab.
    static_cast<RoleNewView&>(*role_view_).OnFlushMoney();
  }
}

void RoleCtrl::OnRecvMainRoleInfo() {
  // Creation bypasses the observers, so RoleDataChangeCallback does not run for the first values
  // and the reminder has to be raised from this event.
  DoRemind(RemindName::CanZhuansheng);
}

// Return to login.

void RoleCtrl::OnSCReturnLoginTips(const SCReturnLoginTips& message) {
  if (message.op_type == RETURN_AT_ONCE) return OnReturnLogin();
  if (message.op_type != RETURN_AFTER_CONFIRM) return;
  // Built on the first request and reused afterwards, so a repeated tip opens the same alert
  // again.
  if (!pop_alert_) {
    pop_alert_ = NewView<Alert>(Alert::Options{.text = Language::Text("Common", "ReturnLoginStr"),
                                               .ok_func = [] { OnReturnLogin(); },
                                               .is_any_click_close = false});
    pop_alert_->SetOkString(Language::Text("Common", "Confirm"));
    pop_alert_->UseOne();
  }
  pop_alert_->Open();
}

void RoleCtrl::OnReturnLogin() {
  LoginCache::MarkRoleReselection(GameVoManager::Instance->GetUserVo());
  ReStart();
}

// Server alerts.

void RoleCtrl::OnServerOpenAlert(const SCServerOpenAlert& message) {
  if (!server_alert_) server_alert_ = NewView<Alert>();
  // Each alert is a new question of the server's: a box ticked under an earlier one neither silences it nor
  // answers for it.
  server_alert_->ClearCheckHook();
  server_alert_->SetCheckBoxDefaultSelect(false);
  switch (message.type) {
    case SERVER_ALERT_TYPE::RECHARGE_GOLD:
      return ShowRechargeAlert(message.content);
    case SERVER_ALERT_TYPE::COMMON_DESC:
      return ShowCommonAlert(message.content);
    default:
      // An unknown type has reset the box by now but opens nothing.
      return;
  }
}

// The alert is shared with ShowCommonAlert, so the text, both buttons, the OK handler and the box
// all have to be set here; a setting left out would carry over from the previous question.
void RoleCtrl::ShowRechargeAlert(const std::string& content) {
  server_alert_->SetLableString(content.empty() ? Language::Text("Common", "RechargeAlertText") : content);
  server_alert_->SetOkString(Language::Text("Common", "BtnRechargeText"));
  server_alert_->SetOkFunc([] {
    if (ViewManager::Instance != nullptr) ViewManager::Instance->Open(ViewName::Recharge);
  });
  server_alert_->SetCancelString(Language::Text("Common", "Cancel"));
  server_alert_->SetShowCheckBox(false);
  server_alert_->Open();
}

// The content's first button names the NPC function that OK calls, with the state of the box after a comma
// when the content has one. Without a box mark the box is hidden, so that no earlier alert's box shows.
void RoleCtrl::ShowCommonAlert(const std::string& content) {
  server_alert_->SetLableString(content);
  const std::vector<RichTextUtil::CheckBoxEntry> boxes = RichTextUtil::ParseCheckBoxTable(content);
  const std::vector<RichTextUtil::BtnEntry> buttons = RichTextUtil::ParseBtnTable(content);
  // Whether a box mark exists and whether it has a text are separate: a mark without text hides
  // the box, yet its state is still added to the function name.
  const bool has_box = !boxes.empty();
  server_alert_->SetShowCheckBox(has_box && !boxes.front().desc.empty());
  if (has_box && !boxes.front().desc.empty()) server_alert_->SetCheckBoxText(boxes.front().desc);
  server_alert_->SetOkString(!buttons.empty() && !buttons.front().text.empty()
                                 ? buttons.front().text
                                 : Language::Text("Common", "Confirm"));
  server_alert_->SetCancelString(Language::Text("Common", "Cancel"));
  const std::string func_name = buttons.empty() ? std::string() : buttons.front().func_name;
  // The name is captured by value because the parsed buttons are gone by the time OK is pressed. A
  // name of "buy" is sent as "buy,1" when ticked, "buy,0" when not, and plain "buy" without a box
  // mark. With no name, OK sends nothing.
  server_alert_->SetOkFunc([func_name, has_box](bool is_ticked, const AnyValue&) {
    if (func_name.empty()) return;
    const std::string text = has_box ? func_name + (is_ticked ? ",1" : ",0") : func_name;
    // The NPC is looked up when OK is pressed, not when the alert opens.
    TaskPort::Get().SendNpcTalkReq(TaskPort::Get().GetNpcObjId(), text);
  });
  server_alert_->Open();
}

// Worn equipment.

void RoleCtrl::OnEquipList(const SCEquipList& message) {
  equip_data_->SetDataList(message.equip_list);
}

void RoleCtrl::OnOneEquip(const SCOneEquip& message) {
  equip_data_->ChangeDataInGrid(message.equip);
}

void RoleCtrl::TakeOff(Identity series) {
  const EquipData::Record worn = equip_data_->GetEquipBySeries(series);
  if (!worn) return;
  // Works on a copy, because the worn record is shared and changing its count in place would reach
  // everyone who holds it. The copy with a count of 0 then takes the same way into the grid as
  // OnOneEquip. A series that is not worn has been ignored above.
  ItemRecord removed = *worn;
  removed.num = 0;
  equip_data_->ChangeDataInGrid(removed);
}

// Senders.

void RoleCtrl::SendGetOwnEquipInfo() {
  CSGetOwnEquipInfo{}.EncodeAndSend();
}

void RoleCtrl::SendFitOutEquip(Identity series, int seat) {
  // The seat travels as one byte, so only values from 0 to 255 arrive unchanged.
  CSFitOutEquip{.series = series, .seat = static_cast<uint8_t>(seat)}.EncodeAndSend();
}

void RoleCtrl::SendTakeOffEquip(Identity series) {
  CSTakeOffEquip{.series = series}.EncodeAndSend();
}

void RoleCtrl::SendShenqiShowState(int show_wuqi, int show_cloth) {
  // Both states are cut to one byte each, and every request carries the two together, so a caller
  // changing one must pass the current value of the other.
  CSSetShowFashionReq{.show_wuqi = static_cast<uint8_t>(show_wuqi),
                      .show_cloth = static_cast<uint8_t>(show_cloth)}
      .EncodeAndSend();
}

}  // namespace ostrel
