#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"

// System 255, the first exchange on a new connection: the account login and the role list.
namespace ostrel {

// SCLoginFailAck::error_code.
enum class TAG_LOGIN_OP_ERROR : uint8_t {
  SUCCESS,
  PASSWD_ERROR,
  NOACCOUNT,
  IS_ONLINE,
  SERVER_BUSY,
  SERVER_CLOSE,
  SESSION_SERVER_ERROR,
  SERVER_NOT_EXISTING,
  FCM_LIMITED,
  SESSION_SERVER_CLOSE,
  DB_SERVER_CLOSE,
  LOGIN_IP_LIMIT,
  IP_ERROR,
  IP_TOO_MANY_CONNECT,
  IP_MD5_ERROR,
  SIGN_OUTOF_DATE,
  TIME_FORMAT_ERROR,
  ACCOUNT_SEAL,
};

// SCCreateRoleAck::result.
enum class TAG_NAME_SERVER_OP_ERROR : int8_t {
  SUCCESS,
  INVALID_NAME,
  DATA_BASE_ERROR,
  DATA_BASE_CALL_ERROR,
  NAMEINUSE,
  TIME_OUT = -1,  // 65535 on the server, cut to the one byte that travels.
};

// SCDelRoleAck::result.
enum class ERROR_DEFINITION : int8_t {
  NOERR = 0,
  SQL = 101,
  SESS,
  GAMESER,
  DATASAVE,
  SELACTOR,
  NOGATE,
  NOUSER,
  SEX,
  NORANDOMNAME,
  ZY,
  JOB,
  GUILD,  // The role still belongs to a guild.
  SELSERVER,
  SQL_NOT_CONNECT,
  PASSWD_ERR,
  PASSWD_EXIST,
};

// Answered by the role list or a failure. The password, sign and identity come from the client's settings.
struct CSLoginReq : ClientMessage<CSLoginReq, 255, 1> {
  std::string account;
  std::string password;
  uint32_t server_span_id = 1;  // The server chosen in the list.
  uint32_t server_id = 1;       // The server that really hosts it.
  std::string sign;
  std::string identity;

  template <class IO>
  void Fields(IO& io) {
    io(account, password, server_span_id, server_id, sign, identity);
  }
};

struct SCLoginFailAck : ServerMessage<SCLoginFailAck, 255, 1> {
  TAG_LOGIN_OP_ERROR error_code = TAG_LOGIN_OP_ERROR::SUCCESS;

  template <class IO>
  void Fields(IO& io) {
    io(error_code);
  }
};

struct CSCreateAccountReq : ClientMessage<CSCreateAccountReq, 255, 2> {
  std::string account;
  std::string password;
  std::string identity;

  template <class IO>
  void Fields(IO& io) {
    io(account, password, identity);
  }
};

struct RoleListEntry {
  uint32_t role_id = 0;
  std::string role_name;
  uint8_t avatar = 0;
  uint8_t sex = 0;
  int16_t level = 0;
  uint8_t prof = 0;
  uint8_t camp = 0;
  int8_t cycle_level = 0;  // The reincarnation level.
  uint8_t status = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, role_name, avatar, sex, level, prof, camp, cycle_level, status);
  }
};

struct SCRoleListAck : ServerMessage<SCRoleListAck, 255, 2> {
  int32_t account_id = 0;
  std::vector<RoleListEntry> role_list;
  uint8_t last_role_index = 0;
  uint8_t min_camp = 0;
  uint16_t param1 = 0;
  uint8_t param2 = 0;
  uint8_t param3 = 0;

  template <class IO>
  void Fields(IO& io) {
    io(account_id);
    List<int8_t>(io, role_list);
    io(last_role_index, min_camp, param1, param2, param3);
  }
};

struct CSRoleListReq : ClientMessage<CSRoleListReq, 255, 3> {};

struct SCCreateRoleAck : ServerMessage<SCCreateRoleAck, 255, 3> {
  uint32_t role_id = 0;
  TAG_NAME_SERVER_OP_ERROR result = TAG_NAME_SERVER_OP_ERROR::SUCCESS;

  // Writes the answer to the log; for its handler, as the field definition has no effects.
  void LogFields() const;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, result);
  }
};

struct CSCreateRoleReq : ClientMessage<CSCreateRoleReq, 255, 4> {
  std::string name;
  int8_t sex = 0;
  int8_t prof = 0;
  int8_t avatar = 0;
  uint8_t camp = 0;

  template <class IO>
  void Fields(IO& io) {
    io(name, sex, prof, avatar, camp);
  }
};

struct SCDelRoleAck : ServerMessage<SCDelRoleAck, 255, 4> {
  uint32_t role_id = 0;
  ERROR_DEFINITION result = ERROR_DEFINITION::NOERR;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, result);
  }
};

struct CSDelRoleReq : ClientMessage<CSDelRoleReq, 255, 5> {
  uint32_t role_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id);
  }
};

using LoginMessages =
    MessageList<CSLoginReq, SCLoginFailAck, CSCreateAccountReq, SCRoleListAck, CSRoleListReq, SCCreateRoleAck,
                CSCreateRoleReq, SCDelRoleAck, CSDelRoleReq>;

}  // namespace ostrel
