#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/TransmitArea.h"

// System 139: death and revival, travel, the escort convoy and marriage.
namespace ostrel {

// Where the role revives: at the revive point, or on the spot for revive stones or ingots.
enum class REALIVE_TYPE : uint8_t { REALIVE_TYPE_BACK_HOME, REALIVE_TYPE_HERE_GOLD };

// The lists of the teleport window.
enum class TeleportType : uint8_t { CityTeleportType = 1, CountryTeleportType };

// The special NPC dialogs that are told apart from the plain one, which is 0.
enum class NPC_DIALOG_TYPE : uint8_t { ZBT_NPCDLG = 1, ZSSD_NPCDLG };

// Revives the role.
struct CSFuhuoReq : ClientMessage<CSFuhuoReq, 139, 1> {
  REALIVE_TYPE fuhuo_type{};

  template <class IO>
  void Fields(IO& io) {
    io(fuhuo_type);
  }
};

// The role died.
struct SCFuhuoAck : ServerMessage<SCFuhuoAck, 139, 1> {
  uint8_t killer_type = 0;
  std::string killer_name;
  uint32_t auto_fuhuo_time = 0;  // Seconds until it revives by itself.
  uint8_t btn_vis = 0;
  uint8_t free_fuhuo_count = 0;  // The free revivals left.

  template <class IO>
  void Fields(IO& io) {
    io(killer_type, killer_name, auto_fuhuo_time, btn_vis, free_fuhuo_count);
  }
};

// Travels by a button of SCTransmitDialog, named by its `area` and `index`.
struct CSTransmitStoneReq : ClientMessage<CSTransmitStoneReq, 139, 4> {
  uint8_t area_index = 0;
  uint8_t btn_index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(area_index, btn_index);
  }
};

// Travels to a numbered quick-transport point.
struct CSQuicklyTransmitReq : ClientMessage<CSQuicklyTransmitReq, 139, 7> {
  uint16_t index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(index);
  }
};

// A subordinate and its target; every field travels, whatever the flag says.
struct SCSetAscription : ServerMessage<SCSetAscription, 139, 12> {
  int64_t subordinate = 0;
  std::string subordinate_name;
  int32_t subordinate_model_id = 0;
  uint8_t bool_target_point_info = 0;
  int32_t target_scene_id = 0;
  std::string target_npc_name;

  template <class IO>
  void Fields(IO& io) {
    io(subordinate, subordinate_name, subordinate_model_id, bool_target_point_info, target_scene_id,
       target_npc_name);
  }
};

// A monster object to clear.
struct SCNoticeClearUpMonsterInfo : ServerMessage<SCNoticeClearUpMonsterInfo, 139, 13> {
  int64_t monster_entity = 0;

  template <class IO>
  void Fields(IO& io) {
    io(monster_entity);
  }
};

// Starts an escort.
struct CSStartEscort : ClientMessage<CSStartEscort, 139, 18> {
  uint8_t index = 0;  // The convoy's grade, from 1.

  template <class IO>
  void Fields(IO& io) {
    io(index);
  }
};

// The convoy to follow.
struct SCEscortMonsterHandle : ServerMessage<SCEscortMonsterHandle, 139, 46> {
  int64_t escort_handle = 0;  // Its object id; 0 ends the escort.

  template <class IO>
  void Fields(IO& io) {
    io(escort_handle);
  }
};

// An operation of the escort.
struct CSEscortReq : ClientMessage<CSEscortReq, 139, 47> {
  uint8_t request_type = 0;  // 4 continues escorting.

  template <class IO>
  void Fields(IO& io) {
    io(request_type);
  }
};

// The escorts left today. A reward, a time-out or a robber also ends the running one.
struct SCEscortTodayRemainCount : ServerMessage<SCEscortTodayRemainCount, 139, 48> {
  uint8_t award_index = 0;  // Above 0: the grade whose reward was earned.
  uint8_t multiple = 1;     // The factor of that reward.
  int32_t remain_count = 0;
  uint8_t isOutTime = 0;
  std::string name;  // Who robbed the convoy, if anyone.

  template <class IO>
  void Fields(IO& io) {
    io(award_index, multiple, remain_count, isOutTime, name);
  }
};

