/*
 * Stores the last reply of each ranking type and answers lookups on it. SetRankingList replaces a
 * type's rows and own place together and pads the rows with fillers. The getters never fail for a
 * type not yet received: they give an empty list or 0. The highest level is derived from the
 * stored profession rankings on each call.
 */
#include "client/game/rankinglist/RankingListData.h"

#include <algorithm>

namespace ostrel {

RankingListData::RankingListData()
    : Singleton(this, "RankingListData", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!") {}

int RankingListData::GetSendRankingListType(int tab) {
  // Tab and type numbers do not line up: tab 2 shows type 6 and tab 4 shows type 1.
  switch (tab) {
    case 2:
      return RankingList_TYPE::combat;
    case 3:
      return RankingList_TYPE::wing;
    case 4:
      return RankingList_TYPE::warrior;
    case 5:
      return RankingList_TYPE::mage;
    case 6:
      return RankingList_TYPE::wizard;
    default:
      return RankingList_TYPE::level;
  }
}

void RankingListData::SetRankingList(const SCReturnRankinglistData& message) {
  rankinglist_type_ = message.rankinglist_type;
  myself_ranking_[message.rankinglist_type] = message.myself_ranking;
  std::vector<RankingRow>& rows = rankinglist_list_[message.rankinglist_type];
  rows.clear();
  // A reply of 12 rows gets 38 fillers below; one of 60 rows is kept whole.
  for (const RankingEntry& entry : message.ranking_list) rows.push_back({.entry = entry});
  while (rows.size() < SHOWN_ROWS) rows.push_back({.no_data = true});
}

const std::vector<RankingRow>& RankingListData::GetRankingListData(int type) const {
  // Static, so that the returned reference stays valid. A reference to a stored list shows other
  // rows after that type's next reply.
  static const std::vector<RankingRow> none;
  const auto found = rankinglist_list_.find(type);
  return found != rankinglist_list_.end() ? found->second : none;
}

int RankingListData::GetMyData(int type) const {
  const auto found = myself_ranking_.find(type);
  return found != myself_ranking_.end() ? found->second : 0;
}

uint32_t RankingListData::GetServerHighestLevel() const {
  uint32_t highest = 0;
  for (const int type : {RankingList_TYPE::warrior, RankingList_TYPE::mage, RankingList_TYPE::wizard}) {
    const std::vector<RankingRow>& rows = GetRankingListData(type);
    // An empty reply is padded too, so its first row is a filler and testing for an empty list is
    // not enough. First rows of 80 and 75 with a filler in the third ranking give 80.
    if (!rows.empty() && !rows.front().no_data) highest = std::max(highest, rows.front().entry.ranking_value);
  }
  return highest;
}

}  // namespace ostrel
