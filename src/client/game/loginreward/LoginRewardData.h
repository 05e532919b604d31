#pragma once

#include <map>
#include <optional>
#include <vector>

#include "client/game/common/CellItem.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Json;

// The seven-day login reward as the server counts it: the login days so far and a claim flag per day (1
// claimed, 0 claimable once reached, anything else neither claimed nor counted), with the gifts of each day
// from the table "welfare/SevenGoodGiftCfg".
class LoginRewardData : public Singleton<LoginRewardData> {
 public:
  using DayGifts = std::vector<CellItem>;

  explicit LoginRewardData(std::vector<DayGifts> gifts = LoadGifts());
  static std::vector<DayGifts> ReadGifts(const Json& table);
  static std::vector<DayGifts> LoadGifts();

  // Keeps the flags of the days a message lists; the days it does not list keep theirs.
  void MergeFlags(const std::map<int, int>& flags);
  void SetAddLoginTimes(int days) { add_login_times = days; }
  int GetAddLoginTimes() const { return add_login_times; }
  int GetLoginRewardFlag(int day) const;
  const std::map<int, int>& GetFlags() const { return login_reward_flag; }
  // A day's gifts, or none for a day without a row or gifts.
  const DayGifts* GetLoginRewardData(int day) const;
  int DayCount() const { return static_cast<int>(gifts_.size()); }

  // The reached days not yet claimed. It also works out whether every listed day is reached and claimed;
  // a map with no day listed is not all claimed, since the server has said nothing yet.
  int CheckLoginReward();
  // Tells the main screen to lay out its icon bar again when the value changes.
  void SetIsReceiveAll(bool is_receive_all);
  bool IsReceiveAll() const { return is_receive_all; }
  // The day the page shows first: the first day up to one after the days reached that is not claimed, else
  // the last day reached.
  int GetShowIndexFirst() const;

 private:
  std::vector<DayGifts> gifts_;
  int add_login_times = 0;
  std::map<int, int> login_reward_flag;
  bool is_receive_all = false;
};

}  // namespace ostrel
