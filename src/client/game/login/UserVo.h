#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/game/common/RoleIds.h"
#include "engine/base/Singleton.h"
#include "protocolcommon/protocol/LoginMessages.h"

namespace ostrel {

inline constexpr int PLAT_ACCOUNT_TYPE_COMMON = 0;
inline constexpr int PLAT_ACCOUNT_TYPE_TEST = 1;  // Also sees the hidden servers.

// The player's account in this run: who it is to the operator and the game server, the chosen server, its
// roles there and the one being played. GameVoManager owns it.
class UserVo : public Singleton<UserVo> {
 public:
  UserVo() : Singleton(this, "UserVo", OnDuplicate::KEEP_FIRST, " Attempt to create singleton twice!") {}

  // Also forgets the current role.
  void ClearRoleList();
  // An id that is listed already is ignored.
  void AddRole(const RoleListEntry& role_info);
  void RemoveRole(uint32_t role_id);
  const std::vector<RoleListEntry>& GetRoleList() const { return role_list_; }

  // The role need not be listed. The data cache keeps the id for the next reconnection.
  void SetNowRole(uint32_t role_id);
  uint32_t GetNowRole() const { return cur_role_id_; }  // 0 for none.
  const RoleListEntry* GetNowRoleInfo() const { return FindRole(cur_role_id_); }

  // The upper 12 bits of a role id name its server.
  static constexpr int GetServerId(uint32_t role_id) { return RoleIds::ServerIdOf(role_id); }

  std::string plat_name;     // The account name that the game server is given.
  std::string re_plat_name;  // The name as the account step gave it, before the operator replaced it.
  bool plat_is_verify = false;

  // From the operator's verification.
  int plat_account_type = PLAT_ACCOUNT_TYPE_COMMON;
  std::string plat_session_key;  // A secret: never shown, logged or sent.
  int64_t plat_login_time = 0;
  int plat_fcm = 0;
  int test_accounts_flag = 0;
  std::string is_show_member_num;  // The support contact that the game may show.
  std::string chargeConfig;        // Recharge amounts, separated by commas; empty for the default ones.

  int plat_server_id = 1;  // The server being entered.
  int real_server_id = 1;  // The player's home server.
  std::string plat_server_name;
  int32_t account_id = 0;  // The game server's number for the account.

 private:
  const RoleListEntry* FindRole(uint32_t role_id) const;

  std::vector<RoleListEntry> role_list_;
  uint32_t cur_role_id_ = 0;
};

}  // namespace ostrel
