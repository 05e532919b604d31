#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/CommonLeftViewInfo.h"

// System 145: the panels of the daily activities, the escort cart, hang-up, and the left panel of instances.
namespace ostrel {

// The daily activities, by their ids in the activity table. MO_BAI is the worship and YA_SONG the escort.
namespace DAILY_ACTIVITY_TYPE {
inline constexpr int MO_BAI = 1;
inline constexpr int BI_GUAN = 2;
inline constexpr int JU_MO = 3;
inline constexpr int YA_SONG = 4;
inline constexpr int SHUANG_BEI = 5;
inline constexpr int WULIN_ZHENG_BA = 6;
inline constexpr int YUAN_BAO = 7;
inline constexpr int ZHEN_YING = 8;
inline constexpr int WANG_CHENG = 9;
inline constexpr int HANG_HUI = 10;
inline constexpr int GONG_CHENG = 11;
}  // namespace DAILY_ACTIVITY_TYPE

// Gives up the escort.
struct CSQuitEscortReq : ClientMessage<CSQuitEscortReq, 145, 19> {};

// Leaves a daily activity.
struct CSExitActivity : ClientMessage<CSExitActivity, 145, 20> {
  uint32_t act_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(act_id);
  }
};

// The player takes part in a daily activity.
struct SCParticipateActivity : ServerMessage<SCParticipateActivity, 145, 20> {
  uint32_t act_id = 0;
  uint32_t left_sec = 0;  // Only for BI_GUAN.

  template <class IO>
  void Fields(IO& io) {
    io(act_id);
    if (act_id == DAILY_ACTIVITY_TYPE::BI_GUAN) io(left_sec);
  }
};

// What the panel of the running activity shows. Only the fields of that activity are filled; times are
// seconds left when the message arrives, so whoever keeps the record notes the frame clock with it.
struct ActivityPanelState {
  uint32_t act_id = 0;
  int64_t act_left_time = 0;
  uint32_t total_exp = 0;  // For BI_GUAN, this and the material are gains since the last message.
  uint32_t material = 0;
  std::string car_name;  // The escort cart's quality.
  uint8_t is_buy_insure = 0;
  int32_t esc_left_time = 0;
  uint8_t is_double = 0;
  int32_t exp_get = 0;
  int32_t bind_gold = 0;
  int32_t spirit = 0;
  uint32_t paodian_exp = 0;  // From standing in the worship area.
  uint8_t cur_times = 0;
  uint8_t max_times = 0;
  uint32_t worship_exp = 0;
  // ZHEN_YING: the three best scores, the player's, seconds left. WANG_CHENG: the wave, seconds to the next,
  // seconds left. HANG_HUI: the stage, seconds left. WULIN_ZHENG_BA: seconds left. YUAN_BAO: the wave,
  // seconds to the next, seconds left (without them its panel shows its defaults).
  std::vector<int32_t> params;

  template <class IO>
  void Fields(IO& io) {
    using namespace DAILY_ACTIVITY_TYPE;
    io.Reset(*this);
    io(act_id);
    switch (act_id) {
      case JU_MO:
        return As<uint32_t>(io, act_left_time);
      case BI_GUAN:
        As<uint32_t>(io, act_left_time);
        return io(total_exp, material);
      case YA_SONG:
        io(car_name, is_buy_insure, esc_left_time, is_double, exp_get, bind_gold, spirit);
        return As<int32_t>(io, act_left_time);
      case MO_BAI:
        io(paodian_exp, cur_times, max_times, worship_exp, total_exp);
        return As<uint32_t>(io, act_left_time);
      case ZHEN_YING:
      case HANG_HUI:
      case WULIN_ZHENG_BA:
      case WANG_CHENG:
      case YUAN_BAO:
        return List<uint8_t>(io, params);
    }
  }
};

// The panel of the running activity.
struct SCRefreActivityData : ServerMessage<SCRefreActivityData, 145, 21> {
  ActivityPanelState act_data_t;

  template <class IO>
  void Fields(IO& io) {
    io(act_data_t);
  }
};

// Continues the escort.
struct CSContinueEscortReq : ClientMessage<CSContinueEscortReq, 145, 22> {};

// The player left a daily activity.
struct SCExitActivity : ServerMessage<SCExitActivity, 145, 22> {
  uint32_t act_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(act_id);
  }
};

