#pragma once

#include <cstdint>

#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The two code tables of the worship that go with its data.
namespace WORSHIP_SUPPORT_TYPE {
inline constexpr int DESPISE = 1;
inline constexpr int WORSHIP = 2;
}  // namespace WORSHIP_SUPPORT_TYPE
namespace WORSHIP_MONEY_TYPE {
inline constexpr int BIND_GOLD = 1;
inline constexpr int INGOT = 2;
}  // namespace WORSHIP_MONEY_TYPE

// The five counters of the worship as the server last sent them.
class WorshipData : public Singleton<WorshipData> {
 public:
  WorshipData()
      : Singleton(this, "WorshipData", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !") {}

  uint32_t GetStarNum() const { return state_.star_num; }
  void SetStarNum(uint32_t value) { state_.star_num = value; }
  uint32_t GetVoteCount() const { return state_.vote_count; }
  void SetVoteCount(uint32_t value) { state_.vote_count = value; }
  uint32_t GetMonarchDrawCount() const { return state_.monarch_draw_count; }
  void SetMonarchDrawCount(uint32_t value) { state_.monarch_draw_count = value; }
  uint32_t GetSupportVoteNum() const { return state_.support_vote_num; }
  void SetSupportVoteNum(uint32_t value) { state_.support_vote_num = value; }
  uint32_t GetOpposeVoteNum() const { return state_.oppose_vote_num; }
  void SetOpposeVoteNum(uint32_t value) { state_.oppose_vote_num = value; }

  void SetAll(const WorshipState& state) { state_ = state; }

  // The supporting and opposing shares in percent; both 0 without ballots.
  double GetSupportShare() const;
  double GetOpposeShare() const;

 private:
  WorshipState state_;
};

}  // namespace ostrel
