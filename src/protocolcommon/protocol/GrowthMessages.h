#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"

// System 139: experience refining, reincarnation, special rings and slots, the mind, the office rank,
// experience jade, the older titles and wardrobe, and gift items.
namespace ostrel {

// Reincarnate, or exchange experience for soul.
enum class ZHUANSHEN_OPTYPE : uint8_t { UPGRADE = 1, EXCHANGE };

// Ask for the titles, or select the two that are shown.
enum class TITLE_REQ : uint8_t { INFO = 1, SELECT };

// The kinds of special item.
namespace SHENQI_TYPE {
inline constexpr int YP = 1;
inline constexpr int HD = 2;
inline constexpr int BS = 3;
inline constexpr int SZ = 4;
inline constexpr int MBJZ = 5;
inline constexpr int HSJZ = 6;
inline constexpr int FHJZ = 7;
inline constexpr int XZ = 8;
}  // namespace SHENQI_TYPE

// The state of experience refining.
struct SCGetRefiningExpMsg : ServerMessage<SCGetRefiningExpMsg, 139, 27> {
  uint8_t times = 0;  // The refines done today.
  uint8_t opType = 0;
  std::string str;
  uint32_t exps = 0;
  int32_t reachLevel = 0;  // The level that refining can reach.
  int32_t yb = 0;
  int32_t openTime = 0;  // When the event began, in seconds from MINI_TIME_BASE.

  template <class IO>
  void Fields(IO& io) {
    io(times, opType, str, exps, reachLevel, yb, openTime);
  }
};

// An operation of experience refining.
struct CSRefiningExpReq : ClientMessage<CSRefiningExpReq, 139, 29> {
  uint8_t refining_exp_type = 0;  // 0 asks for the state, 1 refines once.

  template <class IO>
  void Fields(IO& io) {
    io(refining_exp_type);
  }
};

// The soul exchanges left today.
struct SCSoulExchangeCount : ServerMessage<SCSoulExchangeCount, 139, 31> {
  uint8_t remain_count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(remain_count);
  }
};

// Asks for the soul exchanges left.
struct CSGetExSoulCount : ClientMessage<CSGetExSoulCount, 139, 33> {};

// An operation of reincarnation.
struct CSCircleReq : ClientMessage<CSCircleReq, 139, 34> {
  ZHUANSHEN_OPTYPE request_type{};

  template <class IO>
  void Fields(IO& io) {
    io(request_type);
  }
};

// Upgrades a special item.
struct CSForgingEquipReq : ClientMessage<CSForgingEquipReq, 139, 45> {
  uint8_t equip_type = 0;  // A SHENQI_TYPE, or 9 for the bamboo hat.

  template <class IO>
  void Fields(IO& io) {
    io(equip_type);
  }
};

// Upgrades a special ring; the result arrives with the equipment.
struct CSSpecialRingUpLevel : ClientMessage<CSSpecialRingUpLevel, 139, 56> {
  uint8_t viewType = 0;  // 1 the revive ring, 2 the paralysis ring.

  template <class IO>
  void Fields(IO& io) {
    io(viewType);
  }
};

// Activates or upgrades a mind.
struct CSMindUpgradeReq : ClientMessage<CSMindUpgradeReq, 139, 65> {
  uint8_t mindType = 0;  // 1 or 2.

  template <class IO>
  void Fields(IO& io) {
    io(mindType);
  }
};

// Completes a mind task.
struct CSOPMindTask : ClientMessage<CSOPMindTask, 139, 66> {
  uint8_t index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(index);
  }
};

// Asks for the state of the mind; sent with 1 and then with 2.
struct CSGetMindTaskInfo : ClientMessage<CSGetMindTaskInfo, 139, 67> {
  uint8_t opType = 0;

  template <class IO>
  void Fields(IO& io) {
    io(opType);
  }
};

// How often each experience jade was used today.
struct SCExpJadeDayCount : ServerMessage<SCExpJadeDayCount, 139, 67> {
  std::vector<uint8_t> dayCountList;  // In the order of the jade table; a missing entry is 0.

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, dayCountList);
  }
};

// Wears a mind or takes it off.
struct CSGetMindWear : ClientMessage<CSGetMindWear, 139, 68> {
  uint8_t idx = 0;   // The mind, 1 or 2.
  uint8_t flat = 0;  // 1 wears it.

  template <class IO>
  void Fields(IO& io) {
    io(idx, flat);
  }
};

// Which mind tasks are done.
struct SCMindTaskInfo : ServerMessage<SCMindTaskInfo, 139, 68> {
  std::vector<uint8_t> mind_task_info;  // 1 when done; a missing entry is 0.

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, mind_task_info);
  }
};

// Which of the two minds is worn.
struct SCMindWearInfo : ServerMessage<SCMindWearInfo, 139, 69> {
  std::array<uint8_t, 2> mind_wear_info{};  // 1 when worn.

  template <class IO>
  void Fields(IO& io) {
    io(mind_wear_info);
  }
};

