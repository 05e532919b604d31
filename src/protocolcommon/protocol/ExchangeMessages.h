#pragma once

#include <cstdint>
#include <string>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/ItemRecord.h"

// System 13: the face-to-face trade. One player asks and the other accepts; both offer items and money, lock
// their side and confirm. Flags are 1 for yes, and `money_type` is a MoneyType.
namespace ostrel {

// Asks a player to trade.
struct CSExchangeReq : ClientMessage<CSExchangeReq, 13, 1> {
  std::string role_name;

  template <class IO>
  void Fields(IO& io) {
    io(role_name);
  }
};

// Another player asks to trade.
struct SCSendExchangereq : ServerMessage<SCSendExchangereq, 13, 1> {
  int64_t role_entity_id = 0;  // The id to answer with.
  std::string my_name;         // That player's name.

  template <class IO>
  void Fields(IO& io) {
    io(role_entity_id, my_name);
  }
};

// Accepts or refuses a request.
struct CSRespondExchangeReq : ClientMessage<CSRespondExchangeReq, 13, 2> {
  int64_t role_id = 0;  // The request's `role_entity_id`.
  int8_t bool_accept = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, bool_accept);
  }
};

// The player who was asked refused.
struct SCExchangeRefuse : ServerMessage<SCExchangeRefuse, 13, 2> {
  std::string opposite_side_name;

  template <class IO>
  void Fields(IO& io) {
    io(opposite_side_name);
  }
};

// Offers a bag item, named by its series.
struct CSAddExchangeItemReq : ClientMessage<CSAddExchangeItemReq, 13, 3> {
  Identity serial;

  template <class IO>
  void Fields(IO& io) {
    io(serial);
  }
};

// The trade starts.
struct SCBeginExchange : ServerMessage<SCBeginExchange, 13, 3> {
  int64_t opposite_role_id = 0;
  std::string opposite_name;
  uint16_t opposite_lev = 0;

  template <class IO>
  void Fields(IO& io) {
    io(opposite_role_id, opposite_name, opposite_lev);
  }
};

// Sets the money on the own side.
struct CSChangeExchangeMoneyNumberReq : ClientMessage<CSChangeExchangeMoneyNumberReq, 13, 4> {
  uint32_t money_number = 0;
  uint8_t money_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(money_number, money_type);
  }
};

// The result of offering an item.
struct SCSelfInputItemResult : ServerMessage<SCSelfInputItemResult, 13, 4> {
  int8_t is_add_succe = 0;
  Identity serial;

  template <class IO>
  void Fields(IO& io) {
    io(is_add_succe, serial);
  }
};

// Locks the own side.
struct CSLockingExchangeReq : ClientMessage<CSLockingExchangeReq, 13, 5> {};

// The partner offered an item.
struct SCOppositeInputItem : ServerMessage<SCOppositeInputItem, 13, 5> {
  ItemRecord item;

  template <class IO>
  void Fields(IO& io) {
    io(item);
  }
};

// Ends the trade, also after it is complete.
struct CSCancleExchangeReq : ClientMessage<CSCancleExchangeReq, 13, 6> {
  int8_t bool_exchange = 0;  // Always 0.

  template <class IO>
  void Fields(IO& io) {
    io(bool_exchange);
  }
};

// The result of setting the own money.
struct SCMyChangeExchangeMoneyResult : ServerMessage<SCMyChangeExchangeMoneyResult, 13, 6> {
  int8_t bool_success = 0;
  uint32_t money_number = 0;
  uint8_t money_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(bool_success, money_number, money_type);
  }
};

// Confirms the trade.
struct CSSureExchangeReq : ClientMessage<CSSureExchangeReq, 13, 7> {};

// The money on the partner's side.
struct SCOppositeChangeExchangeMoneyResult : ServerMessage<SCOppositeChangeExchangeMoneyResult, 13, 7> {
  uint32_t money_number = 0;
  uint8_t money_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(money_number, money_type);
  }
};

// Which sides are locked.
struct SCExchanLockStateChangeResult : ServerMessage<SCExchanLockStateChangeResult, 13, 8> {
  int8_t myself_locking = 0;
  int8_t opposite_locking = 0;

  template <class IO>
  void Fields(IO& io) {
    io(myself_locking, opposite_locking);
  }
};

// The trade was cancelled or has ended.
struct SCCancleExchange : ServerMessage<SCCancleExchange, 13, 9> {};

// A lock state of the trade.
struct SCExchangeNotLock : ServerMessage<SCExchangeNotLock, 13, 10> {
  uint8_t locking_state = 0;

  template <class IO>
  void Fields(IO& io) {
    io(locking_state);
  }
};

// The trade is complete; the client answers with CSCancleExchangeReq.
struct SCExchangeComplete : ServerMessage<SCExchangeComplete, 13, 11> {};

using ExchangeMessages =
    MessageList<CSExchangeReq, SCSendExchangereq, CSRespondExchangeReq, SCExchangeRefuse,
                CSAddExchangeItemReq, SCBeginExchange, CSChangeExchangeMoneyNumberReq, SCSelfInputItemResult,
                CSLockingExchangeReq, SCOppositeInputItem, CSCancleExchangeReq, SCMyChangeExchangeMoneyResult,
                CSSureExchangeReq, SCOppositeChangeExchangeMoneyResult, SCExchanLockStateChangeResult,
                SCCancleExchange, SCExchangeNotLock, SCExchangeComplete>;

}  // namespace ostrel
