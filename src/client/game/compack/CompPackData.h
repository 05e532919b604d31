#pragma once

#include <vector>

#include "engine/base/Singleton.h"

namespace ostrel {

class Json;

// One reward of the whole-pack download: an item, given once.
struct CompPackAward {
  int id = 0;
  int bind = 0;
};

// The table "activity/CompPackConfig": the rewards the window shows (at most six).
struct CompPackConfig {
  std::vector<CompPackAward> awards;

  static CompPackConfig Read(const Json& table);
  // Empty, and logged, when it cannot be loaded.
  static CompPackConfig Load();
};

// Whether the main role has claimed the reward on this device, kept in the device's shared values under
// "CompPackGetAward" followed by the role's id.
class CompPackData : public Singleton<CompPackData> {
 public:
  explicit CompPackData(CompPackConfig cfg = CompPackConfig::Load());

  const CompPackConfig& Cfg() const { return cfg_; }
  // False without a main role.
  static bool IsGetAward();
  static bool SaveGetAward();
  // Whether this build downloads the whole pack in the background and so shows the reward.
  static bool IsRewardBuild();

 private:
  CompPackConfig cfg_;
};

}  // namespace ostrel
