#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocolcommon/AttrTable.h"
#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/ItemRecord.h"

// System 7: looking at another player and that player's equipment.
namespace ostrel {

// What an offline player's record is wanted for. Any other value is a plain look.
namespace OUT_LINE_SHOW_TYPE {
inline constexpr int GONG_CHENG = 1;  // A statue of the castle war.
}  // namespace OUT_LINE_SHOW_TYPE

// Asks for the record of an online player.
struct CSGetOtherOneEquipInfo : ClientMessage<CSGetOtherOneEquipInfo, 7, 5> {
  std::string role_name;

  template <class IO>
  void Fields(IO& io) {
    io(role_name);
  }
};

// An online player's record.
struct SCOtherRoleEquipList : ServerMessage<SCOtherRoleEquipList, 7, 5> {
  std::string name;
  std::string guild_name;
  AttrTable attr;
  std::vector<ItemRecord> equip_list;      // Each with its `index`, from 1.
  std::map<uint8_t, uint8_t> equip_slots;  // Equipment position to strengthening level.
  std::string partner_name;                // Empty when unmarried.

  void Fields(MsgAdapter& io);
};

// Asks for the record of a player who may be offline.
struct CSGetOutLinePlayerInfo : ClientMessage<CSGetOutLinePlayerInfo, 7, 7> {
  std::string role_name;
  uint32_t role_id = 0;
  uint8_t show_type = 0;  // An OUT_LINE_SHOW_TYPE.

  template <class IO>
  void Fields(IO& io) {
    io(role_name, role_id, show_type);
  }
};

// The shorter record of a player who may be offline.
struct SCOutlineRoleEquipList : ServerMessage<SCOutlineRoleEquipList, 7, 7> {
  std::string name;
  std::string guild_name;
  AttrTable attr;
  std::vector<ItemRecord> equip_list;
  uint8_t show_type = 0;  // As in the request.
  std::array<uint8_t, 30> equip_slot_msg{};

  void Fields(MsgAdapter& io);
};

// Asks for the record of a player's companion.
struct CSGetOutLineZhanjiangInfo : ClientMessage<CSGetOutLineZhanjiangInfo, 7, 8> {
  uint32_t role_id = 0;
  uint8_t zhanjiang_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, zhanjiang_id);
  }
};

using RoleViewMessages = MessageList<CSGetOtherOneEquipInfo, SCOtherRoleEquipList, CSGetOutLinePlayerInfo,
                                     SCOutlineRoleEquipList, CSGetOutLineZhanjiangInfo>;

}  // namespace ostrel
