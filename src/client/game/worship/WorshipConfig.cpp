/*
 * Turns the server's worship table into plain values with defaults, and limits star levels to the
 * range that table sets.
 */
#include "client/game/worship/WorshipConfig.h"

#include <algorithm>

#include "client/config/ConfigManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace ostrel {

WorshipMonarchCfg WorshipMonarchCfg::Read(const Json& table) {
  WorshipMonarchCfg config;
  config.MaxVoteCount = table["MaxVoteCount"].AsInt(config.MaxVoteCount);
  // At least 1, because ClampStar needs an upper bound that is not below its lower bound of 1.
  config.MaxStarNum = std::max(1, table["MaxStarNum"].AsInt(config.MaxStarNum));
  const std::vector<Json> rows = table["MonarchVoteCfg"].Items();
  for (size_t k = 0; k < rows.size(); ++k) {
    // Rows count from 0 but star levels from 1, so the first row is stored under level 1.
    config.MonarchVoteCfg[static_cast<int>(k) + 1] = {.poll_num = rows[k]["poll_num"].AsInt(),
                                                      .award = rows[k]["Award"].At(0)["count"].AsInt64()};
  }
  const Json renovate = table["MonarchRenovateConsmue"].At(0);
  // Stays unset without a first row, which differs from a count of 0.
  if (renovate.IsObject()) config.MonarchRenovateConsmue = renovate["count"].AsInt64();
  config.MonarchGiveAward = table["MonarchGiveAward"].At(0)["count"].AsInt64();
  return config;
}

WorshipMonarchCfg WorshipMonarchCfg::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  const Json table = ConfigManager::Instance->GetServerConfig("activity/WorshipMonarchCfg");
  if (!table.IsObject()) {
    ErrorLog("[WorshipMonarchCfg] the table activity/WorshipMonarchCfg cannot be loaded");
    return {};
  }
  return Read(table);
}

int WorshipMonarchCfg::ClampStar(int64_t star_num) const {
  // With a maximum of 10, level 0 becomes 1 and 14 becomes 10. Clamping happens in 64 bits, before
  // the narrowing to int.
  return static_cast<int>(std::clamp<int64_t>(star_num, 1, MaxStarNum));
}

}  // namespace ostrel
