#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/TransmitArea.h"

// System 0: talking to NPCs, windows that the server opens, teleports and a few world queries. System 146:
// the dialog of a teleport NPC.
namespace ostrel {

// The kinds of teleport.
namespace TelePort {
inline constexpr int enTpToNpcAtSameScene = 1;
inline constexpr int enActivityTransmit = 2;
}  // namespace TelePort

// Talks to an NPC.
struct CSNpcTalkReq : ClientMessage<CSNpcTalkReq, 0, 5> {
  int64_t obj_id = 0;
  std::string func_name;  // The function of a dialog button; empty asks for the dialog itself.

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, func_name);
  }
};

// Answers a dialog by the index of its button.
struct CSClickNpcTalkReq : ClientMessage<CSClickNpcTalkReq, 0, 6> {
  int64_t obj_id = 0;
  uint8_t index = 0;
  int32_t msg_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, index, msg_id);
  }
};

// Asks to raise inner strength.
struct CSInnerUpReq : ClientMessage<CSInnerUpReq, 0, 8> {};

// Teleports the main role.
struct CSCommonTelePort : ClientMessage<CSCommonTelePort, 0, 9> {
  uint32_t transmit_type = 0;  // A TelePort kind.
  uint32_t param_value_1 = 0;  // For the NPC kinds, the NPC's configured id.
  uint8_t param_value_2 = 0;   // For the NPC kinds, the lowest byte of the scene id.

  template <class IO>
  void Fields(IO& io) {
    io(transmit_type, param_value_1, param_value_2);
  }
};

// Opens or closes an NPC's dialog.
struct SCNpcTalkAck : ServerMessage<SCNpcTalkAck, 0, 11> {
  uint8_t is_open = 0;
  int64_t obj_id = 0;
  std::string talk_str;     // Only when it opens; "$$" in it asks for the special window.
  uint8_t dialog_type = 0;  // Not on the wire.

  template <class IO>
  void Fields(IO& io) {
    io(is_open, obj_id);
    if (is_open != 0) io(talk_str);
  }
};

// Opens or closes a window.
struct SCOpenView : ServerMessage<SCOpenView, 0, 12> {
  uint8_t view_type = 0;  // A row of the table of windows that NPCs open.
  uint8_t is_close = 0;
  std::string param_str;  // Values for the window, separated by commas.
  uint16_t npcId = 0;

  template <class IO>
  void Fields(IO& io) {
    io(view_type, is_close, param_str, npcId);
  }
};

// The ids of the enemy guilds.
struct SCEnemyGuildList : ServerMessage<SCEnemyGuildList, 0, 21> {
  std::vector<int32_t> guild_id_list;

  template <class IO>
  void Fields(IO& io) {
    List<int32_t>(io, guild_id_list);
  }
};

// A dialog box with buttons, a lifetime and a tip.
struct SCOpenDialog : ServerMessage<SCOpenDialog, 0, 22> {
  int64_t npc_obj_id = 0;
  std::string title;
  std::vector<std::string> btn_list;
  uint32_t exist_time = 0;
  int32_t message_id = 0;
  uint8_t message_type = 0;
  std::string tip_text;
  uint16_t icon_id = 0;
  uint8_t auto_index = 0;
  int32_t role_id = 0;
  uint16_t is_open_sys_dialog_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(npc_obj_id, title);
    List<uint8_t>(io, btn_list);
    io(exist_time, message_id, message_type, tip_text, icon_id, auto_index, role_id, is_open_sys_dialog_id);
  }
};

// Asks for the world's civilisation state.
struct CSCivilizationReq : ClientMessage<CSCivilizationReq, 0, 57> {};

// The world's civilisation state.
struct SCCivilizationAck : ServerMessage<SCCivilizationAck, 0, 57> {
  int32_t world_civilizatio_level = 0;
  uint8_t civilizatio_zhuang_times = 0;
  int32_t cheng_zhu_revenue_limit = 0;
  int32_t world_civilizatio_exp_additive = 0;

  template <class IO>
  void Fields(IO& io) {
    io(world_civilizatio_level, civilizatio_zhuang_times, cheng_zhu_revenue_limit,
       world_civilizatio_exp_additive);
  }
};

// Opens the dialog of a teleport NPC.
struct SCTransmitNpcDialog : ServerMessage<SCTransmitNpcDialog, 146, 1> {
  int64_t obj_id = 0;
  std::vector<TransmitArea> area_list;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id);
    List<uint8_t>(io, area_list);
  }
};

using NpcMessages =
    MessageList<CSNpcTalkReq, CSClickNpcTalkReq, CSInnerUpReq, CSCommonTelePort, SCNpcTalkAck, SCOpenView,
                SCEnemyGuildList, SCOpenDialog, CSCivilizationReq, SCCivilizationAck, SCTransmitNpcDialog>;

}  // namespace ostrel
