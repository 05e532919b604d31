#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"

// System 0: the ranking lists. Their types: 0 level, 1 warriors, 2 mages, 3 wizards, 4 wings, 6 combat power.
namespace ostrel {

// One row of a ranking list.
struct RankingEntry {
  int32_t ranking_idx = 0;  // The place.
  int32_t role_id = 0;
  std::string role_name;
  uint16_t role_lvl = 0;
  uint8_t role_job = 0;
  std::string guild_name;
  uint32_t ranking_value = 0;    // The level, wing level or combat power that is ranked.
  uint8_t rankinglist_type = 0;  // Not on the wire: the type of its list.

  template <class IO>
  void Fields(IO& io) {
    io(ranking_idx, role_id, role_name, role_lvl, role_job, guild_name, ranking_value);
  }
};

// Asks for a page of a list.
struct CSRankingListDataReq : ClientMessage<CSRankingListDataReq, 0, 10> {
  uint8_t rankinglist_type = 0;
  uint8_t rankinglist_page_id = 0;  // Counted from 1.

  template <class IO>
  void Fields(IO& io) {
    io(rankinglist_type, rankinglist_page_id);
  }
};

// A page of a list.
struct SCReturnRankinglistData : ServerMessage<SCReturnRankinglistData, 0, 65> {
  uint8_t rankinglist_type = 0;
  uint8_t rankinglist_page = 0;
  int32_t myself_ranking = 0;  // The main role's place; 0 when it has none.
  std::vector<RankingEntry> ranking_list;

  template <class IO>
  void Fields(IO& io) {
    io(rankinglist_type, rankinglist_page, myself_ranking);
    List<int32_t>(io, ranking_list, [&](RankingEntry& entry) {
      io(entry);
      if (io.IsReading()) entry.rankinglist_type = rankinglist_type;
    });
  }
};

using RankingMessages = MessageList<CSRankingListDataReq, SCReturnRankinglistData>;

}  // namespace ostrel
