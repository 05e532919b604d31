#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/ItemRecord.h"

// System 36: the treasure hunt, its points, and the warehouse in which drawn items wait.
namespace ostrel {

// Somebody's draw.
struct WorldDrawEntry {
  std::string roleName;
  uint16_t item_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(roleName, item_id);
  }
};

// Asks for the warehouse.
struct CSReturnWarehouseDataReq : ClientMessage<CSReturnWarehouseDataReq, 36, 1> {};

// The whole warehouse.
struct SCWearHouseDataFrom : ServerMessage<SCWearHouseDataFrom, 36, 1> {
  std::vector<ItemRecord> item_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint16_t>(io, item_list);
  }
};

// Moves a warehouse item into the bag.
struct CSMovetoBagReq : ClientMessage<CSMovetoBagReq, 36, 2> {
  Identity series;  // 0 moves every item.

  template <class IO>
  void Fields(IO& io) {
    io(series);
  }
};

// Draws.
struct CSXunbaoReq : ClientMessage<CSXunbaoReq, 36, 4> {
  uint8_t type_index = 0;  // 1 to 3, for the three draw buttons.

  template <class IO>
  void Fields(IO& io) {
    io(type_index);
  }
};

// A draw was made, so the warehouse has changed.
struct SCXunBaoResult : ServerMessage<SCXunBaoResult, 36, 4> {};

// The player's recent draws.
struct SCXunBaoRecord : ServerMessage<SCXunBaoRecord, 36, 5> {
  std::vector<uint16_t> record_list;  // Item ids.

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, record_list);
  }
};

// The whole server's recent draws.
struct SCXunBaoSerRecord : ServerMessage<SCXunBaoSerRecord, 36, 6> {
  std::vector<WorldDrawEntry> record_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, record_list);
  }
};

// Buys `count` of the points shop's row `index` (from 1) or, with a count of 0, which no purchase sends,
// exchanges treasure points for row `index` of the score exchange, its rows numbered from 1 across the groups
// in table order (the twelve rows of group 1 are 1 to 12, the first row of group 2 is 13, and so on).
struct CSIntegralExchangeBagReq : ClientMessage<CSIntegralExchangeBagReq, 36, 7> {
  static constexpr uint16_t EXCHANGE_COUNT = 0;

  uint8_t index = 0;
  uint16_t count = 1;

  template <class IO>
  void Fields(IO& io) {
    io(index, count);
  }
};

// The items that were moved into the bag.
struct SCMoveToBag : ServerMessage<SCMoveToBag, 36, 9> {
  std::vector<Identity> series_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint16_t>(io, series_list);
  }
};

// The player's treasure-hunt points.
struct SCFlushXunbaoJiFen : ServerMessage<SCFlushXunbaoJiFen, 36, 10> {
  int32_t xunbao_jifen = 0;

  template <class IO>
  void Fields(IO& io) {
    io(xunbao_jifen);
  }
};

// Asks for the world announcements of the score exchange.
struct CSGetFullScaleAnnouncementInfReq : ClientMessage<CSGetFullScaleAnnouncementInfReq, 36, 11> {};

// The world announcements.
struct SCFullScaleInfo : ServerMessage<SCFullScaleInfo, 36, 12> {
  std::vector<std::string> info_list;  // Oldest first.

  template <class IO>
  void Fields(IO& io) {
    List<int32_t>(io, info_list);
  }
};

// One new world announcement.
struct SCAddAllServerInfo : ServerMessage<SCAddAllServerInfo, 36, 13> {
  std::string info;

  template <class IO>
  void Fields(IO& io) {
    io(info);
  }
};

// Asks for the front page: the prize library and the records.
struct CSFirstPageDataReq : ClientMessage<CSFirstPageDataReq, 36, 20> {};

// Which prize library the front page shows.
struct SCXunBaoConfigInfo : ServerMessage<SCXunBaoConfigInfo, 36, 20> {
  uint8_t lib_index = 0;

  template <class IO>
  void Fields(IO& io) {
    io(lib_index);
  }
};

// Recycles the warehouse's equipment up to a level and a reincarnation.
struct CSDmkjRecycle : ClientMessage<CSDmkjRecycle, 36, 21> {
  int32_t level = 0;
  int32_t circle = 0;

  template <class IO>
  void Fields(IO& io) {
    io(level, circle);
  }
};

// Uses all experience items of the warehouse.
struct CSDmkjQuickUseExpItem : ClientMessage<CSDmkjQuickUseExpItem, 36, 22> {};

using ExploreMessages =
    MessageList<CSReturnWarehouseDataReq, SCWearHouseDataFrom, CSMovetoBagReq, CSXunbaoReq, SCXunBaoResult,
                SCXunBaoRecord, SCXunBaoSerRecord, CSIntegralExchangeBagReq, SCMoveToBag, SCFlushXunbaoJiFen,
                CSGetFullScaleAnnouncementInfReq, SCFullScaleInfo, SCAddAllServerInfo, CSFirstPageDataReq,
                SCXunBaoConfigInfo, CSDmkjRecycle, CSDmkjQuickUseExpItem>;

}  // namespace ostrel
