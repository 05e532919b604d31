/*
 * Keeps the account's roles, unique by role id, and the current role's id, which is held apart
 * from the list and need not match an entry. A pointer from FindRole is valid only until the list
 * changes.
 */
#include "client/game/login/UserVo.h"

#include <algorithm>

#include "client/game/login/LoginCache.h"

namespace ostrel {

void UserVo::ClearRoleList() {
  role_list_.clear();
  cur_role_id_ = 0;
}

void UserVo::AddRole(const RoleListEntry& role_info) {
  if (FindRole(role_info.role_id) == nullptr) role_list_.push_back(role_info);
}

// An unlisted id changes nothing. The current role id is left alone, even when it names the
// removed role.
void UserVo::RemoveRole(uint32_t role_id) {
  std::erase_if(role_list_, [role_id](const RoleListEntry& role) { return role.role_id == role_id; });
}

void UserVo::SetNowRole(uint32_t role_id) {
  LoginCache::Set(LoginCache::SET_NOW_ROLE, role_id);
  cur_role_id_ = role_id;
}

const RoleListEntry* UserVo::FindRole(uint32_t role_id) const {
  const auto found = std::ranges::find(role_list_, role_id, &RoleListEntry::role_id);
  return found != role_list_.end() ? &*found : nullptr;
}

}  // namespace ostrel
