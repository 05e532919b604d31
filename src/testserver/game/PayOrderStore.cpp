/*
 * Reads and writes the table of credited payment orders, one row an order; Add runs as a
 * transaction of the store.
 */
#include "testserver/game/PayOrderStore.h"

#include <SQLiteCpp/Statement.h>

#include "engine/base/Log.h"

namespace ostrel::testserver {

bool PayOrderStore::IsCredited(const std::string& order_id) {
  try {
    SQLite::Statement query(database_.Sql(), "SELECT 1 FROM vip_pay_orders WHERE order_id = ?");
    query.bind(1, order_id);
    return query.executeStep();
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the payment orders", error.what());
    return false;
  }
}

bool PayOrderStore::Add(const std::string& order_id, uint32_t role_id, int64_t amount) {
  // A repeated order id breaks the table's key and makes exec throw, so the row first written
  // keeps its role and amount.
  return database_.Transact("record a payment order", [&](SQLite::Database& sql) {
    SQLite::Statement insert(sql, "INSERT INTO vip_pay_orders (order_id, role_id, amount) VALUES (?, ?, ?)");
    insert.bind(1, order_id);
    insert.bind(2, static_cast<int64_t>(role_id));
    insert.bind(3, amount);
    insert.exec();
  });
}

}  // namespace ostrel::testserver
