#pragma once

// The keys of the uploaded head pictures, which the game server keeps for each role: the player's own go up
// when the head picker has uploaded a pair (or gone back to the default head), and the server tells the keys
// of the roles the player may see, by which the avatar manager draws their heads.

namespace ostrel {

struct SCRoleAvatarKeys;

namespace RoleAvatarKeys {

// 0 and 0 go back to the profession's default head.
void SendSetAvatarTimeStamp(int big_key, int small_key);
// The avatar manager takes every role's keys; the main role's record takes its own, so the head bar shows
// the uploaded head.
void OnRoleAvatarKeys(const SCRoleAvatarKeys& message);

}  // namespace RoleAvatarKeys
}  // namespace ostrel
