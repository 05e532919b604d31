#pragma once

// The New Year event as the server reports it: whether any info message has come (the event shows from
// then until the table's end date on the server's calendar), the blocks of each type, the prize indexes of
// the last draw, and the red-dot counts, over NewYearActConfig.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "client/game/merrychristmas/NewYearActConfig.h"
#include "protocolcommon/protocol/FestivalMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class MerryChristmasData : public Singleton<MerryChristmasData> {
 public:
  static constexpr int LoginGiftType = NewYearActType::LoginGiftType;
  static constexpr int RechargeGiftType = NewYearActType::RechargeGiftType;
  static constexpr int ConsumeGiftType = NewYearActType::ConsumeGiftType;
  static constexpr int ConsumeRankType = NewYearActType::ConsumeRankType;
  static constexpr int HitEggsType = NewYearActType::HitEggsType;
  static constexpr int FlushMonsterType = NewYearActType::FlushMonsterType;

  explicit MerryChristmasData(NewYearActConfig cfg = NewYearActConfig::Load());

  const NewYearActConfig& GetMerryChristmasCfg() const { return cfg_; }
  void SetActIsOpen(bool is_open) { isOpenAct = is_open; }
  bool GetActIsOpen() const { return isOpenAct; }
  // Stores the blocks the message carries; answers the types stored.
  std::vector<int> SetInfo(const SCNewYearActInfo& protocol);
  void SetHitEggsList(std::vector<uint8_t> list) { hit_eggs_list = std::move(list); }
  const std::vector<uint8_t>& GetHitEggsList() const { return hit_eggs_list; }

  std::optional<uint8_t> GetLoginRewardIsGet() const { return login_flag_; }
  const std::vector<uint8_t>* GetRechargeIsGet() const { return recharge_ ? &recharge_->list : nullptr; }
  const std::vector<uint8_t>* GetConsumeGiftIsGet() const { return gift_ ? &gift_->flag_list : nullptr; }
  const ConsumeRanking<NewYearSpender>* GetConsumeRankData() const { return rank_ ? &*rank_ : nullptr; }
  int GetConsumeRankIsGetByIndex(int index) const;
  uint32_t GetRechargeCount() const { return recharge_ ? recharge_->rechargeYb : 0; }
  // The race's tiers as its page lists them: in table order, or, once the record has flags, the unclaimed
  // before the claimed, each by index.
  std::vector<NewYearTier> GetSortedConsumeTargets() const;
  // The first place's holder: the top spender when above the table's least, else nothing.
  std::optional<NewYearSpender> GetFirstPlace() const;

  std::optional<uint32_t> GetHitEggsCount() const { return eggs_smashed_; }
  int GetCanFreeHitCount() const { return cfg_.dayCount; }
  int GetOnceYb() const { return cfg_.onceYb; }
  int GetTenTimesYb() const { return 10 * cfg_.onceYb; }
  // The prizes the smash page shows: those marked for it, in table order.
  const std::vector<Json>& GetSmashEggCfg();
  // The table's end as Unix time: its date and time read on the server's calendar.
  int64_t GetEndUnixTime() const;
  // Seconds from the server time to the end (below 0 once it is over).
  double GetRemainTime() const;

  // The red-dot counts, each stored under its type. Login needs the role's level.
  int SortLoginData(int role_level);
  int SortRechargeData();
  int SortConsumeData();
  int SortHitEggsData();
  int GetRemindGroup(int type) const;

 private:
  NewYearActConfig cfg_;
  bool isOpenAct = false;
  std::optional<uint8_t> login_flag_;
  std::optional<NewYearRechargeGift> recharge_;
  std::optional<FlagList> gift_;
  std::optional<ConsumeRanking<NewYearSpender>> rank_;
  std::optional<uint32_t> eggs_smashed_;
  std::optional<std::vector<Json>> showEggsList;
  std::vector<uint8_t> hit_eggs_list;
  std::map<int, int> remindGroup;
};

}  // namespace ostrel
