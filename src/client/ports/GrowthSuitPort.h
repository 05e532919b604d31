#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/game/common/CommonStruct.h"
#include "client/ports/Port.h"

namespace ostrel {

// A tier of a whole-body bonus: the level that every piece must reach, and what the tier adds.
struct SuitTierRow {
  int level = 0;
  std::vector<AttrEntry> attr;
};

// A tier of the wraith-stone bonus: how many stones of at least a level it needs, and what it adds.
struct StoneTierRow {
  int count = 0;
  int level = 0;
  std::vector<AttrEntry> prop;
};

// The god equipment and the wraith stones, as the whole-body bonus tips read them.
class GrowthSuitPort : public Port<GrowthSuitPort> {
 public:
  static constexpr int GOD_PIECES = 8;

  // God slots 1 to 8.
  virtual std::map<int, int> GetGodAdvancedList() const { return {}; }  // To the advance level.
  virtual std::map<int, bool> GetGodWornFlags() const { return {}; }    // A missing slot holds nothing.
  virtual std::vector<std::string> GetGodEquipNames() const { return {}; }
  virtual std::vector<SuitTierRow> GetGodSuitRows() const { return {}; }  // By ascending level.

  // Tiers from 1.
  virtual std::vector<StoneTierRow> GetStoneTiers() const { return {}; }
  virtual int GetInlaidStoneCount(int /*lowest_level*/) const { return 0; }
};

}  // namespace ostrel
