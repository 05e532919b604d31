#pragma once

#include <map>
#include <vector>

#include "protocolcommon/protocol/RankingMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// One row of a shown ranking: a row of the server's, or a filler that shows nothing.
struct RankingRow {
  bool no_data = false;
  RankingEntry entry;
};

// The rankings as the server last sent them: per type its rows, padded with fillers to SHOWN_ROWS, and the
// player's own place (0 for none).
class RankingListData : public Singleton<RankingListData> {
 public:
  static constexpr size_t SHOWN_ROWS = 50;

  // The ranking types; there is no type 5.
  struct RankingList_TYPE {
    static constexpr int level = 0;
    static constexpr int warrior = 1;
    static constexpr int mage = 2;
    static constexpr int wizard = 3;
    static constexpr int wing = 4;
    static constexpr int combat = 6;
  };

  RankingListData();

  // The type that tab 1 to 6 of the window shows; `level` for any other number.
  static int GetSendRankingListType(int tab);

  // A reply replaces its type's rows: rows of an earlier, longer reply do not stay behind.
  void SetRankingList(const SCReturnRankinglistData& message);

  const std::vector<RankingRow>& GetRankingListData(int type) const;
  int GetMyData(int type) const;
  int GetLastType() const { return rankinglist_type_; }
  // The best first-row value of the three profession rankings; 0 where a list or row is missing.
  uint32_t GetServerHighestLevel() const;

 private:
  std::map<int, std::vector<RankingRow>> rankinglist_list_;
  std::map<int, int> myself_ranking_;
  int rankinglist_type_ = 0;
};

}  // namespace ostrel
