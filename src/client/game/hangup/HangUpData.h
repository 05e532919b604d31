#pragma once

#include <string>
#include <vector>

#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Json;

// One hang-up area of the table "welfare/HangUpConfig", in display order.
struct HangUpArea {
  int areaId = 0;
  std::string areaName;
  double attack = 0;  // The combat power it asks for.
  int level = 0;
  std::vector<int64_t> base_reward_counts;  // The first is the experience shown on the area's row.
};

// The hang-up tables: the areas, the store entry that sells boost item 1242, and the seconds between two
// reward-list requests ("welfare/HangUpCity").
struct HangUpConfig {
  std::vector<HangUpArea> areas;
  int buy_store_id = 0;
  int buy_item_id = 0;
  double oneRewardTime = 60;

  // A row whose `areaId` is not its position from 1 is logged: the start request sends the area's id, and
  // the marker compares it, so such a row still works, but the tables disagree with each other.
  static HangUpConfig Read(const Json& areas, const Json& city);
  // Empty, and logged, when a table cannot be loaded.
  static HangUpConfig Load();
};

// Hang-up as the server last told it: the area held, the state, the pending reward rows.
class HangUpData : public Singleton<HangUpData> {
 public:
  static constexpr int IDLE = 0;
  static constexpr int HANGING_UP = 1;
  static constexpr int REWARD_WAITING = 2;

  explicit HangUpData(HangUpConfig cfg = HangUpConfig::Load());

  const HangUpConfig& GetHangUpConfig() const { return cfg_; }
  double GetOneRewardTime() const { return cfg_.oneRewardTime; }

  void SetNowHangUpId(int area_id) { hangUpMapId = area_id; }
  int GetNowHangUpId() const { return hangUpMapId; }
  int GetHangUpState() const { return state; }
  bool GetIsHasReward() const { return isHasReard; }
  // False also empties the rows.
  void SetIsHasReward(bool has_reward);
  const std::vector<HangUpReward>& GetReward() const { return baseReward; }
  // State 1 while an area is held; else 2 while a reward waits, else 0.
  void ChangeState();
  // The rows become the current ones; a positive amount sets the flag, none leaves it as it was.
  void SetShowReward(const SCShowRewadHangUp& message);

 private:
  HangUpConfig cfg_;
  int hangUpMapId = 0;
  int state = IDLE;
  bool isHasReard = false;
  std::vector<HangUpReward> baseReward;
};

}  // namespace ostrel
