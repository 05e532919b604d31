/*
 * Holds the store tables and the role's purchase and withdrawal counts, and answers price, limit
 * and money questions from them. The tables are read once at construction and do not change
 * afterwards, while the counts are replaced as server messages arrive through ShopCtrl. Icon, name
 * and attribute slot of a money type all come from LookOf, so the three agree on which types are
 * known. Limits belong to the table rows and bought counts to the messages; GetPurchasesLeft joins
 * them by row id.
 */
#include "client/game/shop/ShopData.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "client/game/common/ResPath.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/StoreMessages.h"

namespace ostrel {
namespace {

// The classes that prices are searched in, in order; class 1 is never searched.
constexpr int FIRST_PRICED_CLASS = 2;

struct MoneyLook {
  std::string_view icon;
  std::string_view name;
  int slot;
};

// A missing type is turned into NO_TYPE, so it shares that case. Force, CircleSoul and unlisted
// numbers have no look and give nothing, which callers must handle.
std::optional<MoneyLook> LookOf(std::optional<int> money_type) {
  switch (money_type.value_or(ShopPrice::NO_TYPE)) {
    case MoneyType::BindCoin:
      return MoneyLook{"048", "BindCoin", OBJ_ATTR::ACTOR_BIND_COIN};
    case MoneyType::Coin:
      return MoneyLook{"047", "Coin", OBJ_ATTR::ACTOR_COIN};
    case MoneyType::BindYuanbao:
      return MoneyLook{"050", "BindGold", OBJ_ATTR::ACTOR_BIND_GOLD};
    case MoneyType::Yuanbao:
      return MoneyLook{"049", "Gold", OBJ_ATTR::ACTOR_GOLD};
    // ZhanXun has the same value as WingSoul and lands here too; a case of its own would not
    // compile.
    case MoneyType::WingSoul:
    case MoneyType::Energy:
    case ShopPrice::NO_TYPE:
      return MoneyLook{"gold", "Coin", OBJ_ATTR::ACTOR_GOLD};
    default:
      return std::nullopt;
  }
}

// GetShopCfg returns a reference, so the empty result has to be an object that outlives the call.
const std::vector<ShopItemRow>& NoRows() {
  static const std::vector<ShopItemRow> none;
  return none;
}

}  // namespace

ShopData::ShopData(ShopClasses classes)
    : Singleton(this, "ShopData", OnDuplicate::KEEP_FIRST, " Attemp to create a singleton twice !"),
      classes_(std::move(classes)) {}

std::vector<ShopItemRow> ShopData::ReadClass(const Json& table, std::string_view name) {
  std::vector<ShopItemRow> rows;
  int position = 0;
  for (const Json& row : table.At(0)["items"].Items()) {
    // Counted before the checks, so the error names the row's place in the table, starting at 1,
    // even after earlier rows were left out.
    ++position;
    const int id = row["id"].AsInt();
    const int item = row["item"].AsInt();
    if (id <= 0 || item <= 0) {
      ErrorLog(fmt::format("[ShopData] store class {} row {} has no id or item; left out", name, position));
      continue;
    }
    // A missing buyOnceCount is read as 1. A negative singleBuyLimit becomes 0, which
    // GetPurchasesLeft takes as no limit.
    ShopItemRow read{.id = id,
                     .item = item,
                     .buyOnceCount = row["buyOnceCount"].AsInt(1),
                     .singleBuyLimit = std::max(0, row["singleBuyLimit"].AsInt())};
    // Set only from a number, so a row without the field keeps the default of ShopItemRow instead
    // of a 0 read from the table.
    if (row["dayLimit"].IsNumber()) read.dayLimit = row["dayLimit"].AsInt();
    for (const Json& price : row["price"].Items()) {
      // A price without a numeric type is kept as NO_TYPE, not dropped; LookOf then gives it the
      // ACTOR_GOLD slot.
      read.price.push_back(
          ShopPrice{.type = price["type"].IsNumber() ? price["type"].AsInt() : ShopPrice::NO_TYPE,
                    .price = price["price"].AsInt(),
                    .bind = TableFlag(price["bind"])});
    }
    rows.push_back(std::move(read));
  }
  return rows;
}

ShopData::ShopClasses ShopData::LoadClasses() {
  ShopClasses classes;
  // Without a ConfigManager all classes stay empty, and price lookups find nothing.
  if (ConfigManager::Instance == nullptr) return classes;
  for (size_t k = 0; k < SHOP_CFG_NAME.size(); ++k) {
    const std::string path = fmt::format("store/classes/{}", SHOP_CFG_NAME[k]);
    classes[k] = ReadClass(ConfigManager::Instance->GetServerConfig(path), SHOP_CFG_NAME[k]);
  }
  return classes;
}

const std::vector<ShopItemRow>& ShopData::GetShopCfg(int class_number) const {
  // Class numbers start at 1 and array indexes at 0: class 2 is read from index 1, while 0 and 6
  // get the empty list.
  if (class_number < 1 || class_number > static_cast<int>(classes_.size())) return NoRows();
  return classes_[static_cast<size_t>(class_number - 1)];
}

std::optional<ShopItemRow> ShopData::GetItemPriceCfg(int item_id) const {
  for (int number = FIRST_PRICED_CLASS; number <= static_cast<int>(classes_.size()); ++number) {
    for (const ShopItemRow& row : GetShopCfg(number)) {
      // The first match wins: an item sold in classes 2 and 4 gets the price of class 2, even if
      // class 4 is cheaper.
      if (row.item == item_id) return row;
    }
  }
  return std::nullopt;
}

std::optional<std::string> ShopData::GetMoneyTypeIcon(std::optional<int> money_type) {
  const std::optional<MoneyLook> look = LookOf(money_type);
  if (!look) return std::nullopt;
  return ResPath::GetCommon(look->icon);
}

std::optional<std::string> ShopData::GetMoneyTypeName(std::optional<int> money_type) {
  const std::optional<MoneyLook> look = LookOf(money_type);
  if (!look) return std::nullopt;
  return Language::Text("Common", look->name);
}

std::optional<int> ShopData::GetMoneyObjAttrIndex(std::optional<int> money_type) {
  const std::optional<MoneyLook> look = LookOf(money_type);
  if (!look) return std::nullopt;
  return look->slot;
}

int32_t ShopData::GetWithdrawNum() const {
  // Compared in 64 bits because the stored count is unsigned: 3000000000 becomes 2147483647
  // instead of turning negative in the cast.
  return static_cast<int32_t>(std::min<int64_t>(draw_count_, std::numeric_limits<int32_t>::max()));
}

int ShopData::GetShowMind() const {
  return is_first_login_ ? GetWithdrawNum() : 0;
}

void ShopData::SetBuyCountData(const SCShopBuyData& msg) {
  // The message is the whole list, so a row it does not name goes back to 0 bought.
  buy_count_data_.clear();
  for (const auto& [id, count] : msg.shopBuyData)
    buy_count_data_[id] = ShopBuyCount{.shopItemId = id, .buyCount = count};
}

void ShopData::SetOneBuyCountData(const SCShopBuyOneData& msg) {
  // The count travels unsigned; a count past the signed range is kept as the largest one.
  const auto count =
      static_cast<int32_t>(std::min<int64_t>(msg.buyCount, std::numeric_limits<int32_t>::max()));
  // Replaces or adds this one row and leaves the others as they are; the message carries the new
  // total, not an increase.
  buy_count_data_[msg.shopId] = ShopBuyCount{.shopItemId = msg.shopId, .buyCount = count};
}

int ShopData::GetBoughtCount(int shop_item_id) const {
  const auto found = buy_count_data_.find(shop_item_id);
  return found != buy_count_data_.end() && found->second.buyCount > 0 ? found->second.buyCount : 0;
}

std::optional<int> ShopData::GetPurchasesLeft(const ShopItemRow& row) const {
  // Nothing here means unlimited, while 0 means used up, so callers must keep the two apart.
  if (row.singleBuyLimit == 0) return std::nullopt;
  const int64_t left = static_cast<int64_t>(row.singleBuyLimit) - GetBoughtCount(row.id);
  // With a limit of 5, 2 bought leaves 3; 7 bought gives -2, which is raised to 0.
  return static_cast<int>(std::max<int64_t>(0, left));
}

void ShopData::BuyReplyResult(const SCReplyBuyItemResult& msg) {
  // Kept as the server sent it and not interpreted; GetBuyResult is empty until the first reply.
  buy_result_ = msg.is_succeed;
}

}  // namespace ostrel
