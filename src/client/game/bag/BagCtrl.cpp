/*
 * Connects the server's bag and storage messages with the client's item data and windows. Incoming
 * messages are handled in the same order throughout: the data object is changed first, then the
 * open views are flushed by name or the reminders are run. The senders only encode a request and
 * change no local data, so a move or a purchase shows up when a handler receives its outcome.
 * Beside this runs the full-jade tip, checked again on item changes, and a queue of gained items
 * whose icons Update sends flying to the bag button one at a time.
 */
#include "client/game/bag/BagCtrl.h"

#include "client/game/bag/views/BagShopView.h"
#include "client/game/bag/views/BagView.h"
#include "client/game/bag/views/ItemGiftView.h"
#include "client/game/bag/views/RecycleView.h"
#include "client/game/bag/views/StorageLockViews.h"
#include "client/game/bag/views/StorageMoneyView.h"
#include "client/game/bag/views/BagCkOpenCellView.h"
#include "client/game/bag/views/StorageView.h"

#include "client/config/TextTables.h"
#include "client/core/RenderUnit.h"
#include "client/events/LoginEventType.h"
#include "client/config/Language.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/common/ItemConfig.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPath.h"
#include "client/game/common/ViewName.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/role/EquipData.h"
#include "client/game/sysmsg/SysMsgCtrl.h"
#include "client/gameui/XUI.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/ports/ItemOperationPort.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/EquipForgeMessages.h"
#include "protocolcommon/protocol/GrowthMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "protocolcommon/protocol/StorageMessages.h"
#include "protocolcommon/protocol/StoreMessages.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr std::string_view STORAGE_LIST = "storage_list";
constexpr std::string_view STORAGE_CHANGE = "storage_change";
constexpr std::string_view RECYCLE_LIST = "recycle_list";
constexpr int BAG_SHOP_STORE = 1;
constexpr int BAG_FULL_CODE = 110;  // The result code whose text says the bag has too little room.

// Reaches a view by name and does nothing while there is no view manager, so handlers may run at
// any time without checking for it.
void FlushView(std::string_view view_name, std::string_view key = FLUSH_ALL, const FlushValues& values = {}) {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(view_name, 0, key, values);
}

}  // namespace

BagCtrl::BagCtrl()
    : Singleton(this, "BagCtrl", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      item_data_(std::make_unique<ItemData>(ItemData::Requests{
          .item_configs = &BagCtrl::SendItemConfigReq,
          .fly_icon = [this](int item_id) { PlayAnimationOnGetItem(item_id); },
          .bag_list = &BagCtrl::SendGetBagListReq,
      })),
      bag_data_(std::make_unique<BagData>()),
      bag_view_(NewView<BagView>()),
      storage_view_(NewView<StorageView>()),
      storage_money_view_(NewView<StorageMoneyView>()),
      recycle_view_(NewView<RecycleView>()),
      item_gift_view_(NewView<ItemGiftView>()),
      bag_shop_view_(NewView<BagShopView>()) {
  // The lock popups are kept in a list only to own them; no code here needs one by itself, and
  // OnStoragLockType reaches two of them by name.
  lock_popups_.push_back(NewView<BagCkEncryptionView>());
  lock_popups_.push_back(NewView<BagCkProtectView>());
  lock_popups_.push_back(NewView<BagCkTempUnlockView>());
  lock_popups_.push_back(NewView<BagCkUnlockView>());
  lock_popups_.push_back(NewView<BagCkResetPasswordView>());
  open_cell_view_ = NewView<BagCkOpenCellView>();
  RegisterProtocol<SCDeleteOneItem>(&BagCtrl::OnDeleteOneItem);
  RegisterProtocol<SCAddOneItemToBag>(&BagCtrl::OnAddOneItemToBag);
  RegisterProtocol<SCItemChangeNum>(&BagCtrl::OnItemChangeNum);
  RegisterProtocol<SCRoleBagItemList>(&BagCtrl::OnRoleBagItemList);
  RegisterProtocol<SCOneItemInfoChange>(&BagCtrl::OnOneItemInfoChange);
  RegisterProtocol<SCUseItemResult>(&BagCtrl::OnUseItemResult);
  RegisterProtocol<SCItemConfig>(&BagCtrl::OnItemConfig);
  RegisterProtocol<SCStorageList>(&BagCtrl::OnStorageList);
  RegisterProtocol<SCStorageAddItem>(&BagCtrl::OnStorageAddItem);
  RegisterProtocol<SCStorageRemoveItem>(&BagCtrl::OnStorageRemoveItem);
  // The rent of the pages plays no part in this storage.
  RegisterProtocol<SCStorageDeadline>([](const SCStorageDeadline&) {});
  RegisterProtocol<SCStoragRentInfo>([](const SCStoragRentInfo&) {});
  RegisterProtocol<SCStoragItemNumchange>(&BagCtrl::OnStoragItemNumchange);
  RegisterProtocol<SCStoragLockType>(&BagCtrl::OnStoragLockType);
  RegisterProtocol<SCStoragMoney>(&BagCtrl::OnStoragMoney);
  RegisterProtocol<SCEquipRecycleResult>(&BagCtrl::OnEquipRecycleResult);
  // A purchase or a gift that finds no room in the bag says so.
  RegisterProtocol<SCBagIsNotEnough>(
      [](const SCBagIsNotEnough&) { SysMsgCtrl::ErrorRemind(ErrorInfo(BAG_FULL_CODE)); });
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { OnRecvMainRoleInfo(); });
  // Puts Update into the frame loop; without it the queued icons would never fly.
  if (Runner::Instance != nullptr) Runner::Instance->AddRunObj(this, RUN_LEVEL);
  // Every change in the bag runs the jade check again, whichever item changed.
  bag_notice_ = item_data_->NotifyDataChangeCallBack([this](const ItemChange&) { ItemDataChangeCallback(); });
}

