#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {
class UserVo;
}

// What the login keeps in the host's data cache, so that it can log in again without the player: after a lost
// connection, or after a restart.
namespace ostrel::LoginCache {

// Marks, set when they read "true".
inline constexpr std::string_view IS_RECONNECT_ING = "IS_RECONNECT_ING";
inline constexpr std::string_view IS_RESELECTROLE = "IS_RESELECTROLE";

// The account.
inline constexpr std::string_view PRVE_ACCOUNT_NAME = "PRVE_ACCOUNT_NAME";
inline constexpr std::string_view REAL_PLAT_ACCOUNT_NAME = "REAL_PLAT_ACCOUNT_NAME";
inline constexpr std::string_view PRVE_PLAT_ACCOUNT_TYPE = "PRVE_PLAT_ACCOUNT_TYPE";
inline constexpr std::string_view PRVE_PLAT_FCM = "PRVE_PLAT_FCM";
inline constexpr std::string_view PRVE_PLAT_LOGIN_TIME = "PRVE_PLAT_LOGIN_TIME";
inline constexpr std::string_view PRVE_PLAT_SESSION_KEY = "PRVE_PLAT_SESSION_KEY";  // Sealed.
inline constexpr std::string_view TEST_ACCOUNTS_FLAG = "TEST_ACCOUNTS_FLAG";
inline constexpr std::string_view SUPER_MEMBER = "SUPER_MEMBER";
inline constexpr std::string_view CHARGE_CONFIG = "CHARGE_CONFIG";

// Where it was playing.
inline constexpr std::string_view SERVER_INFO = "SERVER_INFO";
inline constexpr std::string_view PRVE_SRVER_ID = "PRVE_SRVER_ID";
inline constexpr std::string_view REAL_SERVER_ID = "REAL_SERVER_ID";
inline constexpr std::string_view CROSS_SERVER_INFO = "CROSS_SERVER_INFO";
inline constexpr std::string_view SET_NOW_ROLE = "SET_NOW_ROLE";
inline constexpr std::string_view GUA_JI_TYPE = "GUA_JI_TYPE";

std::string Get(std::string_view key);
bool IsMarked(std::string_view key);
void Set(std::string_view key, std::string_view text);
void Set(std::string_view key, int64_t number);

// The cross server that a reconnection leads to.
struct CrossServer {
  int id = 0;
  std::string account;
  std::string ip;
  int port = 0;
};
std::optional<CrossServer> GetCrossServer();

// True when a reconnection is asked for and there is an account to make it with.
bool IsReconnecting();

// Asks for a reconnection to the role that was played, or to the role selection.
void MarkReconnection(const UserVo& user);
void MarkRoleReselection(const UserVo& user);
void ClearReconnection();

// The role that a pending reconnection is to enter; nothing when the player is to choose.
std::optional<uint32_t> GetRoleToResume();

// Rebuilds the account record and, when one was stored, the server list.
void Restore(UserVo& user);

}  // namespace ostrel::LoginCache