// An operation of the office rank.
struct CSGetOfficeUpgrade : ClientMessage<CSGetOfficeUpgrade, 139, 70> {
  uint8_t opType = 0;  // 1 raises it, 2 exchanges experience for exploit, 3 asks for the state.

  template <class IO>
  void Fields(IO& io) {
    io(opType);
  }
};

// The exploit exchanges left today.
struct SCTimesLeft : ServerMessage<SCTimesLeft, 139, 70> {
  uint8_t times = 0;

  template <class IO>
  void Fields(IO& io) {
    io(times);
  }
};

// Opens a gift item, choosing one of its rewards.
struct CSUseItemGift : ClientMessage<CSUseItemGift, 139, 86> {
  uint16_t item_id = 0;
  uint8_t index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(item_id, index);
  }
};

// Whether the reincarnation succeeded.
struct SCReincarnationScuccess : ServerMessage<SCReincarnationScuccess, 139, 118> {
  uint8_t reincarnation_success = 0;

  template <class IO>
  void Fields(IO& io) {
    io(reincarnation_success);
  }
};

// The new grade of a kind of special item.
struct SCEuipmentUpgradeResult : ServerMessage<SCEuipmentUpgradeResult, 139, 145> {
  uint8_t equipment_type = 0;
  uint8_t upgrade_grade = 0;

  template <class IO>
  void Fields(IO& io) {
    io(equipment_type, upgrade_grade);
  }
};

// The result of CSWardrobeReq.
struct SCWardrobe : ServerMessage<SCWardrobe, 139, 162> {
  uint8_t information_id = 0;
  uint8_t bool_success = 0;

  template <class IO>
  void Fields(IO& io) {
    io(information_id, bool_success);
  }
};

// An operation of the older wardrobe; its kind decides which fields travel.
struct CSWardrobeReq : ClientMessage<CSWardrobeReq, 139, 170> {
  uint8_t information_id = 0;
  uint8_t trench_id = 0;
  uint8_t equip_number = 0;
  uint8_t sex = 0;
  uint8_t boolshow = 0;

  template <class IO>
  void Fields(IO& io) {
    io(information_id);
    if (information_id == 1) io(trench_id, equip_number, sex);
    if (information_id == 2) io(trench_id);
    if (information_id == 5) io(boolshow);
  }
};

// The state of the older titles: their flags, and the counters that earn them.
struct SCTitle : ServerMessage<SCTitle, 139, 171> {
  uint32_t title_sign = 0;
  int32_t loading_days = 0;
  uint32_t xunbao_add_consume_gold = 0;
  uint32_t get_gold_50000 = 0;
  uint32_t faction_battle_kill_people = 0;
  uint32_t consume_gold_count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(title_sign, loading_days, xunbao_add_consume_gold, get_gold_50000, faction_battle_kill_people,
       consume_gold_count);
  }
};

// Asks for the cultivation exchanges left.
struct CSExchangeCultivationRemainingTimeReq
    : ClientMessage<CSExchangeCultivationRemainingTimeReq, 139, 174> {};

// An operation of the office badge.
struct CSGovernmentPostReq : ClientMessage<CSGovernmentPostReq, 139, 175> {
  uint8_t information_id = 0;  // 1 activates it.

  template <class IO>
  void Fields(IO& io) {
    io(information_id);
  }
};

// An operation of the older titles.
struct CSTitleReq : ClientMessage<CSTitleReq, 139, 178> {
  TITLE_REQ information_id{};
  uint8_t title1 = 0;
  uint8_t title2 = 0;

  template <class IO>
  void Fields(IO& io) {
    io(information_id);
    if (information_id == TITLE_REQ::SELECT) io(title1, title2);
  }
};

// Uses a special item.
struct CSUseSpecialItemReq : ClientMessage<CSUseSpecialItemReq, 139, 181> {
  uint8_t req_id = 0;  // The other fields travel only with 2.
  uint8_t reward_type = 0;
  Identity item_guid;

  template <class IO>
  void Fields(IO& io) {
    io(req_id);
    if (req_id == 2) io(reward_type, item_guid);
  }
};

using GrowthMessages =
    MessageList<SCGetRefiningExpMsg, CSRefiningExpReq, SCSoulExchangeCount, CSGetExSoulCount, CSCircleReq,
                CSForgingEquipReq, CSSpecialRingUpLevel, CSMindUpgradeReq, CSOPMindTask, CSGetMindTaskInfo,
                SCExpJadeDayCount, CSGetMindWear, SCMindTaskInfo, SCMindWearInfo, CSGetOfficeUpgrade,
                SCTimesLeft, CSUseItemGift, SCReincarnationScuccess, SCEuipmentUpgradeResult, SCWardrobe,
                CSWardrobeReq, SCTitle, CSExchangeCultivationRemainingTimeReq, CSGovernmentPostReq,
                CSTitleReq, CSUseSpecialItemReq>;

}  // namespace ostrel
