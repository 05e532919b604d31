/*
 * Keeps the latest server blocks and derives the window's rows and red-dot counts from them and
 * the config table. SetState has to run before SetInfo, which drops blocks of types the stored
 * flags do not open. An empty optional means no block has been stored, which differs from a stored
 * block with an empty list. The Sort methods with a count also write it to `remindGroup`, where
 * GetRemindGroup finds it. The end time is compared with the server's clock, while online time
 * runs on the device's clock.
 */
#include "client/game/celebrate/CelebrateData.h"

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/eventkit/ThresholdPlacement.h"
#include "client/game/time/TimeCtrl.h"

namespace ostrel {
namespace {

// Without a TimeCtrl the time is 0, so any positive end time counts as still ahead.
double ServerMiniNow() {
  return TimeCtrl::Instance != nullptr ? TimeCtrl::Instance->GetServerMiniTime() : 0;
}

}  // namespace

CelebrateData::CelebrateData(QingdianActConfig cfg)
    : Singleton(this, "CelebrateData", OnDuplicate::KEEP_FIRST, " attempt to create singleton twice!"),
      cfg_(std::move(cfg)) {}

void CelebrateData::SetState(const QingdianState& state) {
  state_ = state;
}

std::vector<int> CelebrateData::SetInfo(const SCQingdianActInfo& protocol, int64_t device_now) {
  std::vector<int> stored;
  // A block is taken only if it is both carried and open; otherwise the older one stays. Calling
  // this also records the type in the answer, so call it once per type.
  const auto take = [&](int type, bool carried) {
    if (!carried || !IsOpenQdActSubType(type)) return false;
    stored.push_back(type);
    return true;
  };
  if (take(QingdianActType::TurnTableType, protocol.spins_left.has_value())) spins_ = protocol.spins_left;
  if (take(QingdianActType::ConsumeTowerType, protocol.pagoda_floor.has_value()))
    floor_ = static_cast<int>(*protocol.pagoda_floor);
  if (take(QingdianActType::ConsumeRankType, protocol.ranking.has_value())) rank_ = protocol.ranking;
  if (take(QingdianActType::LimitShopType, protocol.shop.has_value())) shop_ = protocol.shop;
  if (take(QingdianActType::OnlineAwardType, protocol.online.has_value())) {
    online_ = OnlineBlock{.onlineTime = protocol.online->onlineTime,
                          .nowTime = device_now,
                          .flag_list = protocol.online->flag_list};
    // The cached rows were built from the previous block; clearing them makes the next read
    // rebuild them.
    sort_onlineList.reset();
  }
  return stored;
}

bool CelebrateData::IsOpenQdActSubType(int type) const {
  return state_.IsOpen(type);
}

bool CelebrateData::IsOpenQdActSubTypeTwo() const {
  // The comparison is strict: with an end time of 1000 the celebration is already closed at 1000.
  return state_.endTime != 0 && state_.endTime - ServerMiniNow() > 0 && !state_.state_list.empty();
}

double CelebrateData::GetRemainTime() const {
  if (state_.endTime == 0) return 0;
  return std::max(0.0, state_.endTime - ServerMiniNow());
}

// Indexes count from 1, so index 3 reads element 2. A missing record or an index outside the flags
// answers 0, which reads as unclaimed.
int CelebrateData::GetConsumeRankIsGetByIndex(int index) const {
  if (!rank_ || index < 1 || index > std::ssize(rank_->flag_list)) return 0;
  return rank_->flag_list[static_cast<size_t>(index - 1)];
}

// Gives one row for each place up to `rankCount`, filled or vacant, but no rows at all before a
// ranking is stored.
std::vector<CelebrateFirstPlace> CelebrateData::GetConsumeRankDataList() const {
  std::vector<CelebrateFirstPlace> rows;
  if (!rank_) return rows;
  std::vector<int> places;
  for (int place = 1; place <= cfg_.rankCount; ++place) places.push_back(place);
  // A place beyond the end of the limit table has threshold 0.
  const auto threshold = [this](int place) {
    return place <= std::ssize(cfg_.ConsumeYbLimit) ? cfg_.ConsumeYbLimit[static_cast<size_t>(place - 1)] : 0;
  };
  // The result runs parallel to `places`: each entry is a position in `rank_list`, or nothing for
  // a vacant place.
  const std::vector<std::optional<size_t>> placed = PlaceByThreshold(
      rank_->rank_list, places, Placement::FirstUntakenPerSlot,
      [](const QingdianSpender& spender) { return static_cast<int64_t>(spender.point); },
      [&](int place) { return static_cast<int64_t>(threshold(place)); });
  for (size_t i = 0; i < places.size(); ++i) {
    CelebrateFirstPlace row{.index = places[i]};
    if (placed[i]) {
      const QingdianSpender& spender = rank_->rank_list[*placed[i]];
      row.name = spender.name;
      row.point = spender.point;
      row.vacant = false;
    } else {
      row.name = Language::Text("MerryChristmas", "ConsumefirstRole");
    }
    rows.push_back(row);
  }
  return rows;
}

// Answers nullopt until a shop block is stored, so callers can tell that from a shop with no rows.
std::optional<std::vector<ShopOffer>> CelebrateData::GetLimitShopOffers() const {
  if (!shop_) return std::nullopt;
  std::vector<ShopOffer> offers;
  for (const LimitShopRow& row : shop_->data_list) {
    offers.push_back({.index = row.index,
                      .count = row.count,
                      .shopIndex = row.shopIndex,
                      .item_data = GetOneLimitShopCfgByIndex(row.index)});
  }
  return offers;
}

// The pointer refers into `cfg_` and must not outlive this object. It is null when no row has the
// index, and GetLimitShopOffers passes that on as it is.
const ShopGoodsRow* CelebrateData::GetOneLimitShopCfgByIndex(int index) const {
  const auto found = std::ranges::find(cfg_.limintTimeShop, index, &ShopGoodsRow::index);
  return found == cfg_.limintTimeShop.end() ? nullptr : &*found;
}

std::vector<Json> CelebrateData::GetPagodaAwardList(int floor) const {
  if (floor < 1 || floor > std::ssize(cfg_.consumeTower)) return {};
  return cfg_.consumeTower[static_cast<size_t>(floor - 1)];
}

int CelebrateData::SortCelebratereChargePrizeData() {
  // A missing block and zero spins both count 0, and that 0 is stored too, replacing an older
  // count.
  const int count = spins_ && *spins_ > 0 ? static_cast<int>(*spins_) : 0;
  remindGroup[QingdianActType::TurnTableType] = count;
  return count;
}

std::vector<QdConsumeTarget> CelebrateData::GetSortedConsumeTargets() const {
  // Sorts a copy, so the table keeps its order. Targets 1, 2, 3 with flags 1, 0, 0 come out as 2,
  // 3, 1.
  std::vector<QdConsumeTarget> targets = cfg_.consumesAwards;
  if (rank_ && !rank_->flag_list.empty()) {
    std::ranges::sort(targets, [this](const QdConsumeTarget& a, const QdConsumeTarget& b) {
      const int flag_a = GetConsumeRankIsGetByIndex(a.index), flag_b = GetConsumeRankIsGetByIndex(b.index);
      return flag_a != flag_b ? flag_a < flag_b : a.index < b.index;
    });
  }
  return targets;
}

// Counts targets reached but not yet claimed; meeting a target exactly is enough. With targets
// 100, 500 and 1000, spending 500 and the first one claimed, the count is 1.
int CelebrateData::SortCelebrateConsumeData() {
  int count = 0;
  if (rank_) {
    for (const QdConsumeTarget& target : cfg_.consumesAwards) {
      if (target.consumeYb <= static_cast<int64_t>(rank_->myPoint) &&
          GetConsumeRankIsGetByIndex(target.index) != 1)
        ++count;
    }
  }
  remindGroup[QingdianActType::ConsumeRankType] = count;
  return count;
}

std::vector<OnlineStepRow> CelebrateData::SortOnlineData(int64_t device_now) {
  // Without a block the cached rows are returned and the stored count is left alone.
  if (!online_) return sort_onlineList.value_or(std::vector<OnlineStepRow>{});
  OnlineSteps steps = CountOnlineSteps(cfg_.onlineAward, *online_, device_now);
  remindGroup[QingdianActType::OnlineAwardType] = steps.claimable;
  // Copied here before the return moves the rows out.
  sort_onlineList = steps.rows;
  return std::move(steps.rows);
}

// Rows are reused until a new block or another SortOnlineData call, so `device_now` matters only
// when the cache is empty. Without a block an empty list is cached, which gives the reference
// something to refer to; SetInfo clears it when a block comes.
const std::vector<OnlineStepRow>& CelebrateData::GetSortActivityOnlineList(int64_t device_now) {
  if (!sort_onlineList) SortOnlineData(device_now);
  if (!sort_onlineList) sort_onlineList.emplace();
  return *sort_onlineList;
}

int64_t CelebrateData::GetTodayOnlineTime(int64_t device_now) const {
  return online_ ? online_->Clock().SecondsAt(device_now) : 0;
}

std::optional<uint8_t> CelebrateData::OnlineFlag(int index) const {
  return online_ ? online_->Flag(index) : std::nullopt;
}

int CelebrateData::GetRemindGroup(int tab) const {
  // Uses find, as operator[] would insert an entry and cannot be called on a const map. A tab
  // never counted answers 0.
  const auto found = remindGroup.find(tab);
  return found == remindGroup.end() ? 0 : found->second;
}

}  // namespace ostrel
