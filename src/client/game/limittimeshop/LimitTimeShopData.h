#pragma once

// The flash sale as the server reports it: whether it runs and until when, the goods on offer with the role's
// purchases of each, the next free renewal, and the FlashsaleConfig table the goods come from.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCLimitShopInfo;
struct SCLimitShopState;

struct FlashsaleRow {
  int index = 0;
  int type = 3;  // The MoneyType of the price.
  int price = 0;
  int oldPrice = 0;  // -1 shows no former price.
  std::optional<int> limitCount;
  Json item;  // {type, id, bind, count, effect, superscript}
};

struct FlashsaleConfig {
  int refreshYb = 0;
  std::vector<FlashsaleRow> list;
  std::vector<Json> showlist;

  static FlashsaleConfig FromJson(const Json& table);
  static FlashsaleConfig Load();
};

struct LimitShopGoods {
  int index = 0;      // The FlashsaleConfig row.
  int count = 0;      // Purchases the role has made of it.
  int shopIndex = 0;  // Its place in the list, from 1, by which a purchase names it.
  const FlashsaleRow* item_data = nullptr;
};

class LimitTimeShopData : public Singleton<LimitTimeShopData> {
 public:
  explicit LimitTimeShopData(FlashsaleConfig cfg = FlashsaleConfig::Load());

  void SetInfo(const SCLimitShopInfo& protocol);
  void SetState(const SCLimitShopState& protocol);

  // Open while it has an end in the future, a state other than 0 and goods.
  bool IsOpenLimitTimeShop() const;
  // The goods, each with its config row (null for an index that the table lacks).
  std::vector<LimitShopGoods> GetLimitTimeShopList() const;
  const FlashsaleRow* GetOneLimitShopCfgByIndex(int index) const;
  // Seconds to the end on the server clock, 0 without a sale or once it has passed.
  double GetRemainTime() const;
  uint32_t GetFreshTime() const { return fresh_time; }
  uint32_t GetEndTime() const { return endTime; }
  int GetLimitTimeShopCost() const { return cfg_.refreshYb; }
  const FlashsaleConfig& GetFlashsaleCfg() const { return cfg_; }

  static double ServerNow();

 private:
  FlashsaleConfig cfg_;
  uint32_t endTime = 0;
  uint8_t state = 0;
  uint32_t fresh_time = 0;
  std::vector<LimitShopGoods> data_list;
};

}  // namespace ostrel