// Travels from the teleport window.
struct CSUserTeleportReq : ClientMessage<CSUserTeleportReq, 139, 57> {
  TeleportType tab_index{};
  uint8_t scene_index = 0;  // The place in that list, from 1.

  template <class IO>
  void Fields(IO& io) {
    io(tab_index, scene_index);
  }
};

// A special NPC dialog. Only the first three fields travel; the others keep their defaults.
struct SCSpecialNpcDialog : ServerMessage<SCSpecialNpcDialog, 139, 57> {
  Identity obj_id;
  std::string cond;
  std::string bottom;
  NPC_DIALOG_TYPE dialog_type{};
  std::string btn_list;
  int32_t money_type = 0;
  int32_t param = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, cond, bottom);
  }
};

// An operation of marriage.
struct CSMarryRequest : ClientMessage<CSMarryRequest, 139, 58> {
  uint8_t type = 0;     // 0 proposes, 1 answers a proposal, 2 confirms a link clicked in the chat.
  uint32_t params = 0;  // The wedding kind (1 or 2); in an answer, the proposer's object id.
  uint8_t result = 0;   // In an answer, 1 accepts and 0 refuses.

  template <class IO>
  void Fields(IO& io) {
    io(type, params, result);
  }
};

// The teleport is done.
struct SCTeleportInfoRet : ServerMessage<SCTeleportInfoRet, 139, 58> {};

// A proposal, or what became of the player's own.
struct SCToMarryState : ServerMessage<SCToMarryState, 139, 60> {
  uint32_t obj_id = 0;
  std::string name;
  uint32_t level = 0;
  uint8_t wedding_index = 0;
  int8_t isSucc = -1;  // 0 failed, 1 married; anything else is a proposal to answer.

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, name, level, wedding_index, isSucc);
  }
};

// Plays the flying flowers over the whole screen.
struct SCFlyFlower : ServerMessage<SCFlyFlower, 139, 62> {};

// The revive stones that reviving on the spot costs now.
struct SCPlaceReliveConsumeDouble : ServerMessage<SCPlaceReliveConsumeDouble, 139, 94> {
  uint32_t place_relive_consume_double = 0;

  template <class IO>
  void Fields(IO& io) {
    io(place_relive_consume_double);
  }
};

// Whether the revival succeeded.
struct SCFuHuoBoolScucessInformation : ServerMessage<SCFuHuoBoolScucessInformation, 139, 105> {
  uint8_t bool_success = 0;

  template <class IO>
  void Fields(IO& io) {
    io(bool_success);
  }
};

// The revivals left today.
struct SCTodayRemainTimesFuhuo : ServerMessage<SCTodayRemainTimesFuhuo, 139, 122> {
  uint8_t remain_fuhuo_times = 0;

  template <class IO>
  void Fields(IO& io) {
    io(remain_fuhuo_times);
  }
};

// The dialog of the transport stone.
struct SCTransmitDialog : ServerMessage<SCTransmitDialog, 139, 176> {
  std::vector<TransmitArea> area_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, area_list);
    if (!io.IsReading()) return;
    uint8_t place = 0;
    for (TransmitArea& area : area_list) {
      ++place;
      for (TransmitButton& button : area.btn_list) button.area = place;
    }
  }
};

// Travels to the place of a quest.
struct CSTaskTransmitReq : ClientMessage<CSTaskTransmitReq, 139, 180> {
  uint16_t task_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(task_id);
  }
};

// Travels to a scene entry.
struct CSTransmitSceneReq : ClientMessage<CSTransmitSceneReq, 139, 186> {
  uint8_t index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(index);
  }
};

using TravelMessages =
    MessageList<CSFuhuoReq, SCFuhuoAck, CSTransmitStoneReq, CSQuicklyTransmitReq, SCSetAscription,
                SCNoticeClearUpMonsterInfo, CSStartEscort, SCEscortMonsterHandle, CSEscortReq,
                SCEscortTodayRemainCount, CSUserTeleportReq, SCSpecialNpcDialog, CSMarryRequest,
                SCTeleportInfoRet, SCToMarryState, SCFlyFlower, SCPlaceReliveConsumeDouble,
                SCFuHuoBoolScucessInformation, SCTodayRemainTimesFuhuo, SCTransmitDialog, CSTaskTransmitReq,
                CSTransmitSceneReq>;

}  // namespace ostrel
