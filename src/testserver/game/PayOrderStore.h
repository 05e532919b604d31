#pragma once

#include <cstdint>
#include <string>

#include "testserver/store/Database.h"

namespace ostrel::testserver {

// The payment orders that have been credited, by the payment host's order id, so that an order told twice is
// credited once. A write answers false, with the reason logged and nothing of it kept, when the store fails
// or has the order already; inside another's transaction it is part of it.
class PayOrderStore {
 public:
  explicit PayOrderStore(Database& database) : database_(database) {}

  // False, logged, when the store cannot be read; the order id being the table's key, crediting such an
  // order again is still refused by the write.
  bool IsCredited(const std::string& order_id);
  bool Add(const std::string& order_id, uint32_t role_id, int64_t amount);

 private:
  Database& database_;
};

}  // namespace ostrel::testserver
