#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/gameui/BaseRender.h"
#include "client/gameui/popups/MenuEntry.h"

namespace ostrel {

// The entries of a head's menu, in order.
inline constexpr MenuAction RoleHeadDefItems[] = {MenuAction::BROWSE,           MenuAction::TRADE,
                                                  MenuAction::PRIVATE_CHAT,     MenuAction::ADD_FRIEND,
                                                  MenuAction::INVITE_TO_TEAM,   MenuAction::APPLY_TO_TEAM,
                                                  MenuAction::REMOVE_FROM_TEAM, MenuAction::MAKE_TEAM_LEADER,
                                                  MenuAction::INVITE_TO_GUILD,  MenuAction::ADD_TO_BLACKLIST};
// Those that need the other player online, for an owner that wants to remove them.
inline constexpr MenuAction RoleHeadOnlineItems[] = {MenuAction::TRADE,         MenuAction::PRIVATE_CHAT,
                                                     MenuAction::ADD_FRIEND,    MenuAction::INVITE_TO_TEAM,
                                                     MenuAction::APPLY_TO_TEAM, MenuAction::INVITE_TO_GUILD};

// A player's head, grey while offline, which opens the menu of what can be done with that player.
//
//   head_.SetRoleInfo(member.role_id, member.name, member.prof, member.is_online, member.sex);
//   head_.AddClickEventListener({});
class RoleHeadCell : public BaseRender {
 public:
  static constexpr double SIZE = 110;

  // A cell that is not shown draws nothing, and serves only to open the menu.
  explicit RoleHeadCell(bool is_show = true);
  ~RoleHeadCell() override { CancelDownload(); }

  // Without a role id the name "system" shows the system's head.
  void SetRoleInfo(std::optional<uint32_t> role_id, std::string role_name, int prof = 0,
                   bool is_online = true, int sex = 0);

  // Replaces the entries that follow the default ones.
  void AddItems(std::vector<MenuEntry> entries) { extra_items_ = std::move(entries); }
  // Leaves these out of every later menu.
  template <class Actions = std::initializer_list<MenuAction>>
  void RemoveItems(const Actions& actions) {
    removed_items_.insert(std::begin(actions), std::end(actions));
  }
  bool CanAddMenu(MenuAction action) const;
  // Does nothing for the player's own role, or for none.
  void OpenMenu() const;

  void OnClick() override;

 protected:
  void CreateChild() override;
  void OnFlush() override;

 private:
  void CancelDownload();

  bool is_show_;
  std::optional<uint32_t> role_id_ = 0;
  std::string role_name_;
  int prof_ = 0;
  bool is_online_ = true;
  int sex_ = 0;
  std::vector<MenuEntry> extra_items_;
  std::set<MenuAction> removed_items_;
  std::shared_ptr<XImage> head_;
};

}  // namespace ostrel
