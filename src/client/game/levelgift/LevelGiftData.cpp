/*
 * Finds the gift still to be claimed at a given level by matching the gift table against the
 * server's flags.
 */
#include "client/game/levelgift/LevelGiftData.h"

#include "client/config/ConfigManager.h"

namespace ostrel {
namespace {

constexpr std::string_view TABLE = "vip/PopLevelGiftCfg";

}  // namespace

LevelGiftData::LevelGiftData() : Singleton(this, "LevelGiftData") {}

std::optional<Json> LevelGiftData::AwardOf(const Json& rows, const std::vector<uint8_t>& flags, int level) {
  // Row i belongs to flag i, and a row without a flag is passed over. With levels 10, 20, 20 and
  // flags 1, 1, 0, level 20 yields the third row.
  for (size_t i = 0; i < rows.Size(); ++i) {
    const Json row = rows.At(i);
    if (row["nLevel"].AsInt() == level && i < flags.size() && flags[i] == 0) return row["award"];
  }
  return std::nullopt;
}

std::optional<Json> LevelGiftData::GetAwardByLevel(int level) const {
  if (ConfigManager::Instance == nullptr) return std::nullopt;
  return AwardOf(ConfigManager::Instance->GetServerConfig(TABLE)["Awards"], award_flag_, level);
}

}  // namespace ostrel
