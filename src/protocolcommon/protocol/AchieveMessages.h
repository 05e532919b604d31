#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"

// System 28: achievements, the medal, badges and achievement titles.
namespace ostrel {

// How often an achievement event has happened.
struct AchieveCounter {
  uint16_t eventid = 0;  // An ACHIEVE_ATOM_EVENT_ID.
  int32_t counts = 0;

  template <class IO>
  void Fields(IO& io) {
    io(eventid, counts);
  }
};

// Asks for the whole achievement state.
struct CSAchieveInfoReq : ClientMessage<CSAchieveInfoReq, 28, 1> {};

// The whole achievement state.
struct SCAchieveInfo : ServerMessage<SCAchieveInfo, 28, 1> {
  std::array<int8_t, 256> reward_flag_t{};  // Two bits per achievement, lowest first.
  std::vector<AchieveCounter> type_flag_t;

  // False for an id that the flags have no room for.
  bool IsFinished(size_t achieve_id) const { return HasFlag(achieve_id, 0); }
  bool IsRewarded(size_t achieve_id) const { return HasFlag(achieve_id, 1); }

  bool HasFlag(size_t achieve_id, int flag) const {
    constexpr size_t PER_BYTE = 4;
    return achieve_id / PER_BYTE < reward_flag_t.size() &&
           HasBit(reward_flag_t[achieve_id / PER_BYTE], 2 * static_cast<int>(achieve_id % PER_BYTE) + flag);
  }

  template <class IO>
  void Fields(IO& io) {
    io(reward_flag_t);
    List<int32_t>(io, type_flag_t);
  }
};

// Claims the reward of an achievement or a liveness chest.
struct CSAchieveRewardReq : ClientMessage<CSAchieveRewardReq, 28, 2> {
  uint16_t achieve_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(achieve_id);
  }
};

// An achievement is finished.
struct SCFinishOneAchieve : ServerMessage<SCFinishOneAchieve, 28, 2> {
  uint16_t achieve_id = 0;
  uint16_t badge_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(achieve_id, badge_id);
  }
};

// Upgrades the medal.
struct CSAchieveUpgradeMedal : ClientMessage<CSAchieveUpgradeMedal, 28, 3> {};

// Asks for the titles. It has the numbers of the medal upgrade, so it is not sent.
struct CSAchieveTitleInfoReq : ClientMessage<CSAchieveTitleInfoReq, 28, 3> {};

// The counter of an achievement event changed.
struct SCAchieveFinishEventtRigger : ServerMessage<SCAchieveFinishEventtRigger, 28, 3> {
  uint16_t achieveId = 0;
  uint16_t eventid = 0;
  int32_t achieve_count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(achieveId, eventid, achieve_count);
  }
};

// Wears a title.
struct CSAchieveTitleSet : ClientMessage<CSAchieveTitleSet, 28, 4> {
  uint16_t title_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(title_id);
  }
};

// The result of a claim.
struct SCAchieveRewardResult : ServerMessage<SCAchieveRewardResult, 28, 4> {
  uint16_t achieve_id = 0;
  uint8_t result = 0;  // 0 is failure; anything else is the new reward flag.

  template <class IO>
  void Fields(IO& io) {
    io(achieve_id, result);
  }
};

// Asks for the badges.
struct CSAchieveBadgeInfoReq : ClientMessage<CSAchieveBadgeInfoReq, 28, 5> {};

// Asks for a title's name.
struct CSAchieveTitleNameReq : ClientMessage<CSAchieveTitleNameReq, 28, 6> {};

// The role gained a title.
struct SCAchieveAddTitle : ServerMessage<SCAchieveAddTitle, 28, 6> {
  uint16_t title_id = 0;
  uint32_t over_time = 0;  // When it expires.

  template <class IO>
  void Fields(IO& io) {
    io(title_id, over_time);
  }
};

// Exchanges a title.
struct CSAchieveExchangeTitle : ClientMessage<CSAchieveExchangeTitle, 28, 7> {
  uint16_t operate = 0;

  template <class IO>
  void Fields(IO& io) {
    io(operate);
  }
};

// The role lost a title.
struct SCAchieveLoseTitle : ServerMessage<SCAchieveLoseTitle, 28, 7> {
  uint16_t title_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(title_id);
  }
};

// The number of badges; whatever follows it is not read.
struct SCAchieveBadgeList : ServerMessage<SCAchieveBadgeList, 28, 8> {
  uint16_t count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(count);
  }
};

// The name of a title.
struct SCAchieveGetTitle : ServerMessage<SCAchieveGetTitle, 28, 9> {
  std::string title_name;

  template <class IO>
  void Fields(IO& io) {
    io(title_name);
  }
};

using AchieveMessages =
    MessageList<CSAchieveInfoReq, SCAchieveInfo, CSAchieveRewardReq, SCFinishOneAchieve,
                CSAchieveUpgradeMedal, CSAchieveTitleInfoReq, SCAchieveFinishEventtRigger, CSAchieveTitleSet,
                SCAchieveRewardResult, CSAchieveBadgeInfoReq, CSAchieveTitleNameReq, SCAchieveAddTitle,
                CSAchieveExchangeTitle, SCAchieveLoseTitle, SCAchieveBadgeList, SCAchieveGetTitle>;

}  // namespace ostrel
