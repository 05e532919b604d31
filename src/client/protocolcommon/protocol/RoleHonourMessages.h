#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "client/protocolcommon/BaseProtocolStruct.h"
#include "client/protocolcommon/CommonReader.h"
#include "client/protocolcommon/KeyedList.h"

// Four small systems: the older wings (52), the boss soul (53), titles (54) and VIP gifts (57).
namespace ostrel {

// Activates the older wings.
struct CSWingActReq : ClientMessage<CSWingActReq, 52, 1> {};

// The older wings after an upgrade.
struct SCWingInfo : ServerMessage<SCWingInfo, 52, 1> {
  uint32_t star = 0;
  uint8_t result = 0;  // 0 is failure.

  template <class IO>
  void Fields(IO& io) {
    io(star, result);
  }
};

// Upgrades the older wings.
struct CSWingUpGradeReq : ClientMessage<CSWingUpGradeReq, 52, 2> {
  uint8_t use_gold = 0;  // 1 buys what is missing with ingots.

  template <class IO>
  void Fields(IO& io) {
    io(use_gold);
  }
};

// Injects a soul stone into the wings.
struct CSAddWingHunshiReq : ClientMessage<CSAddWingHunshiReq, 52, 3> {
  int32_t hunshi_id = 0;  // The stone's item id.

  template <class IO>
  void Fields(IO& io) {
    io(hunshi_id);
  }
};

// Activates the next point of the boss soul.
struct CSActSoulReq : ClientMessage<CSActSoulReq, 53, 1> {};

// The answer to CSActSoulReq.
struct SCActSoulResult : ServerMessage<SCActSoulResult, 53, 1> {
  uint8_t result = 0;  // 0 is success.

  template <class IO>
  void Fields(IO& io) {
    io(result);
  }
};

// Exchanges role levels for soul energy.
struct CSExchangeSoulEnergy : ClientMessage<CSExchangeSoulEnergy, 53, 2> {};

// Asks for SCSoulInfo.
struct CSSoulInfoReq : ClientMessage<CSSoulInfoReq, 53, 3> {};

// The exchanges for soul energy used today.
struct SCSoulInfo : ServerMessage<SCSoulInfo, 53, 3> {
  uint8_t exchange_times = 0;

  template <class IO>
  void Fields(IO& io) {
    io(exchange_times);
  }
};

// How long a title is held; both times count seconds from MINI_TIME_BASE. The full list sends the expiry
// unsigned, the single titles signed.
template <class Expiry>
struct TitleTerm {
  Expiry remain_time = 0;    // Despite its name, when the title lapses; 0 for never.
  uint32_t server_time = 0;  // When the message was sent.

  // How far the server's clock is ahead of the device's, which read `device_time` as the message arrived.
  int64_t TimeInterval(int64_t device_time) const { return server_time + MINI_TIME_BASE - device_time; }

  template <class IO>
  void Fields(IO& io) {
    io(remain_time, server_time);
  }
};

// One title that the role holds.
struct TitleVo {
  uint16_t title_id = 0;
  TitleTerm<int32_t> term;

  template <class IO>
  void Fields(IO& io) {
    io(title_id, term);
  }
};

// Asks for the role's titles.
struct CSGetTitleInfo : ClientMessage<CSGetTitleInfo, 54, 1> {};

// Every title of the role.
struct SCAllTitleInfo : ServerMessage<SCAllTitleInfo, 54, 1> {
  std::map<uint16_t, TitleTerm<uint32_t>> title_data_list;  // By title id.

  template <class IO>
  void Fields(IO& io) {
    KeyedList<int32_t>(io, title_data_list);
  }
};

// Wears a title.
struct CSGetTitleWear : ClientMessage<CSGetTitleWear, 54, 2> {
  uint16_t id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(id);
  }
};

// The role gained a title.
struct SCAddTitleID : ServerMessage<SCAddTitleID, 54, 2> {
  TitleVo cur_title_vo;

  template <class IO>
  void Fields(IO& io) {
    io(cur_title_vo);
  }
};

// The role lost a title.
struct SCDeleteTitleID : ServerMessage<SCDeleteTitleID, 54, 3> {
  uint16_t title_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(title_id);
  }
};

// A timed title has a new expiry.
struct SCAddTimeTitle : ServerMessage<SCAddTimeTitle, 54, 4> {
  TitleVo add_title_title_vo;

  template <class IO>
  void Fields(IO& io) {
    io(add_title_title_vo);
  }
};

// Asks which VIP gifts were taken.
struct CSGetVIPInfoReq : ClientMessage<CSGetVIPInfoReq, 57, 1> {};

// Which VIP gifts were taken.
struct SCIssueVIPInfo : ServerMessage<SCIssueVIPInfo, 57, 1> {
  std::vector<uint8_t> recv_vip_reward_flag;  // Their VIP levels.
  int32_t vip_lev = 0;                        // This and the next are not on the wire.
  int32_t charge_total_yuanbao = 0;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, recv_vip_reward_flag);
  }
};

// Takes the gift of a VIP level.
struct CSGetVIPRewardsReq : ClientMessage<CSGetVIPRewardsReq, 57, 2> {
  uint8_t lev_reward = 0;

  template <class IO>
  void Fields(IO& io) {
    io(lev_reward);
  }
};

// The gift of a VIP level was taken.
struct SCGetVIPRewardResult : ServerMessage<SCGetVIPRewardResult, 57, 2> {
  uint8_t recv_vip_reward_level = 0;

  template <class IO>
  void Fields(IO& io) {
    io(recv_vip_reward_level);
  }
};

// Asks for the flags of the VIP level rewards.
struct CSGetVIPLevRewardsFlagReq : ClientMessage<CSGetVIPLevRewardsFlagReq, 57, 7> {};

// Enters a treasure scene for VIPs.
struct CSEnterVIPSceneEarnTreasuerReq : ClientMessage<CSEnterVIPSceneEarnTreasuerReq, 57, 9> {
  uint8_t scene_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(scene_type);
  }
};

// Takes the VIP buff.
struct CSGetVIPBuffReq : ClientMessage<CSGetVIPBuffReq, 57, 10> {};

using RoleHonourMessages =
    MessageList<CSWingActReq, SCWingInfo, CSWingUpGradeReq, CSAddWingHunshiReq, CSActSoulReq, SCActSoulResult,
                CSExchangeSoulEnergy, CSSoulInfoReq, SCSoulInfo, CSGetTitleInfo, SCAllTitleInfo,
                CSGetTitleWear, SCAddTitleID, SCDeleteTitleID, SCAddTimeTitle, CSGetVIPInfoReq,
                SCIssueVIPInfo, CSGetVIPRewardsReq, SCGetVIPRewardResult, CSGetVIPLevRewardsFlagReq,
                CSEnterVIPSceneEarnTreasuerReq, CSGetVIPBuffReq>;

}  // namespace ostrel
