#pragma once

// The celebration as the server reports it: the end time and the open flags by sub-activity type (each
// state message replaces them whole), the latest block of each type (a newer block replaces the older one
// whole), the wheel position of the last spin, the red-dot counts of the wheel, the race and the online
// steps, and the rows the window draws, over QingdianActConfig.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/game/celebrate/QingdianActConfig.h"
#include "client/game/eventkit/EventShopPage.h"
#include "client/game/eventkit/OnlineSteps.h"
#include "protocolcommon/protocol/FestivalMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// A first place of the race: the spender holding it, or the vacant name with point 0.
struct CelebrateFirstPlace {
  int index = 0;  // The place, from 1.
  std::string name;
  uint32_t point = 0;
  bool vacant = true;
};

class CelebrateData : public Singleton<CelebrateData> {
 public:
  explicit CelebrateData(QingdianActConfig cfg = QingdianActConfig::Load());

  const QingdianActConfig& GetQingdianActCfg() const { return cfg_; }

  void SetState(const QingdianState& state);
  // Stores the blocks the message carries, stamping an online block with `device_now`; answers the types
  // stored.
  std::vector<int> SetInfo(const SCQingdianActInfo& protocol, int64_t device_now);
  void SetTurnTableIndex(int index) { index_ = index; }

  const QingdianState& GetState() const { return state_; }
  const std::vector<uint8_t>& GetStatelist() const { return state_.state_list; }
  bool IsOpenQdActSubType(int type) const;
  // The main-screen icon's getter: an end time ahead and flags received, whatever their values.
  bool IsOpenQdActSubTypeTwo() const;
  double GetRemainTime() const;

  std::optional<uint32_t> GetTurnTableRemainTime() const { return spins_; }
  std::optional<int> GetPagodaCount() const { return floor_; }
  const ConsumeRanking<QingdianSpender>* GetConsumeRankData() const { return rank_ ? &*rank_ : nullptr; }
  const LimitShopList* GetRechargeMysteryData() const { return shop_ ? &*shop_ : nullptr; }
  const OnlineBlock* GetOnlineBlock() const { return online_ ? &*online_ : nullptr; }

  int GetConsumeRankIsGetByIndex(int index) const;
  std::vector<CelebrateFirstPlace> GetConsumeRankDataList() const;
  // The spending targets as the race page lists them: in table order, or, once the record has flags, the
  // unclaimed before the claimed, each by index.
  std::vector<QdConsumeTarget> GetSortedConsumeTargets() const;
  std::optional<std::vector<ShopOffer>> GetLimitShopOffers() const;
  const ShopGoodsRow* GetOneLimitShopCfgByIndex(int index) const;
  int GetLimitShopCost() const { return cfg_.refreshYb; }
  // Floor `floor`'s prizes; empty for a floor outside the table.
  std::vector<Json> GetPagodaAwardList(int floor) const;
  int GetTurnTableIndex() const { return index_; }
  // The pointer's angle of the last spin in degrees.
  double GetRotation() const { return (index_ - 1) * 45.0; }

  // The red-dot counts, each stored under its tab.
  int SortCelebratereChargePrizeData();
  int SortCelebrateConsumeData();
  std::vector<OnlineStepRow> SortOnlineData(int64_t device_now);
  const std::vector<OnlineStepRow>& GetSortActivityOnlineList(int64_t device_now);
  int64_t GetTodayOnlineTime(int64_t device_now) const;
  std::optional<uint8_t> OnlineFlag(int index) const;
  int GetRemindGroup(int tab) const;

 private:
  QingdianActConfig cfg_;
  QingdianState state_;
  std::optional<uint32_t> spins_;
  std::optional<int> floor_;
  std::optional<ConsumeRanking<QingdianSpender>> rank_;
  std::optional<LimitShopList> shop_;
  std::optional<OnlineBlock> online_;
  int index_ = 0;
  std::map<int, int> remindGroup;
  std::optional<std::vector<OnlineStepRow>> sort_onlineList;
};

}  // namespace ostrel
