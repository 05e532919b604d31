#pragma once

#include <vector>

#include "client/game/fuben/FubenTables.h"

namespace ostrel {

class Json;

// The escort table: the cart grades with their rewards and prices, the double-reward hours, the destination
// and the following distances.
struct EscortConfig {
  struct Grade {
    std::vector<FubenAward> Award;  // Experience first, then the coins.
    int price = 0;                  // `consumes[1].count`.
    int price_type = 0;             // `consumes[1].type`: an award type.
  };
  struct Period {
    int start = 0;  // hour × 100 + minute.
    int end = 0;
  };
  struct Dest {
    int sceneid = 0;
    int x = 0;
    int y = 0;
  };

  std::vector<Grade> EscortList;  // Grades 1 to 5.
  std::vector<Period> DoubleEscortTime;
  int EscortQuestId = 0;
  Dest EscortDest;
  double startFollowDst = 0;
  double followMaxDst = 0;

  // Null for a grade without a row.
  const Grade* Find(int index) const {
    return index >= 1 && static_cast<size_t>(index) <= EscortList.size() ? &EscortList[index - 1] : nullptr;
  }

  static EscortConfig Load();
  static EscortConfig FromJson(const Json& table);
};

}  // namespace ostrel
