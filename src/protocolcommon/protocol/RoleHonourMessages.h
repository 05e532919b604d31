#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/KeyedList.h"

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

// One kind of the wing's attribute pills.
struct WingPillEntry {
  int32_t id = 0;
  int32_t count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(id, count);
  }
};

// The wing evolution: its level and bless, the special images, the pills and the magic circle.
struct SCSwingInfo : ServerMessage<SCSwingInfo, 52, 2> {
  int32_t select_jinhua_img = 0;  // The level whose look is shown.
  int32_t jinhua = 0;
  int32_t jinhua_bless = 0;
  uint32_t special_img_flag = 0;    // Bit i: special image i is active.
  int32_t select_special_img = -1;  // -1: a regular look is shown.
  std::vector<WingPillEntry> shuxingdan_list;
  int32_t grade = 0;  // The magic circle's.
  int32_t use_grade = 0;
  int32_t grade_bless_val = 0;

  template <class IO>
  void Fields(IO& io) {
    io(select_jinhua_img, jinhua, jinhua_bless, special_img_flag, select_special_img);
    List<uint16_t>(io, shuxingdan_list);
    io(grade, use_grade, grade_bless_val);
  }
};

// What an evolution attempt added to the bless value.
struct SCWingGrowExpType : ServerMessage<SCWingGrowExpType, 52, 3> {
  int32_t increase_point = 0;
  uint8_t grow_type = 0;  // 1: with a critical bonus.

  template <class IO>
  void Fields(IO& io) {
    io(increase_point, grow_type);
  }
};

// Shows a look of the wing: a level's, or a special image.
struct CSWingUseImage : ClientMessage<CSWingUseImage, 52, 4> {
  int32_t wing_jinhua = 0;  // The level, or the special image id.
  uint8_t is_special_img = 0;

  template <class IO>
  void Fields(IO& io) {
    io(wing_jinhua, is_special_img);
  }
};

// The end of an evolution request: 0 ends automatic evolution, 1 lets the next automatic request go.
struct SCUppEvolOptResult : ServerMessage<SCUppEvolOptResult, 52, 4> {
  uint8_t result = 0;

  template <class IO>
  void Fields(IO& io) {
    io(result);
  }
};

// Evolves the wing: `repeat_times` attempts at most; with `is_auto_buy` the missing material is bought.
struct CSWingPromoteJinghua : ClientMessage<CSWingPromoteJinghua, 52, 5> {
  uint8_t is_auto_buy = 0;
  uint16_t repeat_times = 1;

  template <class IO>
  void Fields(IO& io) {
    io(is_auto_buy, repeat_times);
  }
};

// The end of a magic-circle request, as SCUppEvolOptResult.
struct SCUppFaZhenOptResult : ServerMessage<SCUppFaZhenOptResult, 52, 5> {
  uint8_t result = 0;

  template <class IO>
  void Fields(IO& io) {
    io(result);
  }
};

// Upgrades the magic circle, as CSWingPromoteJinghua the wing.
struct CSWingFaZhenUpgrade : ClientMessage<CSWingFaZhenUpgrade, 52, 6> {
  uint8_t auto_buy = 0;
  uint16_t repeat_times = 1;

  template <class IO>
  void Fields(IO& io) {
    io(auto_buy, repeat_times);
  }
};

// Shows the look of a magic-circle grade reached.
struct CSWingUseGrade : ClientMessage<CSWingUseGrade, 52, 7> {
  int32_t grade = 0;

  template <class IO>
  void Fields(IO& io) {
    io(grade);
  }
};

// Asks for the wing evolution's info (SCSwingInfo).
struct CSSwingInfoReq : ClientMessage<CSSwingInfoReq, 52, 8> {};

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
    MessageList<CSWingActReq, SCWingInfo, CSWingUpGradeReq, CSAddWingHunshiReq, SCSwingInfo,
                SCWingGrowExpType, CSWingUseImage, SCUppEvolOptResult, CSWingPromoteJinghua,
                SCUppFaZhenOptResult, CSWingFaZhenUpgrade, CSWingUseGrade, CSSwingInfoReq, CSActSoulReq,
                SCActSoulResult, CSExchangeSoulEnergy, CSSoulInfoReq, SCSoulInfo, CSGetTitleInfo,
                SCAllTitleInfo, CSGetTitleWear, SCAddTitleID, SCDeleteTitleID, SCAddTimeTitle,
                CSGetVIPInfoReq, SCIssueVIPInfo, CSGetVIPRewardsReq, SCGetVIPRewardResult,
                CSGetVIPLevRewardsFlagReq, CSEnterVIPSceneEarnTreasuerReq, CSGetVIPBuffReq>;

}  // namespace ostrel