// The escort cart's quality after a refresh.
struct SCRefreshQualityResultPost : ServerMessage<SCRefreshQualityResultPost, 145, 24> {
  uint8_t quality = 0;
  uint8_t refr_time = 0;  // The refreshes so far.

  template <class IO>
  void Fields(IO& io) {
    io(quality, refr_time);
  }
};

// The answer to CSQuitEscortReq.
struct SCQuitEscortResultPost : ServerMessage<SCQuitEscortResultPost, 145, 26> {
  uint8_t result = 0;  // 1 when the escort was abandoned.

  template <class IO>
  void Fields(IO& io) {
    io(result);
  }
};

// The tile where the escort cart is, for the player to walk to.
struct SCMoveToEsCarNear : ServerMessage<SCMoveToEsCarNear, 145, 27> {
  int32_t scene_id = 0;
  std::string scene_name;
  uint16_t pos_x = 0;
  uint16_t pos_y = 0;

  template <class IO>
  void Fields(IO& io) {
    io(scene_id, scene_name, pos_x, pos_y);
  }
};

// Starts hang-up.
struct CSStartHangUp : ClientMessage<CSStartHangUp, 145, 53> {
  int16_t act_id = 0;  // The area.

  template <class IO>
  void Fields(IO& io) {
    io(act_id);
  }
};

// Hang-up runs in an area.
struct SCStartHangUp : ServerMessage<SCStartHangUp, 145, 53> {
  int16_t hangUpAreaId = 0;

  template <class IO>
  void Fields(IO& io) {
    io(hangUpAreaId);
  }
};

// Stops hang-up.
struct CSStopHangUp : ClientMessage<CSStopHangUp, 145, 54> {};

// Hang-up stopped.
struct SCStopHangUp : ServerMessage<SCStopHangUp, 145, 54> {};

// Asks what hang-up has gathered.
struct CSShowRewadHangUp : ClientMessage<CSShowRewadHangUp, 145, 55> {};

// One reward gathered by hang-up.
struct HangUpReward {
  int8_t type = 0;  // The reward kind; some kinds are shown as virtual items.
  int16_t item_id = 0;
  int32_t num = 0;
  int8_t bind = 0;

  template <class IO>
  void Fields(IO& io) {
    io(type, item_id, num, bind);
  }
};

// What hang-up has gathered.
struct SCShowRewadHangUp : ServerMessage<SCShowRewadHangUp, 145, 55> {
  std::vector<HangUpReward> baseReward;

  template <class IO>
  void Fields(IO& io) {
    List<int8_t>(io, baseReward);
  }
};

// Collects the hang-up reward.
struct CSGetRewadHangUp : ClientMessage<CSGetRewadHangUp, 145, 56> {};

// The hang-up reward was collected.
struct SCGetRewadHangUp : ServerMessage<SCGetRewadHangUp, 145, 56> {};

// A button of the left panel was pressed.
struct CSComLeftViewOnClkBtn : ClientMessage<CSComLeftViewOnClkBtn, 145, 57> {
  uint8_t viewType = 0;
  uint8_t btnIndex = 0;  // From 1.

  template <class IO>
  void Fields(IO& io) {
    io(viewType, btnIndex);
  }
};

// Sent at login while hang-up runs.
struct SCGetLoginHangUp : ServerMessage<SCGetLoginHangUp, 145, 57> {};

// The left panel of an instance. A handler ignores a record that is not valid.
struct SCCommonLeftViewInfo : ServerMessage<SCCommonLeftViewInfo, 145, 58> {
  CommonLeftViewInfo info;

  template <class IO>
  void Fields(IO& io) {
    io(info);
  }
};

using DailyActivityMessages =
    MessageList<CSQuitEscortReq, CSExitActivity, SCParticipateActivity, SCRefreActivityData,
                CSContinueEscortReq, SCExitActivity, SCRefreshQualityResultPost, SCQuitEscortResultPost,
                SCMoveToEsCarNear, CSStartHangUp, SCStartHangUp, CSStopHangUp, SCStopHangUp,
                CSShowRewadHangUp, SCShowRewadHangUp, CSGetRewadHangUp, SCGetRewadHangUp,
                CSComLeftViewOnClkBtn, SCGetLoginHangUp, SCCommonLeftViewInfo>;

}  // namespace ostrel
