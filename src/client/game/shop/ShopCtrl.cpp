/*
 * Connects the server's store messages, the mall's data and view, and the withdrawal reminder.
 * Each handler stores the message in ShopData first; those that flush the view or refresh the
 * reminder do so afterwards, because both read the stored values. Purchases and ingot requests go
 * out as plain messages, and their effects come back through the handlers or as role attribute
 * changes. ShopCtrlPort offers part of this to other features and forwards to ShopCtrl and
 * ShopData.
 */
#include "client/game/shop/ShopCtrl.h"

#include "client/game/common/RemindName.h"
#include "client/game/shop/ShopView.h"
#include "client/manager/RemindManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/StoreMessages.h"

namespace ostrel {

void ShopCtrlPort::SetFirstLogin(bool is_first) {
  if (ShopData::Instance != nullptr) ShopData::Instance->SetFirstLogin(is_first);
}

void ShopCtrlPort::GetYBCount() {
  ShopCtrl::GetYBCount();
}

std::optional<ShopItemRow> ShopCtrlPort::GetItemPriceCfg(int item_id) const {
  if (ShopData::Instance == nullptr) return std::nullopt;
  return ShopData::Instance->GetItemPriceCfg(item_id);
}

std::optional<int> ShopCtrlPort::GetMoneyObjAttrIndex(int money_type) const {
  return ShopData::GetMoneyObjAttrIndex(money_type);
}

// ShopData gives nothing for a money type it has no look for; port callers get an empty string
// instead, and the same holds for the name.
std::string ShopCtrlPort::GetMoneyTypeIcon(int money_type) const {
  return ShopData::GetMoneyTypeIcon(money_type).value_or(std::string());
}

std::string ShopCtrlPort::GetMoneyTypeName(int money_type) const {
  return ShopData::GetMoneyTypeName(money_type).value_or(std::string());
}

void ShopCtrlPort::BuyItemFromStore(int buy_id, int count) {
  ShopCtrl::BuyItemFromStore(buy_id, count);
}

// The same request as a plain purchase, but with auto_use sent as 1 rather than 0.
void ShopCtrlPort::BuyAndUseItemFromStore(int buy_id, int count) {
  ShopCtrl::BuyItemFromStore(buy_id, count, std::nullopt, 1);
}

// Members are built in the order the class declares them, so data_ must stay declared before
// view_: the view's arguments are read from data_ here. The view is given classes 2 to 5 and not
// class 1.
ShopCtrl::ShopCtrl(ShopData::ShopClasses classes)
    : Singleton(this, "ShopCtrl", OnDuplicate::KEEP_FIRST, " Attemp to create a singleton twice !"),
      data_(std::make_unique<ShopData>(std::move(classes))),
      view_(NewView<ShopView>(std::array{data_->GetShopCfg(2), data_->GetShopCfg(3), data_->GetShopCfg(4),
                                         data_->GetShopCfg(5)})) {
  RegisterProtocol<SCReplyBuyItemResult>(&ShopCtrl::OnReplyBuyItemResult);
  RegisterProtocol<SCIssuePCanWithdrawIngotNum>(&ShopCtrl::OnSetYBCount);
  RegisterProtocol<SCShopBuyData>(&ShopCtrl::OnSCShopBuyData);
  RegisterProtocol<SCShopBuyOneData>(&ShopCtrl::OnSCShopBuyOneData);
  if (RemindManager::Instance != nullptr) {
    // The reminder needs a plain number, so a name that GetRemindNum does not know counts as 0.
    subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetRemindNum(name).value_or(0); }, RemindName::GetRmbYb));
  }
  subscriptions_.push_back(
      RolePort::Get().NotifyAttrChange([this](const RoleAttrChange& change) { RoleAttrChanged(change); }));
}

ShopCtrl::~ShopCtrl() {
  // The view goes before the data it was built from.
  view_.reset();
  data_.reset();
}

void ShopCtrl::BuyItemFromStore(int buy_id, int count, std::optional<int> /*item_id*/,
                                std::optional<int> auto_use) {
  CSBuyItemFromStore{
      .buy_id = buy_id, .buy_count = count, .auto_use = static_cast<uint8_t>(auto_use.value_or(0))}
      .EncodeAndSend();
}

void ShopCtrl::GetYBCount() {
  CSInquireCanExtractIngot{}.EncodeAndSend();
}

void ShopCtrl::GetYBCountByServer(int32_t count) {
  CSWithdrawIngotReq{.withdraw_num = count}.EncodeAndSend();
}

std::optional<int> ShopCtrl::GetRemindNum(std::string_view remind_name) const {
  if (remind_name != RemindName::GetRmbYb) return std::nullopt;
  return data_->GetShowMind();
}

// Only the flag is cleared; the withdrawable count stays. The reminder is refreshed after that,
// because GetShowMind gives 0 only once the flag is off.
void ShopCtrl::ClearFirstLoginRemind() {
  data_->SetFirstLogin(false);
  DoRemind();
}

void ShopCtrl::OnReplyBuyItemResult(const SCReplyBuyItemResult& msg) {
  data_->BuyReplyResult(msg);
}

void ShopCtrl::OnSetYBCount(const SCIssuePCanWithdrawIngotNum& msg) {
  data_->SetYBCount(msg.can_withdraw_num);
  FlushView(ShopView::TIQU);
  DoRemind();
}

void ShopCtrl::OnSCShopBuyData(const SCShopBuyData& msg) {
  data_->SetBuyCountData(msg);
}

void ShopCtrl::OnSCShopBuyOneData(const SCShopBuyOneData& msg) {
  data_->SetOneBuyCountData(msg);
  FlushView(FLUSH_ALL);
}

void ShopCtrl::RoleAttrChanged(const RoleAttrChange& change) {
  // Other attributes do not touch the count. The direction of the change is not looked at, so a
  // fall in the ingots resets the count and asks again just as a rise does.
  if (change.slot != OBJ_ATTR::ACTOR_GOLD) return;
  // A withdrawal raises the ingots: the count shows 0 until the server's new count arrives.
  data_->SetYBCount(0);
  GetYBCount();
  FlushView(ShopView::TIQU);
  // Until the answer arrives the reminder counts 0 as well; OnSetYBCount then stores the new count
  // and refreshes view and reminder again.
  DoRemind();
}

void ShopCtrl::FlushView(std::string_view key) {
  view_->Flush(0, key);
}

void ShopCtrl::DoRemind() {
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::GetRmbYb);
}

}  // namespace ostrel
