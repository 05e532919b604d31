#pragma once

// The New Year event's table, server/config/activity/NewYearActConfig, as the client reads it: its end date
// (a date of the server's calendar), the login gift's level, the egg smash's price, free smashes a day and
// its prizes, the recharge tiers, the gift packs, the race and the monster refresh's prizes.

#include <vector>

#include "engine/base/Json.h"

namespace ostrel {

struct NewYearEggPrize {
  Json award;
  bool isClientShow = false;
};

// A tier of the race, of the recharge gift or a gift pack: its index (from 1), what it asks (ingots spent,
// ingots recharged or its price) and its awards.
struct NewYearTier {
  int index = 0;
  int threshold = 0;
  std::vector<Json> awards;
};

struct NewYearActConfig {
  // {year, month, day, hour, minute, second} of the server's calendar.
  std::vector<int> startTime;
  std::vector<int> endTime;
  int loginLevel = 0;
  std::vector<Json> loginAwards;
  int onceYb = 0;
  int dayCount = 0;
  std::vector<NewYearEggPrize> hitEggs;  // In index order, from 1.
  int firstConsumeYb = 0;                // The least spending that names a first place.
  std::vector<Json> firstAwards;         // One per class; all are shown.
  std::vector<NewYearTier> consumesAwards;
  std::vector<NewYearTier> rechargeGift;
  std::vector<NewYearTier> shopGift;
  std::vector<Json> flushMonAward;
  bool is_loaded = false;

  // The prize entries of the smash, as its draw results count them from 1.
  std::vector<Json> EggAwards() const;

  static NewYearActConfig FromJson(const Json& table);
  static NewYearActConfig Load();
};

}  // namespace ostrel
