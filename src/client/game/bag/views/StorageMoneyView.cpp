/*
 * Turns an amount typed on the keypad into a save or take request for the storage. The keypad's OK
 * stores the number and redraws the field; the save and take buttons then compare the stored
 * amounts with BagData's figures and pass them to Send. A refused amount leaves the window open,
 * while Send closes it.
 */
#include "client/game/bag/views/StorageMoneyView.h"

#include <limits>

#include "client/config/Language.h"
#include "client/game/bag/BagCtrl.h"
#include "client/game/bag/BagData.h"
#include "client/game/common/ViewName.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/XUI.h"
#include "client/gameui/richtext/RichTextUtil.h"

namespace ostrel {
namespace {

constexpr double AMOUNT_FONT_SIZE = 22;
constexpr int64_t MOST_PER_REQUEST = std::numeric_limits<int32_t>::max();  // What the request can carry.

}  // namespace

StorageMoneyView::StorageMoneyView() : XuiBaseView(ViewName::StorageMoney) {
  config_tab = {{"bag_ui_cfg", "layout_storage_money"}};
  is_any_click_close = true;
}

void StorageMoneyView::LoadCallBack(int, int loaded_times) {
  if (loaded_times > 1) return;
  keypad_.emplace().SetOkCallBack([this](int64_t number) { OnKeypadOk(number); });
  ShowAmount(0);
  ui.OnClick("rich_gold_num", [this] { OpenKeypad(GOLD_MONEY); });
  ui.OnClick("btn_save_moeny", [this] { OnClickSave(); });
  ui.OnClick("btn_take_moeny", [this] { OnClickTake(); });
}

// The amounts go back to 0 with the layout because the next load draws 0 in the field; otherwise a
// button could send an amount that is not shown.
void StorageMoneyView::ReleaseCallBack() {
  keypad_.reset();
  money_kind_ = COIN_MONEY;
  coin_amount_ = gold_amount_ = 0;
}

void StorageMoneyView::OpenKeypad(int money_kind) {
  // A tap while the keypad is open is ignored, so the kind of money cannot change under a number
  // being typed.
  if (!keypad_ || keypad_->IsOpen()) return;
  money_kind_ = money_kind;
  const BagConfig& config = BagData::Instance->GetConfig();
  keypad_->Open();
  keypad_->SetNum(0);
  // The smaller limit wins: a storage limit of 5000000000 becomes 2147483647, one of 1000 stays
  // 1000.
  keypad_->SetMaxValue(
      std::min(money_kind == GOLD_MONEY ? config.nDepotYbMax : config.nDepotCoinMax, MOST_PER_REQUEST));
}

void StorageMoneyView::OnKeypadOk(int64_t number) {
  if (money_kind_ != GOLD_MONEY) return;
  gold_amount_ = number;
  ShowAmount(number);
}

void StorageMoneyView::ShowAmount(int64_t number) {
  XRichText& field = ui.Rich("rich_gold_num");
  RichTextUtil::ParseRichText(field, std::to_string(number), AMOUNT_FONT_SIZE);
  XUI::RichTextSetCenter(field);
}

void StorageMoneyView::OnClickSave() {
  const BagData& storage = *BagData::Instance;
  const int64_t coin_room = storage.GetStorageCanSaveMoney(COIN_MONEY);
  const int64_t gold_room = storage.GetStorageCanSaveMoney(GOLD_MONEY);
  // Both kinds are tested before either is sent, so a refusal sends nothing. With room for 500,
  // saving 500 passes and 501 is refused.
  if (coin_amount_ > coin_room || gold_amount_ > gold_room) {
    return SysMsgCtrl::FloatingLabel(Language::Format("Bag", "StorageSaveFail", coin_room, gold_room));
  }
  Send(SAVE);
}

void StorageMoneyView::OnClickTake() {
  const BagData& storage = *BagData::Instance;
  const int64_t coins = storage.GetStorageCoinNum();
  const int64_t ingots = storage.GetStorageGoldNum();
  if (coin_amount_ > coins || gold_amount_ > ingots) {
    return SysMsgCtrl::FloatingLabel(Language::Format("Bag", "StorageTakeFail", coins, ingots));
  }
  Send(TAKE);
}

void StorageMoneyView::Send(int operation) {
  if (coin_amount_ > 0) {
    // The cap comes before the cast, so the value fits the request's 32 bits.
    BagCtrl::SendStorageMoneyReq(operation, COIN_MONEY,
                                 static_cast<int32_t>(std::min(coin_amount_, MOST_PER_REQUEST)));
  }
  if (gold_amount_ > 0) {
    BagCtrl::SendStorageMoneyReq(operation, GOLD_MONEY,
                                 static_cast<int32_t>(std::min(gold_amount_, MOST_PER_REQUEST)));
  }
  Close();
}

}  // namespace ostrel
