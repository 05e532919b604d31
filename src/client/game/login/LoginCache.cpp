/*
 * Stores the login as text in the host's data cache and rebuilds the user record from it. The Mark
 * functions note that a reconnection is wanted, Restore and GetRoleToResume read back what it
 * needs, and ClearReconnection ends it. Missing or unreadable numbers fall back to a default.
 */
#include "client/game/login/LoginCache.h"

#include <utility>

#include "client/Globals.h"
#include "client/game/login/UserVo.h"
#include "engine/base/Seal.h"
#include "engine/base/Text.h"
#include "native/HostAdapter.h"

namespace ostrel::LoginCache {
namespace {

constexpr std::string_view MARKED = "true";
constexpr std::string_view UNMARKED = "false";

// The order of the fields in the stored record, which are separated by "##".
enum CrossServerField { ID, ACCOUNT, IP, PORT, FIELD_COUNT };

template <class Number>
Number NumberOf(std::string_view text, Number fallback = 0) {
  // Text that is no integer or does not fit the type gives the fallback: "4294967296" read as
  // uint32_t gives 0 instead of wrapping.
  const auto number = ParseInteger(text);
  return number && std::in_range<Number>(*number) ? static_cast<Number>(*number) : fallback;
}

void RestoreServerList() {
  const std::string text = Get(SERVER_INFO);
  // With nothing stored, or with text that is not JSON, the present server list stays.
  if (text.empty()) return;
  const auto record = Json::Parse(text);
  if (!record) return ErrorLog("the stored server list is not JSON");
  GLOBAL_CONFIG.server_info = *record;
}

}  // namespace

std::string Get(std::string_view key) {
  return HostAdapter::Instance->getDataCache(key);
}

bool IsMarked(std::string_view key) {
  return Get(key) == MARKED;
}

void Set(std::string_view key, std::string_view text) {
  HostAdapter::Instance->setDataCache(key, text);
}

void Set(std::string_view key, int64_t number) {
  Set(key, std::to_string(number));
}

std::optional<CrossServer> GetCrossServer() {
  const std::string record = Get(CROSS_SERVER_INFO);
  if (record.empty()) return std::nullopt;
  std::vector<std::string_view> fields = SplitText(record, "##");
  // Pads a short record so that every index below exists: "7##abc" gives id 7, account "abc", an
  // empty ip and port 0. The fields are views into record, hence the copies into strings.
  fields.resize(FIELD_COUNT);
  return CrossServer{.id = NumberOf<int>(fields[ID]),
                     .account = std::string(fields[ACCOUNT]),
                     .ip = std::string(fields[IP]),
                     .port = NumberOf<int>(fields[PORT])};
}

bool IsReconnecting() {
  return IsMarked(IS_RECONNECT_ING) && !Get(PRVE_ACCOUNT_NAME).empty();
}

void MarkReconnection(const UserVo& user) {
  Set(IS_RECONNECT_ING, MARKED);
  Set(REAL_SERVER_ID, user.real_server_id);
}

void MarkRoleReselection(const UserVo& user) {
  // A reselection is a reconnection with a second mark, which makes GetRoleToResume return
  // nothing.
  MarkReconnection(user);
  Set(IS_RESELECTROLE, MARKED);
}

void ClearReconnection() {
  Set(IS_RECONNECT_ING, UNMARKED);
  Set(IS_RESELECTROLE, UNMARKED);
  // Empty text counts as not stored for this key and the next. The account's own entries stay.
  Set(CROSS_SERVER_INFO, "");
  Set(SERVER_INFO, "");
}

std::optional<uint32_t> GetRoleToResume() {
  const auto role_id = NumberOf<uint32_t>(Get(SET_NOW_ROLE));
  // A role id of 0 stands for a missing or unreadable one.
  if (role_id == 0 || !IsMarked(IS_RECONNECT_ING) || IsMarked(IS_RESELECTROLE)) return std::nullopt;
  return role_id;
}

void Restore(UserVo& user) {
  user.plat_name = Get(PRVE_ACCOUNT_NAME);
  user.re_plat_name = Get(REAL_PLAT_ACCOUNT_NAME);
  user.plat_server_id = NumberOf<int>(Get(PRVE_SRVER_ID));
  user.real_server_id = NumberOf<int>(Get(REAL_SERVER_ID), 1);
  user.plat_account_type = NumberOf<int>(Get(PRVE_PLAT_ACCOUNT_TYPE));
  user.plat_fcm = NumberOf<int>(Get(PRVE_PLAT_FCM));
  user.plat_login_time = NumberOf<int64_t>(Get(PRVE_PLAT_LOGIN_TIME));
  // A key that cannot be unsealed becomes empty, and the rest is still restored.
  user.plat_session_key = UnsealText(Get(PRVE_PLAT_SESSION_KEY)).value_or("");
  user.test_accounts_flag = NumberOf<int>(Get(TEST_ACCOUNTS_FLAG));
  user.is_show_member_num = Get(SUPER_MEMBER);
  user.chargeConfig = Get(CHARGE_CONFIG);
  // Comes after the plain reads because it overrides the server id and the name that they set.
  if (const auto cross_server = GetCrossServer()) {
    user.plat_server_id = cross_server->id;
    // The game server must be given a name: a record without one keeps the account's own.
    if (!cross_server->account.empty()) {
      user.plat_name = cross_server->account;
    } else {
      ErrorLog("the cross server record names no account; the account keeps", user.plat_name);
    }
  }
  // The restored account counts as verified without asking the operator again.
  user.plat_is_verify = true;
  RestoreServerList();
}

}  // namespace ostrel::LoginCache
