#pragma once

// The mall's controller: the one purchase request of the client, the bought counts of the limited rows, and
// the recharged ingots waiting on the server, counted in the withdrawal reminder after the day's first login.
//
//   Handlers   12/1 a purchase's result, 12/3 the withdrawable ingots, 12/14 all bought counts, 12/15 one
//   Senders    12/1 buy from the store, 12/3 ask for the withdrawable ingots, 12/4 withdraw ingots

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/common/BaseController.h"
#include "client/game/shop/ShopData.h"
#include "client/ports/ShopPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class ShopView;
struct RoleAttrChange;
struct SCIssuePCanWithdrawIngotNum;

// What the mall serves of the shop port; trade is served by the exchange feature, which chains to this.
class ShopCtrlPort final : public ShopPort {
 public:
  void SetFirstLogin(bool is_first) override;
  void GetYBCount() override;
  std::optional<ShopItemRow> GetItemPriceCfg(int item_id) const override;
  std::optional<int> GetMoneyObjAttrIndex(int money_type) const override;
  std::string GetMoneyTypeIcon(int money_type) const override;
  std::string GetMoneyTypeName(int money_type) const override;
  void BuyItemFromStore(int buy_id, int count) override;
  void BuyAndUseItemFromStore(int buy_id, int count) override;

 private:
  Binding binding_{*this};
};

class ShopCtrl : public BaseController, public Singleton<ShopCtrl> {
 public:
  explicit ShopCtrl(ShopData::ShopClasses classes = ShopData::LoadClasses());
  ~ShopCtrl() override;

  ShopData& Data() { return *data_; }
  ShopView& View() { return *view_; }

  // Sends a purchase of `count` times the store row `buy_id`; the item id is not sent, and nothing is
  // checked: the server decides and answers with bag and attribute changes.
  static void BuyItemFromStore(int buy_id, int count, std::optional<int> item_id = std::nullopt,
                               std::optional<int> auto_use = std::nullopt);
  // Asks for the recharged ingots that can be withdrawn.
  static void GetYBCount();
  // Withdraws that many recharged ingots into the game.
  void GetYBCountByServer(int32_t count);
  // The count of the GetRmbYb reminder; nothing for another name.
  std::optional<int> GetRemindNum(std::string_view remind_name) const;
  // The withdraw button: the reminder goes until the next first login of a day.
  void ClearFirstLoginRemind();

  void OnReplyBuyItemResult(const SCReplyBuyItemResult& msg);
  void OnSetYBCount(const SCIssuePCanWithdrawIngotNum& msg);
  void OnSCShopBuyData(const SCShopBuyData& msg);
  void OnSCShopBuyOneData(const SCShopBuyOneData& msg);

 private:
  void RoleAttrChanged(const RoleAttrChange& change);
  static void DoRemind();
  void FlushView(std::string_view key);

  std::unique_ptr<ShopData> data_;
  std::unique_ptr<ShopView> view_;  // Reads the store classes of the data at its construction.
  ShopCtrlPort port_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
