#pragma once

#include <string>
#include <vector>

#include "engine/base/Json.h"

// The configuration that start-up loads once and keeps for the whole run.
namespace ostrel {

// The paths of those modules, in the order in which they are loaded.
std::vector<std::string> StartupConfigList();

// The recharge configuration of the build's channel, or of the default channel when it has none of its
// own. Null for a channel number below 1.
Json loadChargeConfig();

// What the client needs of the game server's global constants.
struct ServerConstants {
  static ServerConstants Load();

  int TombstoneMonsterID = 0;
  int MapTransmiShoesLv = 0;               // The teleport button needs a level above this one.
  std::vector<int> MapTransmiShoesTaskId;  // Quests whose paths get no teleport button.
  std::vector<int> UseCloseBagItemId;      // Items whose use closes the bag window.
  int MapTransmiShoesCoin = 0;             // What the teleport button costs, in coins (bound ones first).
};

}  // namespace ostrel
