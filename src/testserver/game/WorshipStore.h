#pragma once

#include <cstdint>
#include <map>

#include "testserver/store/Database.h"

namespace ostrel::testserver {

// A voter's star level and the votes it has cast on the server day `day` (`ServerDayOf`).
struct WorshipBallot {
  uint32_t star_num = 1;
  uint32_t vote_count = 0;
  int64_t day = 0;
};

// The votes for and against the castellan (the role `castellan`; 0 for totals kept before the castellan was
// kept), and what the castellan has drawn on the server day `drawn_day`.
struct WorshipTotals {
  uint32_t support = 0;
  uint32_t oppose = 0;
  uint32_t drawn = 0;
  int64_t drawn_day = 0;
  uint32_t castellan = 0;
};

struct KeptWorship {
  std::map<uint32_t, WorshipBallot> ballots;  // By role.
  WorshipTotals totals;
};

// The worship of the castellan in the store. A read that fails is logged and answers what was read before
// the failure; a write answers false, with the reason logged and nothing of it kept, when the store fails.
class WorshipStore {
 public:
  explicit WorshipStore(Database& database) : database_(database) {}

  KeptWorship Read();
  // The voter's ballot and the totals, in one transaction.
  bool Save(uint32_t role_id, const WorshipBallot& ballot, const WorshipTotals& totals);

 private:
  Database& database_;
};

}  // namespace ostrel::testserver
