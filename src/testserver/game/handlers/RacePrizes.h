#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/SpendingLedger.h"
#include "testserver/game/handlers/Awards.h"

namespace ostrel::testserver {

class Game;

// A place of a race's rewards, in rank order: the least a role must have spent (or recharged) to take it,
// and its award entries.
struct RacePlace {
  int64_t need = 0;
  Json awards;
};

// The places the ranked roles (most first) take, as the race windows draw them: each place in rank order
// goes to the next ranked role when it reaches the place's need, and stays empty otherwise (the role is
// tried on the next place). By place: the role, or 0 for an empty place.
std::vector<uint32_t> TakePlaces(const std::vector<Spender>& ranked, const std::vector<RacePlace>& places);

// The races whose places are rewarded; each keeps the last run it rewarded among the world's lists, at 100
// and above.
enum class Race : int64_t {
  CELEBRATION = 1,
  OPERATE_TWO = 2,
  GROUP_BUY = 3,
  NEW_YEAR = 4,
  CARNIVAL = 5,
  OPEN_SERVER = 10,  // And the open-server activities' rankings after it, by their activity types.
};

// The rewards of a race's places once its run has ended: each placed role is owed its place's awards, once
// a run (the run's key kept in the store with what it owes, in one transaction), and given them at once
// when it is in the world with room, else when it next enters.
class RacePrizes {
 public:
  // `name` names the race in the log.
  RacePrizes(Game& game, Race race, std::string name);

  // Whether the run `run` (its end, or any key of its own) was awarded; asked before its ranking is worked
  // out, so that a race over costs a look at one number each second.
  bool Awarded(int64_t run);
  // Awards the run unless it was awarded already.
  void Award(int64_t run, const std::vector<Spender>& ranked, const std::vector<RacePlace>& places);
  // Gives a role what it is owed, when it fits.
  void GiveOwed(uint32_t role_id) { owed_.Give(role_id); }

 private:
  Game& game_;
  int64_t list_;
  std::string name_;
  KeptRecords runs_;                // The world's lists: {"run": the last run awarded}.
  std::optional<int64_t> awarded_;  // The last run awarded, as read or kept.
  OwedAwards owed_;
};

}  // namespace ostrel::testserver
