/*
 * Settles an ended race: Award works out the holders with TakePlaces, stores the run's key
 * together with what is owed in one transaction, and only then gives to those in the world.
 * Awarded compares a run with a key that is read from the store once and remembered after that.
 */
#include "testserver/game/handlers/RacePrizes.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "engine/base/Log.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {

std::vector<uint32_t> TakePlaces(const std::vector<Spender>& ranked, const std::vector<RacePlace>& places) {
  std::vector<uint32_t> holders;
  size_t next = 0;
  for (const RacePlace& place : places) {
    // `next` moves on only when a place is taken. With needs of 1000, 500 and 100 and spenders of
    // 600 and 200, the first place stays empty, the 600 takes the second and the 200 the third.
    if (next < ranked.size() && ranked[next].amount >= place.need) {
      holders.push_back(ranked[next++].role_id);
    } else {
      holders.push_back(0);
    }
  }
  return holders;
}

RacePrizes::RacePrizes(Game& game, Race race, std::string name)
    : game_(game),
      list_(100 + static_cast<int64_t>(race)),
      name_(std::move(name)),
      runs_(game.world, "world_lists", "list_id"),
      owed_(game) {}

bool RacePrizes::Awarded(int64_t run) {
  if (!awarded_) awarded_ = runs_.Read(list_).value_or(Json())["run"].AsInt64(0);
  return *awarded_ == run;
}

void RacePrizes::Award(int64_t run, const std::vector<Spender>& ranked,
                       const std::vector<RacePlace>& places) {
  if (Awarded(run)) return;
  const std::vector<uint32_t> holders = TakePlaces(ranked, places);
  const bool kept = game_.world.Store().Transact("a race's places", [&](SQLite::Database&) {
    if (!runs_.Write(list_, Json::Object({{"run", run}})))
      throw std::runtime_error("the race's end is not kept");
    for (size_t place = 0; place < holders.size(); ++place) {
      if (holders[place] != 0) owed_.Owe(holders[place], places[place].awards);
    }
  });
  if (!kept) return ErrorLog(fmt::format("the places of {} are not kept", name_));
  // Remembered only after the store has taken the run, so a failed Transact lets a later call try
  // again.
  awarded_ = run;
  for (size_t place = 0; place < holders.size(); ++place) {
    if (holders[place] == 0) continue;
    Log(fmt::format("{}: place {} goes to role {}", name_, place + 1, holders[place]));
    if (game_.SessionOf(holders[place]) != nullptr) owed_.Give(holders[place]);
  }
}

}  // namespace ostrel::testserver
