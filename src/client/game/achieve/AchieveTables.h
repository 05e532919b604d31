#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/game/role/RoleData.h"

namespace ostrel {

class ConfigManager;
class Json;

// A reward row of an achievement: an item (type 0) or a reward kind of tagAwardType with its amount.
struct AchieveAward {
  int type = 0;
  int id = 0;
  int count = 0;
  int bind = 0;
};

// Where a liveness task takes the player: a window ("view", "Boss#50") or a point ("point", "22#2").
struct AchieveOperation {
  std::string oType;
  std::string parames;
};

// The one record of an achievement's table.
struct AchieveRecord {
  int id = 0;
  std::string name;
  int groupId = 0;
  int showPos = 0;
  bool isDelete = false;
  int event_id = 0;  // Of the first condition.
  int count = 0;     // The first condition's target.
  std::vector<AchieveAward> awards;
  std::optional<AchieveOperation> operation;

  static std::optional<AchieveRecord> Read(const Json& table);
};

// A step of the medal: what the step from this position to the next costs, the requirement shown and the
// attributes the medal gives here.
struct MedalRow {
  int64_t needcoin = 0;
  int64_t needexp = 0;
  int circle = 0;
  int level = 0;
  std::vector<AttrBonus> attr;  // Each with its profession.
};

struct MedalLevel {
  std::string name;
  int icon = -1;
};

struct BadgeTable {
  int openLvl = 0;
  int starToLvl = 5;
  std::vector<MedalLevel> medal;      // Medal level L at L - 1.
  std::vector<MedalRow> leveldetail;  // Position p at p - 1.

  static BadgeTable Read(const Json& table);
};

// The definitions of the achievements, read once: they stay valid when the configuration manager drops the
// tables.
struct AchieveTables {
  int max = -1;                          // The highest achievement id.
  std::vector<std::string> group_names;  // Group g at g.
  std::vector<AchieveRecord> records;    // In id order, without the deleted ones.
  std::map<int, int> thresholds;         // Event id to the first number of its first condition.
  BadgeTable badge;

  // From "achieve/AchieveParam", "achieve/AchieveGroups", "achieve/BadgeConfig", the achievement tables
  // "achieve/achieves/achieve<id>" and the event table "achieve/achieves/achieveEvent1".
  static AchieveTables Load(ConfigManager& config);
  static AchieveTables Load();  // Through ConfigManager::Instance; empty without it.
};

}  // namespace ostrel
