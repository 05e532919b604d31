/*
 * Holds the last state and goods that the server sent and joins them with the config table on
 * request. State and goods arrive in separate messages, in either order, so the sale counts as
 * open only when both fit. Times are compared with the server clock.
 */
#include "client/game/limittimeshop/LimitTimeShopData.h"

#include <algorithm>

#include "client/config/ConfigManager.h"
#include "client/game/time/TimeCtrl.h"
#include "protocolcommon/protocol/OperateActivityMessages.h"

namespace ostrel {

FlashsaleConfig FlashsaleConfig::FromJson(const Json& table) {
  FlashsaleConfig cfg{.refreshYb = table["refreshYb"].AsInt(), .showlist = table["showlist"].Items()};
  for (const Json& row : table["list"].Items()) {
    FlashsaleRow& read = cfg.list.emplace_back(FlashsaleRow{.index = row["index"].AsInt(),
                                                            .type = row["type"].AsInt(3),
                                                            .price = row["price"].AsInt(),
                                                            .oldPrice = row["oldPrice"].AsInt(),
                                                            .item = row["item"]});
    // A row without a number here keeps an empty limit, which stays distinct from a limit of 0.
    if (row["limitCount"].IsNumber()) read.limitCount = row["limitCount"].AsInt();
  }
  return cfg;
}

FlashsaleConfig FlashsaleConfig::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return FromJson(ConfigManager::Instance->GetServerConfig("activity/FlashsaleConfig"));
}

LimitTimeShopData::LimitTimeShopData(FlashsaleConfig cfg)
    : Singleton(this, "LimitTimeShopData"), cfg_(std::move(cfg)) {}

void LimitTimeShopData::SetInfo(const SCLimitShopInfo& protocol) {
  fresh_time = protocol.fresh_time;
  // Each message replaces the whole list; goods missing from it are gone.
  data_list.clear();
  for (const LimitShopRow& row : protocol.data_list) {
    data_list.push_back({.index = row.index, .count = row.count, .shopIndex = row.shopIndex});
  }
}

void LimitTimeShopData::SetState(const SCLimitShopState& protocol) {
  endTime = protocol.end_time;
  state = protocol.state;
}

double LimitTimeShopData::ServerNow() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerMiniTime() : 0;
}

bool LimitTimeShopData::IsOpenLimitTimeShop() const {
  return endTime != 0 && state != 0 && endTime - ServerNow() > 0 && !data_list.empty();
}

std::vector<LimitShopGoods> LimitTimeShopData::GetLimitTimeShopList() const {
  std::vector<LimitShopGoods> list = data_list;
  // Only the returned copies get their row. The pointers lead into cfg_ and hold no longer than
  // this object.
  for (LimitShopGoods& goods : list) goods.item_data = GetOneLimitShopCfgByIndex(goods.index);
  return list;
}

const FlashsaleRow* LimitTimeShopData::GetOneLimitShopCfgByIndex(int index) const {
  const auto found = std::ranges::find(cfg_.list, index, &FlashsaleRow::index);
  return found != cfg_.list.end() ? &*found : nullptr;
}

double LimitTimeShopData::GetRemainTime() const {
  if (endTime == 0) return 0;
  // The clock is a double, so the subtraction cannot wrap: an end of 100 at time 130 gives -30,
  // then 0. Without a TimeCtrl the clock reads 0 and the whole end time counts as left.
  return std::max(0.0, endTime - ServerNow());
}

}  // namespace ostrel
