/*
 * Draws a player's head and opens the menu for that player. SetRoleInfo stores the role and, on a
 * shown cell, asks for a flush, in which OnFlush hands the image to the AvatarManager. A click
 * goes through OnClick to OpenMenu, which joins the default and extra entries, filters them with
 * CanAddMenu and passes the rest to UiInstanceMgr.
 */
#include "client/gameui/displays/RoleHeadCell.h"

#include "client/game/common/ResPath.h"
#include "client/game/vo/GameVoManager.h"
#include "client/gameui/XUI.h"
#include "client/gameui/popups/UiInstanceMgr.h"
#include "client/manager/AvatarManager.h"
#include "client/ports/ChatPort.h"

namespace ostrel {
namespace {

constexpr std::string_view SYSTEM_NAME = "system";

// While no role records exist, no id counts as the player's own.
bool IsOwnRole(uint32_t role_id) {
  GameVoManager* records = GameVoManager::Instance;
  return records != nullptr &&
         static_cast<uint32_t>(records->GetMainRoleVo().attr.GetInt(OBJ_ATTR::ENTITY_ID)) == role_id;
}

}  // namespace

RoleHeadCell::RoleHeadCell(bool is_show) : is_show_(is_show) {
  SetContentSize(SIZE, SIZE);
  GetView()->setAnchorPoint(ANCHOR_CENTER);
}

void RoleHeadCell::SetRoleInfo(std::optional<uint32_t> role_id, std::string role_name, int prof,
                               bool is_online, int sex) {
  role_id_ = role_id;
  role_name_ = std::move(role_name);
  prof_ = prof;
  is_online_ = is_online;
  sex_ = sex;
  if (is_show_) Flush();
}

// An action taken out by RemoveItems is refused first. The two team actions also need a role id, a
// player who leads the team and a target who is in it.
bool RoleHeadCell::CanAddMenu(MenuAction action) const {
  if (removed_items_.contains(action)) return false;
  if (action != MenuAction::REMOVE_FROM_TEAM && action != MenuAction::MAKE_TEAM_LEADER) return true;
  return role_id_ && ChatPort::Get().IsLeader() && ChatPort::Get().IsTeamMember(*role_id_);
}

void RoleHeadCell::OpenMenu() const {
  // Without a name, a missing role id names nobody just as 0 does.
  if ((role_id_.value_or(0) == 0 && role_name_.empty()) || (role_id_ && IsOwnRole(*role_id_))) return;
  std::vector<MenuEntry> entries;
  for (const MenuAction action : RoleHeadDefItems) entries.push_back({action});
  entries.insert(entries.end(), extra_items_.begin(), extra_items_.end());
  // The filter runs over the joined list, so removing TRADE also drops a TRADE entry that came in
  // through AddItems.
  std::erase_if(entries, [this](const MenuEntry& entry) { return !CanAddMenu(entry.menu_index); });
  if (UiInstanceMgr::Instance == nullptr) return;
  UiInstanceMgr::Instance->OpenCustomMenu(
      std::move(entries), {.name = role_name_, .role_id = static_cast<int32_t>(role_id_.value_or(0))});
}

void RoleHeadCell::OnClick() {
  // The base click may run a listener that destroys this cell, so its lifetime is watched from
  // before the call and tested before members are used again.
  const auto alive = ui.GetLifetime().Watch();
  BaseRender::OnClick();
  if (!alive.expired()) OpenMenu();
}

void RoleHeadCell::CreateChild() {
  BaseRender::CreateChild();
  if (head_) return;
  head_ = XImage::create();
  head_->setPosition(SIZE / 2, SIZE / 2);
  GetView()->addChild(head_);
}

void RoleHeadCell::OnFlush() {
  // A request still running for the earlier role is cancelled first, so that its picture cannot
  // replace the new one.
  CancelDownload();
  if (role_id_ && AvatarManager::Instance != nullptr) {
    AvatarManager::Instance->UpdateAvatarImg(*head_, *role_id_, prof_, true, !is_online_, sex_);
  } else if (!role_id_ && role_name_ == SYSTEM_NAME) {
    head_->loadTexture(ResPath::GetChat("head_icon"));
    head_->setGrey(false);
  }
}

void RoleHeadCell::CancelDownload() {
  if (head_ && AvatarManager::Instance != nullptr) AvatarManager::Instance->CancelUpdateAvatar(*head_);
}

}  // namespace ostrel