BagCtrl::~BagCtrl() {
  animation_item_queue_.clear();
}

void BagCtrl::OpenBagLeft(std::string_view name) {
  if (Instance != nullptr) Instance->bag_view_->ShowLeftLayout(name);
}

// The rows depend on the item, so SetData has to come before HasRows. The result tells the caller
// whether the window was opened; an item without gift rows gives false and opens nothing.
bool BagCtrl::OnOpenItemGiftView(int item_id) {
  if (Instance == nullptr) return false;
  Instance->item_gift_view_->SetData(item_id);
  if (!Instance->item_gift_view_->HasRows()) return false;
  Instance->item_gift_view_->Open();
  return true;
}

// Handlers.

void BagCtrl::OnDeleteOneItem(const SCDeleteOneItem& message) {
  ItemData::Instance->DeleteOneItem(message.series);
  // Runs after the bag has changed, so that reminders worked out from its contents see the new
  // state.
  DoRemind();
}

void BagCtrl::OnAddOneItemToBag(const SCAddOneItemToBag& message) {
  ItemData::Instance->AddOneItem(message.equip, message.reason);
  DoRemind();
}

void BagCtrl::OnItemChangeNum(const SCItemChangeNum& message) {
  ItemData::Instance->BagItemNumChange(message.series, message.num);
}

void BagCtrl::OnRoleBagItemList(const SCRoleBagItemList& message) {
  ItemData::Instance->SetDataList(message.item_list);
  // A whole new list can change any cell, so the bag view gets the full flush instead of a
  // single-cell one.
  FlushView(ViewName::Bag);
  DoRemind();
}

// A worn piece is the equipment's to update; what is not in the bag changes nothing here.
void BagCtrl::OnOneItemInfoChange(const SCOneItemInfoChange& message) {
  if (EquipData::Instance != nullptr && EquipData::Instance->GetEquipBySeries(message.equip.series)) {
    EquipData::Instance->ChangeDataInGrid(message.equip);
    return;
  }
  ItemData::Instance->BagItemInfoChange(message.equip);
}

void BagCtrl::OnUseItemResult(const SCUseItemResult& message) {
  // Result 0 is the failure here, and any other value counts as success. The result is only
  // logged.
  DebugLog(message.result == 0 ? "Use Failed!!!!" : "Use Succeed!!!");
}

void BagCtrl::OnItemConfig(const SCItemConfig& message) {
  ItemData::Instance->AddItemConfig(message.item_list);
  ItemDataChangeCallback();  // A jade is known to be full only once its configuration is here.
  DoRemind();
}

// The full-jade notice.

