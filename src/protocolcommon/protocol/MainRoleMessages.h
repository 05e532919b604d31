#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/CommonReader.h"

// System 0: entering the game, the main role's record, the heartbeat and notices about the connection.
namespace ostrel {

// Why the server closes a connection.
enum class CloseType : uint8_t {
  CT_ACTORDEL,    // The role was deleted.
  CT_OTHERLOGIN,  // The account logged in elsewhere.
  CT_NORMALLOGIN,
  CT_CLIENTOUTTIME,
  CT_USEWAIGUA,  // A cheating tool was found.
  CT_GMKICKOUT,
};

// The names in a player's `all_name`, a text of positions separated by backslashes. A missing one is empty.
struct RoleNames {
  std::string name;
  std::string guild_name;
  std::string partner_name;

  static RoleNames Parse(std::string_view all_name);
};

// Answered by SCCreateMainRole.
struct CSLoginRoleReq : ClientMessage<CSLoginRoleReq, 0, 1> {
  uint32_t account_id = 0;
  uint32_t role_id = 0;
  int32_t role_index = 0;
  std::string sDevice_id;

  template <class IO>
  void Fields(IO& io) {
    io(account_id, role_id, role_index, sDevice_id);
  }
};

struct SCLoginRoleAck : ServerMessage<SCLoginRoleAck, 0, 1> {
  uint8_t result = 0;

  template <class IO>
  void Fields(IO& io) {
    io(result);
  }
};

struct CSHeartBeatReq : ClientMessage<CSHeartBeatReq, 0, 2> {};

struct SCCreateMainRole : ServerMessage<SCCreateMainRole, 0, 3> {
  int64_t obj_id = 0;
  AttrTable attr;
  std::string all_name;  // See RoleNames.
  int32_t nCreateServerId = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id);
    Value<uint16_t>(io, OBJ_ATTR::MAX);  // Every slot follows, whatever this count says.
    attr.AllSlots(io);
    io(all_name, nCreateServerId);
  }
};

struct CSTestHeartBeatReq : ClientMessage<CSTestHeartBeatReq, 0, 7> {
  int64_t cur_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(cur_time);
  }
};

struct SCMainRoleAttrChange : ServerMessage<SCMainRoleAttrChange, 0, 7> {
  std::vector<AttrChange> attr_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, attr_list);
  }
};

struct SCHeartBeatAck : ServerMessage<SCHeartBeatAck, 0, 10> {
  int64_t server_time = 0;  // Seconds since MINI_TIME_BASE.

  template <class IO>
  void Fields(IO& io) {
    io(server_time);
  }
};

// The start of a transfer to another game server.
struct SCTransmitBegin : ServerMessage<SCTransmitBegin, 0, 51> {
  int32_t target_server_id = 0;
  std::string ip_str;
  int32_t port = 0;

  template <class IO>
  void Fields(IO& io) {
    io(target_server_id, ip_str, port);
  }
};

struct SCCrossServerState : ServerMessage<SCCrossServerState, 0, 52> {
  uint8_t state = 0;

  template <class IO>
  void Fields(IO& io) {
    io(state);
  }
};

// A request failed for want of money.
struct SCSendNotEnough : ServerMessage<SCSendNotEnough, 0, 64> {
  uint8_t currencyType = 0;  // An EMONEYTYPE.
  int32_t currencyCount = 0;

  template <class IO>
  void Fields(IO& io) {
    io(currencyType, currencyCount);
  }
};

struct SCDisconnectServerNotice : ServerMessage<SCDisconnectServerNotice, 0, 69> {
  CloseType reason = CloseType::CT_ACTORDEL;

  template <class IO>
  void Fields(IO& io) {
    io(reason);
  }
};

struct SCMainRoleLevelUp : ServerMessage<SCMainRoleLevelUp, 0, 70> {
  uint16_t level = 0;

  template <class IO>
  void Fields(IO& io) {
    io(level);
  }
};

struct SCTestAccountsFlag : ServerMessage<SCTestAccountsFlag, 0, 71> {
  uint8_t isTestAccount = 0;

  template <class IO>
  void Fields(IO& io) {
    io(isTestAccount);
  }
};

// Sends the client back to the role selection.
struct SCReturnLoginTips : ServerMessage<SCReturnLoginTips, 0, 73> {
  uint8_t op_type = 0;  // 0 after asking the player, 1 at once.

  template <class IO>
  void Fields(IO& io) {
    io(op_type);
  }
};

using MainRoleMessages =
    MessageList<CSLoginRoleReq, SCLoginRoleAck, CSHeartBeatReq, SCCreateMainRole, CSTestHeartBeatReq,
                SCMainRoleAttrChange, SCHeartBeatAck, SCTransmitBegin, SCCrossServerState, SCSendNotEnough,
                SCDisconnectServerNotice, SCMainRoleLevelUp, SCTestAccountsFlag, SCReturnLoginTips>;

}  // namespace ostrel
