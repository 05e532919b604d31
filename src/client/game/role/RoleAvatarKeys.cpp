/*
 * Sends the player's pair of head picture keys to the server and passes the pairs it reports on to
 * the avatar manager and the main role's record.
 */
#include "client/game/role/RoleAvatarKeys.h"

#include "client/game/role/RoleData.h"
#include "client/manager/AvatarManager.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"

namespace ostrel::RoleAvatarKeys {

void SendSetAvatarTimeStamp(int big_key, int small_key) {
  CSSetAvatarTimeStamp{.avatar_key_big = big_key, .avatar_key_small = small_key}.EncodeAndSend();
}

void OnRoleAvatarKeys(const SCRoleAvatarKeys& message) {
  for (const AvatarKeyEntry& keys : message.avatar_list) {
    if (AvatarManager::Instance != nullptr)
      AvatarManager::Instance->SetAvatarKey(keys.role_id, keys.avatar_key_big, keys.avatar_key_small);
    // The manager has the pair before the record changes, so code that reacts to the attribute
    // finds the new keys there.
    if (RoleData::Instance == nullptr || keys.role_id != RoleData::Instance->role_vo.RoleId()) continue;
    RoleData::Instance->SetAttr("avatar_key_big", VoValue(static_cast<int64_t>(keys.avatar_key_big)));
    RoleData::Instance->SetAttr("avatar_key_small", VoValue(static_cast<int64_t>(keys.avatar_key_small)));
  }
}

}  // namespace ostrel::RoleAvatarKeys