void BagCtrl::ItemDataChangeCallback() {
  // The tip follows the data: a full jade puts it up with count 1, and the first check that finds
  // none takes it down with count 0. While a jade stays full each change posts the tip again, so
  // its click carries the series of the jade found last.
  const ItemData::Record jade = item_data_->GetFullExpJade();
  if (jade != nullptr) {
    is_exp_ball_icon_show_ = true;
    if (MainuiCtrl::Instance != nullptr) {
      // The click may come much later, so the callback keeps the series rather than the record and
      // goes through Instance rather than this. OnExpBallTip then looks the jade up again.
      MainuiCtrl::Instance->InvateTip(MAINUI_TIP_TYPE::EXPBALL, 1, [series = jade->series](MainUiIcon&) {
        if (Instance != nullptr) Instance->OnExpBallTip(series);
      });
    }
    return;
  }
  // Only a tip put up here is taken down, so ordinary item changes without a full jade do not
  // touch the main interface.
  if (!is_exp_ball_icon_show_) return;
  is_exp_ball_icon_show_ = false;
  if (MainuiCtrl::Instance != nullptr) MainuiCtrl::Instance->InvateTip(MAINUI_TIP_TYPE::EXPBALL, 0, {});
}

void BagCtrl::OnExpBallTip(Identity series) {
  const ItemData::Record jade = item_data_->GetItemInBagBySeries(series);
  if (jade == nullptr) return ItemDataChangeCallback();  // Gone since the notice went up.
  // The flag is set before the check at the end of the method, so that check already works with
  // the marked jade and can raise the tip for another one.
  item_data_->SetTipsFlag(series);
  ItemOperationPort::Get().SetExpJadeCellData(*jade);
  // A view that is already open has just been handed the jade through SetExpJadeCellData and need
  // not be opened again.
  if (ViewManager::Instance == nullptr || ViewManager::Instance->IsOpen(ViewName::ExpJadeView)) return;
  ViewManager::Instance->Open(ViewName::ExpJadeView);
  if (MainuiCtrl::Instance != nullptr) MainuiCtrl::Instance->InvateTip(MAINUI_TIP_TYPE::EXPBALL, 0, {});
  ItemDataChangeCallback();
}

void BagCtrl::OnStorageList(const SCStorageList& message) {
  BagData::Instance->AddStorageList(message.storage_id, message.storage_list);
  FlushStorage(STORAGE_LIST);
}

// The item takes the first empty slot of the page that the message names. A page with no empty slot here is
// out of step with the server's, so it is asked for again rather than written over.
void BagCtrl::OnStorageAddItem(const SCStorageAddItem& message) {
  const int page = message.storage_id;
  const std::optional<int> slot = BagData::Instance->GetOneEmptySlot(page);
  if (!slot) {
    Log(fmt::format("[BagCtrl] storage page {} has no empty slot for an added item; the page is asked for again",
                    page));
    return SendStorageListReq(page);
  }
  BagData::Instance->AddOneStorageItem(page, *slot, message.item);
  // The change key carries the page and the slot, so the view can tell which cell is meant: an
  // item put in slot 5 of page 2 sends 2 and 5.
  FlushStorage(STORAGE_CHANGE, {STORAGE_INDEX(page), PAGE_INDEX(*slot)});
}

void BagCtrl::OnStorageRemoveItem(const SCStorageRemoveItem& message) {
  const int page = message.storage_id;
  // The message names the item by series while the page is addressed by slot. The slot is looked
  // up before the deletion, because afterwards the series could no longer be found, and the flush
  // needs it too.
  const int slot = BagData::Instance->GetStorageItemIndexBySeries(page, message.item_series);
  BagData::Instance->DelOneStorageItem(page, slot);
  FlushStorage(STORAGE_CHANGE, {STORAGE_INDEX(page), PAGE_INDEX(slot)});
}

void BagCtrl::OnStoragItemNumchange(const SCStoragItemNumchange& message) {
  const int page = message.storage_id;
  const int slot = BagData::Instance->GetStorageItemChangeCountIndex(page, message.series, message.item_change_num);
  // Slot 0 means that no single cell can be named, so the whole list is flushed instead.
  if (slot == 0) return FlushStorage(STORAGE_LIST);
  FlushStorage(STORAGE_CHANGE, {STORAGE_INDEX(page), PAGE_INDEX(slot)});
}

void BagCtrl::OnStoragLockType(const SCStoragLockType& message) {
  BagData::Instance->SetStorageLockType(message.lock_type);
  // The lock state shows in the two popups and in the storage window alike, so all three are
  // flushed after it is stored.
  FlushView(StorageViews::Protect);
  FlushView(StorageViews::Encryption);
  FlushStorage(STORAGE_LIST);
}

