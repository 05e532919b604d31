/*
 * Deals an event shop's goods from a table in rotation, tells the client what is on offer and
 * checks and counts purchases. Goods and bought run in parallel by position, and a client's place
 * is that position plus one. RowToBuy only checks; the count rises when the caller then calls
 * CountPurchase.
 */
#include "testserver/game/GoodsStock.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "testserver/game/KeptRecords.h"

namespace ostrel::testserver {

void GoodsStock::AddTo(Json& record) const {
  record.Set("fresh_time", fresh_time);
  record.Set("draws", draws);
  record.Set("goods", ListOf(goods));
  record.Set("bought", ListOf(bought));
}

GoodsStock GoodsStock::From(const Json& record) {
  return {.fresh_time = record["fresh_time"].AsInt64(),
          .draws = record["draws"].AsInt64(),
          .goods = NumbersOf(record["goods"]),
          .bought = NumbersOf(record["bought"])};
}

void GoodsStock::DealInTurn(const std::vector<Json>& rows, int64_t wanted, int64_t short_now,
                            int64_t refresh_seconds) {
  // Cleared before the test for an empty table: with no rows the stock stays empty, so IsDue
  // remains true, and neither the deal count nor the time moves.
  goods.clear();
  bought.clear();
  if (rows.empty()) return;
  // Capped at the table's size so that one deal does not hold the same row twice.
  const int64_t count = std::min<int64_t>(wanted, std::ssize(rows));
  for (int64_t i = 0; i < count; ++i) {
    // With 5 rows and 2 wanted, the deals take rows 0 and 1, then 2 and 3, then 4 and 0.
    goods.push_back(rows[static_cast<size_t>((draws * count + i) % std::ssize(rows))]["index"].AsInt64());
    bought.push_back(0);
  }
  ++draws;
  fresh_time = short_now + refresh_seconds;
}

LimitShopList GoodsStock::Told() const {
  LimitShopList shop{.fresh_time = static_cast<uint32_t>(std::max<int64_t>(fresh_time, 0))};
  for (size_t i = 0; i < goods.size(); ++i) {
    shop.data_list.push_back({.index = static_cast<uint16_t>(goods[i]),
                              .count = static_cast<uint16_t>(i < bought.size() ? bought[i] : 0),
                              .shopIndex = static_cast<uint8_t>(i + 1)});
  }
  return shop;
}

std::optional<Json> GoodsStock::RowToBuy(const std::vector<Json>& rows, uint8_t place, uint32_t role_id,
                                         std::string_view what) const {
  // A place of 0 wraps to a huge position, which is why place is tested before the position is
  // used.
  const size_t position = place - 1u;
  if (place < 1 || position >= goods.size()) {
    Log("no", what, "goods at", int{place});
    return std::nullopt;
  }
  for (const Json& row : rows) {
    if (row["index"].AsInt64() != goods[position]) continue;
    const int64_t done = position < bought.size() ? bought[position] : 0;
    // A limit of 3 lets the purchase through at 0, 1 or 2 done and refuses it at 3.
    if (row["limitCount"].IsNumber() && done >= row["limitCount"].AsInt64()) {
      Log(what, "purchase of role", role_id, "refused: the limit is reached");
      return std::nullopt;
    }
    return row;
  }
  Log(what, "goods", goods[position], "are not in the table");
  return std::nullopt;
}

void GoodsStock::CountPurchase(uint8_t place) {
  const size_t position = place - 1u;
  if (place < 1 || position >= goods.size()) return;
  // The kept list of purchases may be shorter than the goods; the gap is filled with zeros, which
  // is also how RowToBuy and Told read it.
  if (bought.size() <= position) bought.resize(position + 1, 0);
  ++bought[position];
}

}  // namespace ostrel::testserver
