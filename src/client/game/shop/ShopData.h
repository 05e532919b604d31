#pragma once

// The mall's tables and counts: the store classes and their rows, the price of an item, what a money type
// looks like and where the role keeps it, how often the role has bought each limited row, and the recharged
// ingots the role may withdraw, with the first-login flag that makes the withdrawal reminder show them.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/ports/ShopPort.h"
#include "engine/base/Singleton.h"

namespace ostrel {

class Json;
struct SCReplyBuyItemResult;
struct SCShopBuyData;
struct SCShopBuyOneData;

// The MoneyType values of the item data.
namespace MoneyType {
inline constexpr int BindCoin = 0;
inline constexpr int Coin = 1;
inline constexpr int BindYuanbao = 2;
inline constexpr int Yuanbao = 3;
inline constexpr int Force = 4;
inline constexpr int CircleSoul = 5;
inline constexpr int WingSoul = 6;
inline constexpr int ZhanXun = 6;
inline constexpr int Energy = 7;
inline constexpr int MoneyTypeCount = 8;
}  // namespace MoneyType

// The store classes by number, 1 to 5.
inline constexpr std::array<std::string_view, 5> SHOP_CFG_NAME{"1ReXiaoDaoJu", "common", "equip", "stuff",
                                                               "augment"};

struct ShopBuyCount {
  uint16_t shopItemId = 0;
  int32_t buyCount = 0;
};

class ShopData : public Singleton<ShopData> {
 public:
  using ShopClasses = std::array<std::vector<ShopItemRow>, SHOP_CFG_NAME.size()>;

  explicit ShopData(ShopClasses classes = LoadClasses());

  // The rows of one store class table ("items" of its first entry), in table order; a row without an id or an
  // item is left out with an error.
  static std::vector<ShopItemRow> ReadClass(const Json& table, std::string_view name);
  static ShopClasses LoadClasses();

  // The rows of class 1 to 5; empty for any other number.
  const std::vector<ShopItemRow>& GetShopCfg(int class_number) const;
  // The first row of classes 2, 3, 4 and 5, in that order, that sells the item.
  std::optional<ShopItemRow> GetItemPriceCfg(int item_id) const;

  // The image, the name and the OBJ_ATTR slot of a money type; no type at all is read as the ingot fallback.
  static std::optional<std::string> GetMoneyTypeIcon(std::optional<int> money_type);
  static std::optional<std::string> GetMoneyTypeName(std::optional<int> money_type);
  static std::optional<int> GetMoneyObjAttrIndex(std::optional<int> money_type);

  void SetYBCount(uint32_t count) { draw_count_ = count; }
  uint32_t GetYBCount() const { return draw_count_; }
  // The withdrawable count as the signed number a withdrawal request carries, clamped at its largest value.
  int32_t GetWithdrawNum() const;
  void SetFirstLogin(bool is_first) { is_first_login_ = is_first; }
  bool IsFirstLogin() const { return is_first_login_; }
  // The withdrawal reminder's count: the withdrawable count while the first-login flag is set, else 0.
  int GetShowMind() const;

  void SetBuyCountData(const SCShopBuyData& msg);
  void SetOneBuyCountData(const SCShopBuyOneData& msg);
  const std::map<int, ShopBuyCount>& GetBuyCountData() const { return buy_count_data_; }
  // How often the row was bought; an absent entry or a count of 0 or below is 0.
  int GetBoughtCount(int shop_item_id) const;
  // The purchases left of a limited row (never below 0); nothing for a row without a limit.
  std::optional<int> GetPurchasesLeft(const ShopItemRow& row) const;

  void BuyReplyResult(const SCReplyBuyItemResult& msg);
  std::optional<uint8_t> GetBuyResult() const { return buy_result_; }

 private:
  ShopClasses classes_;
  uint32_t draw_count_ = 0;
  std::map<int, ShopBuyCount> buy_count_data_;
  bool is_first_login_ = false;
  std::optional<uint8_t> buy_result_;
};

}  // namespace ostrel