void BagCtrl::OnStoragMoney(const SCStoragMoney& message) {
  BagData::Instance->SetStorageGoldNum(message.gold_val);
  BagData::Instance->SetStorageCoinNum(message.coin_val);
  // Both amounts are stored before this call, so the text never mixes a new gold amount with an
  // old coin amount.
  if (storage_view_) storage_view_->UpdateMoneyTxt();
}

void BagCtrl::OnEquipRecycleResult(const SCEquipRecycleResult&) {
  FlushView(ViewName::Recycle, RECYCLE_LIST);
}

// Once the main role is known, the bag and the first storage page are asked for; other pages are
// not requested here.
void BagCtrl::OnRecvMainRoleInfo() {
  SendGetBagListReq();
  SendStorageListReq(1);
}

void BagCtrl::FlushStorage(std::string_view key, const FlushValues& values) {
  FlushView(ViewName::Storage, key, values);
}

// Senders.

void BagCtrl::SendGetBagListReq() {
  CSGetBagListReq{}.EncodeAndSend();
}

void BagCtrl::SendDeleteItem(Identity series) {
  CSDeleteItemReq{.series = series}.EncodeAndSend();
}

// The message holds the count in 16 bits, so it must lie between 0 and 65535; 65536 would go out
// as 0.
void BagCtrl::SendSplitItem(Identity series, int count) {
  CSSplitItemReq{.series = series, .split_num = static_cast<uint16_t>(count)}.EncodeAndSend();
}

void BagCtrl::SendMergeItem(Identity source_series, Identity target_series) {
  CSMergeItemReq{.source_series = source_series, .target_series = target_series}.EncodeAndSend();
}

// True only for a drug in the bag while both health and mana are full. An item or configuration
// that is not known yet gives false, so the use is sent and the server decides.
bool BagCtrl::IsDrugWastedNow(Identity series) {
  if (ItemData::Instance == nullptr) return false;
  const ItemData::Record record = ItemData::Instance->GetItemInBagBySeries(series);
  const ItemConfig* config = record ? ItemData::Instance->GetItemConfig(record->item_id) : nullptr;
  if (config == nullptr || !ItemData::GetIsDrug(config->type)) return false;
  const RolePort& role = RolePort::Get();
  const double max_hp = role.GetAttr(OBJ_ATTR::CREATURE_MAX_HP);
  const double max_mp = role.GetAttr(OBJ_ATTR::CREATURE_MAX_MP);
  // The test for a positive maximum keeps attributes that are still 0 from counting as full, since
  // 0 >= 0 holds. With 500 of 500 health and 80 of 100 mana the drug is still useful, and the
  // result is false.
  return max_hp > 0 && role.GetAttr(OBJ_ATTR::CREATURE_HP) >= max_hp &&
         role.GetAttr(OBJ_ATTR::CREATURE_MP) >= max_mp;
}

void BagCtrl::SendUseItem(Identity series, int is_hero, int count, const std::string& target_role_name,
                          int param) {
  // The check reads the player's own attributes, which say nothing about the hero, so a use for
  // the hero is sent without it.
  if (is_hero == 0 && IsDrugWastedNow(series)) {
    SysMsgCtrl::ErrorRemind(Language::Text("Bag", "DrugAtFullHealth"));
    return;
  }
  CSUseItemReq{.series = series,
               .is_hero = static_cast<uint8_t>(is_hero),
               .param = param,
               .num = static_cast<uint32_t>(count),
               .target_role_name = target_role_name}
      .EncodeAndSend();
}

// The number travels in one byte, here and in SendExpandBagReq, so it must not exceed 255; 256
// would arrive as 0.
void BagCtrl::SendGetExpandBagCost(int count) {
  CSGetExpandBagCost{.expand_num = static_cast<uint8_t>(count)}.EncodeAndSend();
}

void BagCtrl::SendExpandBagReq(int count) {
  CSExpandBagReq{.expand_num = static_cast<uint8_t>(count)}.EncodeAndSend();
}

void BagCtrl::SendGetDisposeEquipNeed(Identity series) {
  CSGetDisposeEquipNeed{.series = series}.EncodeAndSend();
}

