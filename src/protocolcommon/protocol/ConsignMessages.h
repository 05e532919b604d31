#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/ItemRecord.h"

// System 27: the consignment market. Requests name a listing by its item's series (`item_guid`) and its
// handle.
namespace ostrel {

// An item that is up for sale.
struct ConsignListing {
  ItemRecord item_data;
  uint32_t remain_time = 0;  // Seconds until it expires.
  uint8_t money_type = 0;    // A MoneyType.
  uint32_t item_price = 0;
  uint32_t item_handle = 0;

  template <class IO>
  void Fields(IO& io) {
    io(item_data, remain_time, money_type, item_price, item_handle);
  }
};

// A listing as the whole market shows it.
struct MarketListing : ConsignListing {
  std::string seller_name;

  template <class IO>
  void Fields(IO& io) {
    ConsignListing::Fields(io);
    io(seller_name);
  }
};

// Asks for the own listings.
struct CSGetMyConsignItemsReq : ClientMessage<CSGetMyConsignItemsReq, 27, 1> {};

// The own listings.
struct SCGetMyConsignItems : ServerMessage<SCGetMyConsignItems, 27, 1> {
  std::vector<ConsignListing> item_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint16_t>(io, item_list);
  }
};

// Asks for the whole market; the client does the filtering.
struct CSSearchConsignItemsReq : ClientMessage<CSSearchConsignItemsReq, 27, 2> {};

// The whole market.
struct SCSearchConsignItems : ServerMessage<SCSearchConsignItems, 27, 2> {
  std::vector<MarketListing> item_list;

  template <class IO>
  void Fields(IO& io) {
    List<int32_t>(io, item_list);
  }
};

// Lists a bag item.
struct CSConsignItemReq : ClientMessage<CSConsignItemReq, 27, 3> {
  Identity item_guid;
  uint32_t item_price = 0;

  template <class IO>
  void Fields(IO& io) {
    io(item_guid, item_price);
  }
};

// The result of listing.
struct SCConsignItem : ServerMessage<SCConsignItem, 27, 3> {
  uint8_t result = 0;  // 1 is success.

  template <class IO>
  void Fields(IO& io) {
    io(result);
  }
};

// Takes an own listing back.
struct CSCancelConsignItemReq : ClientMessage<CSCancelConsignItemReq, 27, 4> {
  Identity item_guid;
  uint32_t item_handle = 0;
  uint8_t operation = 0;  // 0 while it is on sale, 1 once it has expired.

  template <class IO>
  void Fields(IO& io) {
    io(item_guid, item_handle, operation);
  }
};

// The result of taking back.
struct SCCancelConsignItem : ServerMessage<SCCancelConsignItem, 27, 4> {
  uint8_t result = 0;

  template <class IO>
  void Fields(IO& io) {
    io(result);
  }
};

// Buys a listing.
struct CSBuyConsignItemReq : ClientMessage<CSBuyConsignItemReq, 27, 5> {
  Identity item_guid;
  uint32_t item_handle = 0;

  template <class IO>
  void Fields(IO& io) {
    io(item_guid, item_handle);
  }
};

// The result of buying.
struct SCBuyConsignItem : ServerMessage<SCBuyConsignItem, 27, 5> {
  uint8_t result = 0;

  template <class IO>
  void Fields(IO& io) {
    io(result);
  }
};

using ConsignMessages =
    MessageList<CSGetMyConsignItemsReq, SCGetMyConsignItems, CSSearchConsignItemsReq, SCSearchConsignItems,
                CSConsignItemReq, SCConsignItem, CSCancelConsignItemReq, SCCancelConsignItem,
                CSBuyConsignItemReq, SCBuyConsignItem>;

}  // namespace ostrel
