/*
 * Carries out what a touched link stands for. FollowLink visits the link with Follow, which has
 * one overload for each kind of target and passes the work to a port, a window or a message to the
 * server. An open link takes a second step: DoByLinkType turns its number into a table row and
 * then opens a window or runs a special act. The reason for opening a window travels beside the
 * call, in the shared `openViewType`.
 */
#include "client/gameui/richtext/Links.h"

#include "client/config/Language.h"
#include "client/gameui/displays/RoleHeadCell.h"
#include "client/gameui/popups/DescTip.h"
#include "client/manager/ViewManager.h"
#include "client/ports/ChatPort.h"
#include "client/ports/CombatPort.h"
#include "client/ports/GuidePort.h"
#include "client/ports/ItemPort.h"
#include "client/ports/RechargePort.h"
#include "client/ports/ScenePort.h"
#include "engine/base/Log.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"

namespace ostrel::RichTextUtil {
namespace {

// This and the next number are keys of OPEN_LINKS, and DoByLinkType swaps the first for the
// second. Renumbering those rows means changing these too.
constexpr int DAILY_CHARGE_LINK = 256;
constexpr int FIRST_CHARGE_LINK = 502;
constexpr int FIGHT_RANGE = 1;
constexpr int ANY_MONSTER = 0;

// A row without a view type resets `openViewType`, so a reason that an earlier link left unread
// does not reach this window.
void OpenView(const ViewLinkCfg& row) {
  // Set first: a window that is built already reads it while it opens.
  openViewType = row.view_type ? Language::Find("LinkOpenViewType", *row.view_type) : std::nullopt;
  ViewManager::Instance->Open(row.view_name, row.view_index);
}

// Runs the act of a special link. It keeps the link type because MarryAlertAct has no fields: 800
// and 801 differ in nothing but the number given to OnOpenAlert.
struct RunSpecialLink {
  void operator()(const DescTipAct& act) const {
    if (DescTip::Instance != nullptr) DescTip::Instance->SetContent(act.content, act.title);
  }
  void operator()(const MarryAlertAct&) const { ChatPort::Get().OnOpenAlert(link_type); }
  void operator()(const FlyNpcAct& act) const {
    // Replaces an end type set for an earlier walk, such as the FightByMonsterId of
    // OnClickAutoFindLink.
    CombatPort::Get().SetMoveEndType(MoveEndType::Normal);
    ScenePort::Get().FlyTo(TelePort::enTpToNpcAtSameScene, act.npc_id, act.scene_id);
  }

  int link_type;
};

// std::visit needs an overload for each alternative of Link, so a new kind of link does not
// compile until it is handled here. NoAction has an empty one for that reason.
struct Follow {
  void operator()(const NoAction&) const {}
  void operator()(const ItemLink& link) const {
    ItemPort::Get().OpenItem(*ToCellItem(link.item), ItemTipFrom::FROME_BROWSE_ROLE, {});
  }
  void operator()(const PointLink& link) const { FlyToPos(link.scene_id, link.x, link.y); }
  void operator()(const RoleLink& link) const {
    RoleHeadCell role_head(false);
    role_head.SetRoleInfo({}, link.role_name);
    role_head.OpenMenu();
  }
  void operator()(const OpenLink& link) const { DoByLinkType(link.link_type); }
  void operator()(const FuncLink& link) const { OnClickFuncLink(link.func); }
  void operator()(const AutoFindLink& link) const { OnClickAutoFindLink(link); }
  void operator()(const MoveToLink& link) const {
    const std::optional<MoveToCfg> row = GetMoveToCfg(link.row);
    // A row that the table lacks ends here, before any message is sent.
    if (!row) return;
    CSCommonTelePort{.transmit_type = static_cast<uint32_t>(row->TransmissionType),
                     .param_value_1 = static_cast<uint32_t>(row->npc_id),
                     .param_value_2 = static_cast<uint8_t>(row->scene_id)}
        .EncodeAndSend();
  }
};

}  // namespace

void FollowLink(const Link& link) {
  std::visit(Follow{}, link);
}

// Windows come before special acts, and a number that neither table knows is logged. With the
// first-charge icon open, 256 becomes 502 and opens ChargeFirst; 800 has no window row and so ends
// in OnOpenAlert(800).
void DoByLinkType(int link_type) {
  if (link_type == DAILY_CHARGE_LINK && RechargePort::Get().GetFirstChargeIconOpen()) {
    link_type = FIRST_CHARGE_LINK;
  }
  if (const auto row = GetOpenLinkCfg(link_type)) {
    OpenView(*row);
  } else if (const auto special = GetSpecialLinkCfg(link_type)) {
    std::visit(RunSpecialLink{link_type}, *special);
  } else {
    Log("请先配置", link_type);
  }
}

void FlyToPos(int scene_id, int x, int y) {
  GuidePort::Get().OnPlayerOrder();
  // Task id 0 unties the walk from a quest, and has to be set before the walk starts.
  CombatPort::Get().SetMoveTaskId(0);
  CombatPort::Get().MoveToPos(scene_id, x, y, 0, 0);
}

void OnClickFuncLink(std::string_view func) {
  if (!func.empty()) CSOnClickFuncLink::FromLink(func).EncodeAndSend();
}

void OnClickAutoFindLink(const AutoFindLink& tab) {
  // Continuing the escort returns before OnPlayerOrder, so it does not count as a new order of the
  // player and leaves the end type alone.
  if (tab.clickType == AutoFindLink::CONTINUE_ESCORT) return ScenePort::Get().ContinueEscort();
  // The act comes first: a walk to where the player stands arrives within the call.
  GuidePort::Get().OnPlayerOrder();
  CombatPort& combat = CombatPort::Get();
  combat.SetMoveEndType(MoveEndType::FightByMonsterId);
  combat.SetMoveParam1(ANY_MONSTER);
  combat.MoveToPos(tab.sceneId < 0 ? ScenePort::Get().GetSceneId() : tab.sceneId, tab.posX, tab.posY,
                   FIGHT_RANGE, 0);
}

}  // namespace ostrel::RichTextUtil