void BagCtrl::SendFillSourceReq(Identity drugs_series, Identity source_series) {
  CSFillSourceReq{.drugs_series = drugs_series, .source_series = source_series}.EncodeAndSend();
}

void BagCtrl::SendDiscardGoldReq(uint32_t amount) {
  CSDiscardGoldReq{.num = amount}.EncodeAndSend();
}

void BagCtrl::SendGetCanUpEquipReq() {
  CSGetCanUpEquipReq{}.EncodeAndSend();
}

// Also handed to ItemData in the constructor as its way to ask for configurations. The answer
// comes in through OnItemConfig, which checks the jade and the reminders again.
void BagCtrl::SendItemConfigReq(const std::vector<uint16_t>& item_ids) {
  CSItemConfigReq{.item_list = item_ids}.EncodeAndSend();
}

// Buys one piece per request from the bag shop's store. The item id is sent as a signed 16-bit
// number, so ids above 32767 do not fit.
void BagCtrl::SendBuyBagShopItem(int item_id) {
  CSNpcShopBuy{.item_id = static_cast<int16_t>(item_id), .item_count = 1, .npc_stord_id = BAG_SHOP_STORE}
      .EncodeAndSend();
}

void BagCtrl::SendStorageListReq(int page) {
  CSStorageListReq{.storage_id = static_cast<uint8_t>(page)}.EncodeAndSend();
}

// The page is not changed here; it changes when OnStorageAddItem gets the item, and that handler
// chooses the slot on the client's side.
void BagCtrl::SendMoveItemToStorageFromBag(int page, Identity series) {
  CSMoveItemToStorageFromBag{.storage_id = static_cast<uint8_t>(page), .item_series = series}.EncodeAndSend();
}

void BagCtrl::SendMoveItemToBagFromStorage(int page, Identity series) {
  CSMoveItemToBagFromStorage{.storage_id = static_cast<uint8_t>(page), .item_series = series}.EncodeAndSend();
}

void BagCtrl::SendStorageRentInfoReq() {
  CSStorageRentInfoReq{}.EncodeAndSend();
}

void BagCtrl::SendRemoveStorageItem(int page, Identity series) {
  CSRemoveStorageItem{.storage_id = static_cast<uint8_t>(page), .item_series = series}.EncodeAndSend();
}

// All lock operations go through this one message and differ in the operation and in which
// passwords they fill. Only a change of password uses both fields, with the present one in
// password and the new one in n_password.
void BagCtrl::SendStorageLockReq(LOCK_OP_ID operation, const std::string& password,
                                 const std::string& new_password) {
  CSStorageLockReq{.req_type = operation, .password = password, .n_password = new_password}.EncodeAndSend();
}

void BagCtrl::SendStorageTempUnlockReq(const std::string& password) {
  SendStorageLockReq(LOCK_OP_ID::OP_UNLOCK, password);
}

void BagCtrl::SendStorageRecoveryLockReq() {
  SendStorageLockReq(LOCK_OP_ID::OP_LOCK);
}

void BagCtrl::SendStorageSetLockReq(const std::string& password) {
  SendStorageLockReq(LOCK_OP_ID::OP_SET_LOCK, password);
}

void BagCtrl::SendStorageChangeLockReq(const std::string& password, const std::string& new_password) {
  SendStorageLockReq(LOCK_OP_ID::OP_CHG_LOCK, password, new_password);
}

void BagCtrl::SendStorageDelLockReq(const std::string& password) {
  SendStorageLockReq(LOCK_OP_ID::OP_DEL_LOCK, password);
}

void BagCtrl::SendStorageLockTypeReq() {
  CSStorageLockTypeReq{}.EncodeAndSend();
}

// The stored balances stay as they are until OnStoragMoney brings the new ones.
void BagCtrl::SendStorageMoneyReq(int operation, int money_kind, int32_t amount) {
  CSStorageMoneyReq{.type = static_cast<uint8_t>(operation),
                    .money_type = static_cast<uint8_t>(money_kind),
                    .money_num = amount}
      .EncodeAndSend();
}

void BagCtrl::SendStorageBuyCell(int cell_id) {
  CSStorageBuyCell{.cell_id = static_cast<uint8_t>(cell_id)}.EncodeAndSend();
}

void BagCtrl::SendUseSpecialItemReq(int req_id, int reward_type, Identity item_series) {
  CSUseSpecialItemReq{.req_id = static_cast<uint8_t>(req_id),
                      .reward_type = static_cast<uint8_t>(reward_type),
                      .item_guid = item_series}
      .EncodeAndSend();
}

