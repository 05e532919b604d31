/*
 * Stores each role's flash-sale goods as one row, with the list of goods packed into a single text
 * column. Save packs the list with Joined, and Goods unpacks it with Split, so the two must agree
 * on the format. Only the index and count of each row are written; its place in the list is
 * rebuilt from the order.
 */
#include "testserver/game/FlashSaleStore.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace ostrel::testserver {
namespace {

// "index:count" per row, comma-separated, in the order of the list.
std::string Joined(const std::vector<LimitShopRow>& rows) {
  std::string text;
  for (const LimitShopRow& row : rows) {
    // Two rows with index 7, count 2 and index 9, count 0 become "7:2,9:0".
    text += (text.empty() ? "" : ",") + std::to_string(row.index) + ":" + std::to_string(row.count);
  }
  return text;
}

std::optional<uint16_t> Number(std::string_view text) {
  uint16_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number that fits 16 bits: "12x" stops before the end, while an
  // empty text or "65536" sets the error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Nothing for a text that is not such a list, or one longer than a list can be told.
std::optional<std::vector<LimitShopRow>> Split(std::string_view text) {
  std::vector<LimitShopRow> rows;
  // An empty text skips the loop and gives an empty list, which is a valid answer and differs from
  // nothing.
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    const size_t colon = part.find(':');
    // Refusing a 256th row also keeps the shopIndex below within its 8 bits.
    if (colon == std::string_view::npos || rows.size() >= UINT8_MAX) return std::nullopt;
    const auto index = Number(part.substr(0, colon));
    const auto count = Number(part.substr(colon + 1));
    if (!index || !count) return std::nullopt;
    // The shopIndex counts from 1 in list order, so in "7:2,9:0" index 9 gets shopIndex 2.
    // Reordering the stored text would renumber the goods.
    rows.push_back({.index = *index, .count = *count, .shopIndex = static_cast<uint8_t>(rows.size() + 1)});
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return rows;
}

}  // namespace

std::optional<StoredFlashSale> FlashSaleStore::Goods(uint32_t role_id) {
  try {
    SQLite::Statement row(world_.Store().Sql(),
                          "SELECT sale_start, fresh_time, goods FROM role_flash_sales WHERE role_id = ?");
    row.bind(1, role_id);
    if (!row.executeStep()) return std::nullopt;
    auto goods = Split(row.getColumn(2).getString());
    // A row that cannot be parsed is answered like a missing one, so the caller needs no third
    // case.
    if (!goods) {
      ErrorLog("store: the flash-sale goods of role", role_id, "cannot be read, drawn anew");
      return std::nullopt;
    }
    return StoredFlashSale{.sale_start = static_cast<uint32_t>(row.getColumn(0).getInt64()),
                           .goods = {.fresh_time = static_cast<uint32_t>(row.getColumn(1).getInt64()),
                                     .data_list = std::move(*goods)}};
  } catch (const std::exception& error) {
    ErrorLog("store: cannot read the flash-sale goods", error.what());
    return std::nullopt;
  }
}

bool FlashSaleStore::Save(uint32_t role_id, const StoredFlashSale& sale) {
  return world_.Store().Transact("save the flash-sale goods", [&](SQLite::Database& sql) {
    // One row per role: saving a later sale replaces the start, refresh time and goods of the
    // earlier one together.
    SQLite::Statement upsert(sql,
                             "INSERT INTO role_flash_sales (role_id, sale_start, fresh_time, goods) "
                             "VALUES (?, ?, ?, ?) ON CONFLICT (role_id) DO UPDATE SET "
                             "sale_start = excluded.sale_start, fresh_time = excluded.fresh_time, "
                             "goods = excluded.goods");
    upsert.bind(1, role_id);
    upsert.bind(2, static_cast<int64_t>(sale.sale_start));
    upsert.bind(3, static_cast<int64_t>(sale.goods.fresh_time));
    upsert.bind(4, Joined(sale.goods.data_list));
    upsert.exec();
  });
}

}  // namespace ostrel::testserver
