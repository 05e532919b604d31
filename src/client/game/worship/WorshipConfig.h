#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace ostrel {

class Json;

// What the client reads of the server's worship table.
struct WorshipMonarchCfg {
  struct StarRow {
    int poll_num = 0;   // Ballots that one vote of this star level casts.
    int64_t award = 0;  // The first award's count.
  };

  int MaxVoteCount = 10;
  int MaxStarNum = 10;
  std::map<int, StarRow> MonarchVoteCfg;          // By star level from 1.
  std::optional<int64_t> MonarchRenovateConsmue;  // The first row's count.
  int64_t MonarchGiveAward = 0;                   // The first row's count.

  static WorshipMonarchCfg Read(const Json& table);
  // "activity/WorshipMonarchCfg"; the defaults above when it cannot be loaded.
  static WorshipMonarchCfg Load();

  // The star level within 1 to MaxStarNum, so that a level the server sends outside it finds a row.
  int ClampStar(int64_t star_num) const;
};

}  // namespace ostrel
