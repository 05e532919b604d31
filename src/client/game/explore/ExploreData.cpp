/*
 * Holds the warehouse, records and points that the controller receives, and filters the configured
 * shop and recycling rows for the window. The warehouse is sorted again after each change, so
 * readers can rely on its order. A flag tells the window whether its copy may be out of date.
 */
#include "client/game/explore/ExploreData.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "client/ports/ItemPort.h"

namespace ostrel {

ExploreData::ExploreData(DmkjCfg cfg)
    : Singleton(this, "ExploreData", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      cfg_(std::move(cfg)) {
  // Arriving configurations may change how the warehouse should look: it is asked for again.
  config_arrivals_ =
      ItemPort::Get().NotifyItemConfigCallBack([this](const auto&) { explore_change_ = true; });
}

ExploreData::~ExploreData() = default;

// Among equal ids and counts, unbound items come before bound ones.
void ExploreData::Sort() {
  std::ranges::sort(storage_list_, [](const ItemRecord& a, const ItemRecord& b) {
    return std::tie(a.item_id, a.num, a.is_bind) < std::tie(b.item_id, b.num, b.is_bind);
  });
}

void ExploreData::SetWarehouse(std::vector<ItemRecord> records) {
  storage_list_ = std::move(records);
  Sort();
  // The list now matches the server, so the flag stays down until a draw result or an arriving
  // configuration raises it.
  explore_change_ = false;
}

void ExploreData::RemoveFromWarehouse(const std::vector<Identity>& series) {
  const std::set<Identity> gone(series.begin(), series.end());
  std::erase_if(storage_list_, [&gone](const ItemRecord& record) { return gone.contains(record.series); });
  Sort();
}

std::vector<DmkjCfg::RecycleRow> ExploreData::GetCanRecycleList(int open_server_day) const {
  std::vector<DmkjCfg::RecycleRow> rows;
  for (const DmkjCfg::RecycleRow& row : cfg_.recycle) {
    // A row limited to day 7 is offered from day 7 on, and one without a limit from the start.
    if (!row.recycleOpenSerLimit || *row.recycleOpenSerLimit <= open_server_day) rows.push_back(row);
  }
  return rows;
}

std::vector<ExploreData::Goods> ExploreData::GetShopGoods(int page, int prof, int sex,
                                                          int open_server_day) const {
  std::vector<Goods> goods;
  for (int index = 1; const DmkjCfg::ShopRow& row : cfg_.shop) {
    // Counted before the filters, because the purchase names the table position: if row 1 is
    // filtered out, row 2 still carries index 2.
    const int position = index++;
    if (row.id <= 0) continue;
    if (row.tabIndex && *row.tabIndex != page) continue;
    if (row.job && *row.job != prof) continue;
    if (row.sex && *row.sex != sex) continue;
    if (row.openServerDay && *row.openServerDay > open_server_day) continue;
    goods.push_back({row, position});
  }
  return goods;
}

}  // namespace ostrel