// The count is not sent, because the list of series already tells how many pieces are meant.
void BagCtrl::EquipRecycle(int /*count*/, const std::vector<Identity>& series_list) {
  CSEquipRecycle{.equip_t = series_list}.EncodeAndSend();
}

void BagCtrl::OnCSUseItemGift(int item_id, int choice) {
  CSUseItemGift{.item_id = static_cast<uint16_t>(item_id), .index = static_cast<uint8_t>(choice)}.EncodeAndSend();
}

// Reminders and windows.

void BagCtrl::DoRemind() {
  if (RemindManager::Instance == nullptr) return;
  // The whole set is run whichever item changed. A new reminder that depends on the bag's contents
  // has to be added here to follow the bag's messages.
  for (const std::string_view name :
       {RemindName::Wing, RemindName::EQCOMPOSE, RemindName::EQUPGRADE, RemindName::EQUPGRADE2,
        RemindName::ReincarnEquipView, RemindName::AppraisalEquipView, RemindName::OperateTwoCollectBoss}) {
    RemindManager::Instance->DoRemind(name);
  }
}

bool BagCtrl::StorageIsOpen() {
  return ViewManager::Instance != nullptr && ViewManager::Instance->IsOpen(ViewName::Storage);
}

void BagCtrl::CloseAllBagView() {
  if (ViewManager::Instance == nullptr) return;
  // The bag window itself, the gift window and the lock popups are not in this list and stay as
  // they are.
  for (const std::string_view name : {ViewName::Recycle, ViewName::Storage, ViewName::StorageMoney, ViewName::BagShop}) {
    ViewManager::Instance->Close(name);
  }
}

// Icon flights.

void BagCtrl::PlayAnimationOnGetItem(int item_id) {
  // Called by ItemData through the fly_icon callback. The new item is added first and then the
  // oldest one dropped if the queue is too long, so a large gain shows its latest items and the
  // queue never stays above MAX_FLY_QUEUE.
  animation_item_queue_.push_back(item_id);
  if (animation_item_queue_.size() > MAX_FLY_QUEUE) animation_item_queue_.pop_front();
}

void BagCtrl::Update(double now_time, double /*elapse_time*/) {
  // At most one icon starts per FLY_INTERVAL. The time is noted only when an item is taken, so
  // after a quiet spell the next gain flies at once.
  if (animation_item_queue_.empty() || now_time - prve_play_animation_time_ < FLY_INTERVAL) return;
  prve_play_animation_time_ = now_time;
  const int item_id = animation_item_queue_.front();
  // Taken out before the flight is tried, so an item that cannot fly is dropped instead of
  // blocking those behind it.
  animation_item_queue_.pop_front();
  StartFlight(item_id);
}

// Without the bag button, the main stage or the item's icon the gain flies nowhere.
void BagCtrl::StartFlight(int item_id) {
  if (HandleRenderUnit == nullptr || ViewManager::Instance == nullptr || ItemData::Instance == nullptr) return;
  // The button is looked up for each flight, so the icon heads for where it is now, and a missing
  // button just cancels this flight.
  const GuideTarget button = ViewManager::Instance->GetUiNode(ViewName::MainUi, ViewName::Bag);
  const ItemConfig* config = ItemData::Instance->GetItemConfig(item_id);
  if (button.node == nullptr || config == nullptr || config->icon == 0) return;
  const auto icon = XUI::CreateSprite(ResPath::GetItem(config->icon), false);
  if (!icon) return;
  // With the anchor at the lower left corner, the icon's corner lands on the button's own origin,
  // which is the point converted below.
  icon->setAnchorPoint(0, 0);
  icon->setPosition(HandleRenderUnit->GetWidth() / 2, HandleRenderUnit->GetHeight() / 2);
  HandleRenderUnit->AddUi(icon, COMMON_CONSTS::ZORDER_SYSTEM_EFFECT, COMMON_CONSTS::ZORDER_SYSTEM_EFFECT);
  // The removal is the last step of the sequence, so the icon vanishes on arrival and needs no
  // owner here once the stage holds it.
  icon->runAction(Sequence::create(
      {MoveTo::create(FLY_DURATION, button.node->convertToWorldSpace({0, 0})), RemoveSelf::create()}));
}

}  // namespace ostrel
