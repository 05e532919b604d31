#pragma once

// The open-server activities' table, server/config/activity/OpenServerConfig, as the client reads it: one
// block per sub-activity type under the type's name, each with the first and last day of the type counted
// from the opening day as day 1, and the rows of its page.

#include <array>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace ostrel {

// A target grade of a competition.
struct CompetGradeCfg {
  int level = 0;  // The target value.
  int circl = 0;  // The level competition's reincarnation target; 0 for none.
  int maxCount = 0;
  std::vector<Json> awards;
};

// A stage of a gift pack, bought in turn.
struct GiftStageCfg {
  int yb = 0;
  std::string name;
  std::vector<Json> awards;
};

// A place row of the consumption ranking: `rank` 1 to 3 is that place, 0 places 4 to 10.
struct ConsumePlaceCfg {
  int rank = 0;
  int awardGrade = 0;  // The least consumption for the place.
  std::vector<Json> awards;
};

struct OpenServerBlock {
  bool is_present = false;
  int ActivityOpenDay = 0;
  int ActivityCloseDay = 0;
  // The gift packs by pack number from 1, each its stages in buying order.
  std::vector<std::vector<GiftStageCfg>> gift;
  // The boss groups: monster ids and the group's awards.
  std::vector<std::vector<int>> HuntBossId;
  std::vector<std::vector<Json>> bossAwards;
  // A competition's grades and ranking reward rows.
  std::vector<CompetGradeCfg> grades;
  std::vector<std::vector<Json>> rank;
  // The consumption ranking.
  std::vector<ConsumePlaceCfg> places;
  int comfortCount = 0;
  std::vector<Json> comfortReward;
  // The imperial city's awards.
  std::vector<Json> awards;
};

struct OpenServerConfig {
  static constexpr int TYPE_COUNT = 10;
  // The blocks' names, by type number from 1.
  static constexpr std::array<std::string_view, TYPE_COUNT> NAMES = {
      "OpenServerGift",        "HuntBoss",
      "LevelActivity",         "WingActivity",
      "SpiritualRuneActivity", "SpiritualPearlActivity",
      "StrongActivity",        "CapacityActivity",
      "ActorConsumeRanking",   "HuangChengActivity"};

  std::array<OpenServerBlock, TYPE_COUNT> blocks;

  // The block of a type; null for a number that names none or a block the table lacks.
  const OpenServerBlock* Block(int type) const;

  static OpenServerConfig FromJson(const Json& table);
  static OpenServerConfig Load();
};

}  // namespace ostrel
