#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "client/game/fuben/FubenTables.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// The brave checkpoint challenge as the server's notices tell it: the checkpoints cleared, the chests taken
// and the sweeps made, with the chest states and the arithmetic of the next sweep over the challenge table.
class StrenfthFbData : public Singleton<StrenfthFbData> {
 public:
  static constexpr int SweepCountMax = 5;
  static constexpr int ChestStageShift = 5;  // Chest i belongs to checkpoint 5 × i.
  static constexpr int SweepRewardPrice = 10;
  static constexpr int SWEEP_REWARD_ITEM = 462;
  static constexpr size_t MAX_CHESTS = 64;  // The flags of the chests taken are 64 bits.

  // Per sweep since the server's reset: the price's discount and the reward's multiple, both in tenths so
  // that the prices are whole numbers without rounding.
  struct Consume {
    int discount_tenths = 10;
    int reward_mult_tenths = 10;
  };
  static constexpr std::array<Consume, SweepCountMax> ConsumeData{
      {{10, 10}, {8, 15}, {7, 20}, {6, 30}, {5, 40}}};

  // The last notices: each kind keeps what the other kind set.
  struct BraveCheckpoints {
    uint8_t checkpoint_data = 0;  // 1 information, 2 result.
    uint8_t checkpoint_count = 0;
    uint64_t main_checkpoint_rewards = 0;  // Bit i − 1: chest i taken.
    uint8_t remain_times_sweep = 0;        // Sweeps already made.
    STRENFTH_FB_STATE result{};
  };

  enum ChestState { LOCKED = 0, READY = 1, TAKEN = 2 };
  struct Chest {
    ChallengeBox row;
    int index = 0;  // From 1.
    int stage_shift = ChestStageShift;
    ChestState chest_state = LOCKED;
  };

  // A guide item of the challenge's scene: the buff item of a base profession (0 for everyone).
  struct GuideItem {
    int prof = 0;
    int buff_id = 0;
    int item_id = 0;
  };

  explicit StrenfthFbData(std::optional<ChallengeFubenCfg> table);

  const std::optional<ChallengeFubenCfg>& Table() const { return table_; }

  // Keeps a notice; answers the record it leaves.
  const BraveCheckpoints& SetBraveCheckpoints(const SCBraveCheckpoints& notice);

  // Each is none before the first notice.
  const std::optional<BraveCheckpoints>& GetBraveCheckpoints() const { return record_; }
  std::optional<int> GetCheckPointCount() const;
  std::optional<int> GetSweepRemainTime() const;
  std::optional<std::vector<Chest>> GetChestData() const;
  // (reward item, base count B): the sweep items of the checkpoints cleared.
  std::optional<std::pair<int, int>> GetSweepRewardData() const;

  // The next sweep's reward count, and its (price in ingots, discount), given the sweeps remaining.
  double GetSweepRealRewardCount(int remain) const;
  std::pair<double, double> GetSweepConsume(int remain) const;

  static const std::array<GuideItem, 4>& GetStrFbGuideItemCfg();
  // The base profession's row, then the common row.
  static std::vector<GuideItem> GetStrFbGuideItemData(int base_prof);

 private:
  // The row of the next sweep, from the sweeps remaining.
  static const Consume& NextSweep(int remain);
  int BaseCount() const;

  std::optional<ChallengeFubenCfg> table_;
  std::optional<BraveCheckpoints> record_;
};

}  // namespace ostrel
