/*
 * Holds the client's copy of one trade in plain fields that the setters overwrite and the trade
 * window reads back. Requests wait in a list apart from the running trade, so clearing the trade
 * leaves them untouched.
 */
#include "client/game/exchange/ExchangeData.h"

#include <algorithm>

#include "client/game/bag/ItemData.h"

namespace ostrel {

ExchangeData::ExchangeData()
    : Singleton(this, "ExchangeData", OnDuplicate::KEEP_FIRST, " Attemp to create a singleton twice !") {}

void ExchangeData::SetReturnExchange(int64_t role_entity_id, std::string name) {
  exchange_req_list_.push_back({.role_entity_id = role_entity_id, .my_name = std::move(name)});
}

void ExchangeData::SetBeginExchange(int64_t role_id, std::string name, uint16_t level) {
  opposite_role_id_ = role_id;
  opposite_name_ = std::move(name);
  opposite_lev_ = level;
}

void ExchangeData::RemoveLastRequestOf(const std::string& name) {
  // The search runs from the back. For the queue A, B, A, C and the name A it stops at index 2,
  // where last.base() would point at C, one further on; std::next corrects that, so index 2 is
  // erased.
  const auto last = std::find_if(exchange_req_list_.rbegin(), exchange_req_list_.rend(),
                                 [&](const ExchangeRequest& request) { return request.my_name == name; });
  if (last != exchange_req_list_.rend()) exchange_req_list_.erase(std::next(last).base());
}

void ExchangeData::SetMyExchangeMoney(uint32_t money, uint8_t money_type) {
  // Both sides share one money kind, so the later of the two money setters decides it.
  my_money_number_ = money;
  money_type_ = money_type;
}

void ExchangeData::SetOppositeExchangeMoney(uint32_t money, uint8_t money_type) {
  oppo_money_number_ = money;
  money_type_ = money_type;
}

void ExchangeData::SetLockFlags(int8_t myself, int8_t opposite) {
  myself_locking_ = myself;
  opposite_locking_ = opposite;
  // Another value leaves locking_state_ as it was; EmptyExchangeInfo or a direct setter brings it
  // back to 0.
  if (myself == 1) locking_state_ = 1;
}

void ExchangeData::EmptyExchangeInfo() {
  my_input_items_t_.clear();
  opposite_items_t_.clear();
  my_money_number_ = 0;
  oppo_money_number_ = 0;
  money_type_ = 0;
  locking_state_ = 0;
}

std::vector<ItemRecord> ExchangeData::GetCanExchangeItemsData() {
  std::vector<ItemRecord> items;
  if (ItemData::Instance == nullptr) return items;
  for (const auto& [cell, record] : ItemData::Instance->GetBagItemDataList()) {
    if (record && record->is_bind == 0) items.push_back(*record);
  }
  return items;
}

}  // namespace ostrel
