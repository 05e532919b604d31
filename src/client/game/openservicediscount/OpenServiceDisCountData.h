#pragma once

// The open-server discount's offer: the day's packs of OpenServerDiscountCfg, which of them the server offers
// next (the show index) and when the offer ends.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCOpenServiceDisCountInfo;

struct DiscountPack {
  std::vector<Json> awards;  // Award rows {type, id, count, bind}, as item cells show them.
  int nowYb = 0;
};

struct OpenServerDiscountCfg {
  int openDay = 0;                               // The event runs on open-server days 1 to this.
  std::vector<std::vector<DiscountPack>> items;  // By day, from 1; each day's packs in offer order.

  static OpenServerDiscountCfg FromJson(const Json& table);
  static OpenServerDiscountCfg Load();
};

class OpenServiceDisCountData : public Singleton<OpenServiceDisCountData> {
 public:
  explicit OpenServiceDisCountData(OpenServerDiscountCfg cfg = OpenServerDiscountCfg::Load());

  // A GetInfo answer stores the index and the end time, a BuyItem answer only the index.
  void SetDisCountInfo(const SCOpenServiceDisCountInfo& protocol);
  int GetShowIndex() const { return showIndex.value_or(0); }
  // The seconds left to the end on the server clock, 0 once it has passed.
  double GetRemainTime() const;
  uint32_t GetEndTime() const { return remain_time; }
  // The pack `index` of day `day`; nothing when either is missing.
  const DiscountPack* GetShowRewardByDayAndIndex(int day, int index) const;
  // Whether the window may be shown: the event's day, and a pack left today.
  bool GetIsOpenInfo() const;
  const OpenServerDiscountCfg& Cfg() const { return cfg_; }

  static int OpenServerDay();

 private:
  OpenServerDiscountCfg cfg_;
  std::optional<uint8_t> showIndex;
  uint32_t remain_time = 0;  // Despite the name, the end time in the server's short time.
};

}  // namespace ostrel
