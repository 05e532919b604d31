#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/records/ItemRecord.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// A player who asked to trade and waits for an answer.
struct ExchangeRequest {
  int64_t role_entity_id = 0;
  std::string my_name;
};

// The state of the face-to-face trade: the requests still to be answered, the partner, and what both sides
// have put on the table as the server confirmed it.
class ExchangeData : public Singleton<ExchangeData> {
 public:
  ExchangeData();

  // The queue, oldest first; the controller edits it in place.
  std::vector<ExchangeRequest>& GetExchangeApplyList() { return exchange_req_list_; }
  void SetReturnExchange(int64_t role_entity_id, std::string name);
  void SetBeginExchange(int64_t role_id, std::string name, uint16_t level);
  // Removes the last request of that name, at most one.
  void RemoveLastRequestOf(const std::string& name);

  void AddMyInputItem(const ItemRecord& record) { my_input_items_t_.push_back(record); }
  void AddOppositeItem(const ItemRecord& record) { opposite_items_t_.push_back(record); }
  const std::vector<ItemRecord>& GetMyInputItemsList() const { return my_input_items_t_; }
  const std::vector<ItemRecord>& GetOppoItemsList() const { return opposite_items_t_; }

  void SetMyExchangeMoney(uint32_t money, uint8_t money_type);
  void SetOppositeExchangeMoney(uint32_t money, uint8_t money_type);
  uint32_t GetMyExchangeMoney() const { return my_money_number_; }
  uint32_t GetOppositeExchangeMoney() const { return oppo_money_number_; }
  uint8_t GetMoneyType() const { return money_type_; }

  void SetLockFlags(int8_t myself, int8_t opposite);
  std::optional<int8_t> GetMyselfLocking() const { return myself_locking_; }
  std::optional<int8_t> GetOppositeLocking() const { return opposite_locking_; }
  uint8_t GetLockState() const { return locking_state_; }
  void SetLockState(uint8_t state) { locking_state_ = state; }
  void SetExchangeNotLock(uint8_t state) { locking_state_ = state; }

  std::optional<int64_t> GetTraderId() const { return opposite_role_id_; }
  const std::string& GetTraderName() const { return opposite_name_; }
  std::optional<uint16_t> GetTraderLevel() const { return opposite_lev_; }

  // Both item lists and amounts, the money kind and the lock state; the queue, the partner and the lock flags
  // stay.
  void EmptyExchangeInfo();

  // The unbound records of the bag, in the bag's order, as copies.
  static std::vector<ItemRecord> GetCanExchangeItemsData();

 private:
  std::vector<ExchangeRequest> exchange_req_list_;
  std::optional<int64_t> opposite_role_id_;
  std::string opposite_name_;
  std::optional<uint16_t> opposite_lev_;
  std::vector<ItemRecord> my_input_items_t_;
  std::vector<ItemRecord> opposite_items_t_;
  uint32_t my_money_number_ = 0;
  uint32_t oppo_money_number_ = 0;
  uint8_t money_type_ = 0;
  std::optional<int8_t> myself_locking_;
  std::optional<int8_t> opposite_locking_;
  uint8_t locking_state_ = 0;
};

}  // namespace ostrel
