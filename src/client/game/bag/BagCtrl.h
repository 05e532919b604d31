#pragma once

// The controller of the bag and the storage: turns the server's bag, storage and item-configuration
// messages into updates of ItemData and BagData, owns every bag and storage request, and flies the icon of
// each gained item toward the main screen's bag button.
//
//   Handlers   sys 8 (bag), 23 (storage), 65/1 (item configurations), 7/20 (recycle result)
//   Senders    Send...Req and the other senders below
//   Flights    PlayAnimationOnGetItem, stepped at runner level 8
//   Notice     the main screen's icon for a full experience jade (ItemDataChangeCallback)

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/bag/BagData.h"
#include "client/game/bag/ItemData.h"
#include "client/game/common/BaseController.h"
#include "client/gameui/FlushParams.h"
#include "client/systool/Runner.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

struct SCDeleteOneItem;
struct SCAddOneItemToBag;
struct SCItemChangeNum;
struct SCRoleBagItemList;
struct SCOneItemInfoChange;
struct SCUseItemResult;
struct SCItemConfig;
struct SCStorageList;
struct SCStorageAddItem;
struct SCStorageRemoveItem;
struct SCStorageDeadline;
struct SCStoragRentInfo;
struct SCStoragItemNumchange;
struct SCStoragLockType;
struct SCStoragMoney;
struct SCEquipRecycleResult;
class BagView;
class StorageView;
class StorageMoneyView;
class StorageLockPopup;
class BagCkOpenCellView;
class RecycleView;
class ItemGiftView;
class BagShopView;

// The view names of the storage popups.
namespace StorageViews {
inline constexpr std::string_view Encryption = "ck_encryption";
inline constexpr std::string_view OpenCell = "ck_open_cell";
inline constexpr std::string_view Protect = "ck_protect";
inline constexpr std::string_view ResetPassword = "ck_reset_password";
inline constexpr std::string_view TempUnlock = "ck_temp_unlock";
inline constexpr std::string_view Unlock = "ck_unlock";
}  // namespace StorageViews

class BagCtrl : public Singleton<BagCtrl>, public BaseController, public RunObject {
 public:
  static constexpr int RUN_LEVEL = 8;
  static constexpr size_t MAX_FLY_QUEUE = 12;   // Of a burst of gains only the last ones fly.
  static constexpr double FLY_INTERVAL = 0.06;  // Seconds between the starts of two flights.
  static constexpr double FLY_DURATION = 0.8;

  // The values of the storage window's "storage_change" refresh.
  static constexpr FlushField<int> STORAGE_INDEX{"storage_index"};  // The page.
  static constexpr FlushField<int> PAGE_INDEX{"page_index"};        // The slot.

  BagCtrl();
  ~BagCtrl() override;

  // Senders.

  static void SendGetBagListReq();
  static void SendDeleteItem(Identity series);
  static void SendSplitItem(Identity series, int count);
  static void SendMergeItem(Identity source_series, Identity target_series);
  // A potion is not used while the role's health and inner power are both full: it would be spent for
  // nothing. The player is told so instead.
  static void SendUseItem(Identity series, int is_hero = 0, int count = 1, const std::string& target_role_name = "",
                          int param = 0);
  static bool IsDrugWastedNow(Identity series);
  static void SendGetExpandBagCost(int count);
  static void SendExpandBagReq(int count);
  static void SendGetDisposeEquipNeed(Identity series);
  static void SendFillSourceReq(Identity drugs_series, Identity source_series);
  static void SendDiscardGoldReq(uint32_t amount);
  static void SendGetCanUpEquipReq();
  static void SendItemConfigReq(const std::vector<uint16_t>& item_ids);  // At most 25 ids.
  static void SendBuyBagShopItem(int item_id);
  static void SendStorageListReq(int page);
  static void SendMoveItemToStorageFromBag(int page, Identity series);
  static void SendMoveItemToBagFromStorage(int page, Identity series);
  static void SendStorageRentInfoReq();
  static void SendRemoveStorageItem(int page, Identity series);
  // The passwords are what the player typed; none is kept or logged.
  static void SendStorageLockReq(LOCK_OP_ID operation, const std::string& password = {},
                                 const std::string& new_password = {});
  static void SendStorageTempUnlockReq(const std::string& password);
  static void SendStorageRecoveryLockReq();
  static void SendStorageSetLockReq(const std::string& password);
  static void SendStorageChangeLockReq(const std::string& password, const std::string& new_password);
  static void SendStorageDelLockReq(const std::string& password);
  static void SendStorageLockTypeReq();
  // operation 1 deposits, 2 withdraws; money_kind MoneyType::Coin or MoneyType::Yuanbao.
  static void SendStorageMoneyReq(int operation, int money_kind, int32_t amount);
  static void SendStorageBuyCell(int cell_id);
  static void SendUseSpecialItemReq(int req_id, int reward_type = 0, Identity item_series = {});
  // The count sent is the length of the list.
  static void EquipRecycle(int count, const std::vector<Identity>& series_list);
  static void OnCSUseItemGift(int item_id, int choice);

  // Queues the icon flight of a gained item.
  void PlayAnimationOnGetItem(int item_id);
  const std::deque<int>& GetFlyQueue() const { return animation_item_queue_; }
  // Re-evaluates the bag's reminders.
  static void DoRemind();
  static bool StorageIsOpen();
  static void CloseAllBagView();
  // Shows or hides a side panel of the bag window (see BagView::ShowLeftLayout).
  static void OpenBagLeft(std::string_view name);
  // Opens the gift chooser for a gift item.
  // Opens the gift chooser for a gift of choice; false (nothing opened) for an item that is none.
  static bool OnOpenItemGiftView(int item_id);

  // Shows the main screen's notice while the bag holds a full experience jade whose notice the player has
  // not followed, and takes it down once there is none; heard on every bag change and configuration arrival.
  void ItemDataChangeCallback();
  bool IsExpBallIconShow() const { return is_exp_ball_icon_show_; }

  void Update(double now_time, double elapse_time) override;

 private:
  void OnDeleteOneItem(const SCDeleteOneItem& message);
  void OnAddOneItemToBag(const SCAddOneItemToBag& message);
  void OnItemChangeNum(const SCItemChangeNum& message);
  void OnRoleBagItemList(const SCRoleBagItemList& message);
  void OnOneItemInfoChange(const SCOneItemInfoChange& message);
  void OnUseItemResult(const SCUseItemResult& message);
  void OnItemConfig(const SCItemConfig& message);
  void OnStorageList(const SCStorageList& message);
  void OnStorageAddItem(const SCStorageAddItem& message);
  void OnStorageRemoveItem(const SCStorageRemoveItem& message);
  void OnStoragItemNumchange(const SCStoragItemNumchange& message);
  void OnStoragLockType(const SCStoragLockType& message);
  void OnStoragMoney(const SCStoragMoney& message);
  void OnEquipRecycleResult(const SCEquipRecycleResult& message);
  void OnRecvMainRoleInfo();
  static void FlushStorage(std::string_view key, const FlushValues& values = {});
  static void StartFlight(int item_id);
  // The notice was tapped: the jade goes to the experience-jade window, which opens unless it is open.
  void OnExpBallTip(Identity series);

  // Created first and deleted last, as the windows and handlers rely on them.
  std::unique_ptr<ItemData> item_data_;
  std::unique_ptr<BagData> bag_data_;
  std::unique_ptr<BagView> bag_view_;
  std::unique_ptr<StorageView> storage_view_;
  std::unique_ptr<StorageMoneyView> storage_money_view_;
  std::vector<std::unique_ptr<StorageLockPopup>> lock_popups_;
  std::unique_ptr<BagCkOpenCellView> open_cell_view_;
  std::unique_ptr<RecycleView> recycle_view_;
  std::unique_ptr<ItemGiftView> item_gift_view_;
  std::unique_ptr<BagShopView> bag_shop_view_;
  std::deque<int> animation_item_queue_;
  double prve_play_animation_time_ = 0;
  bool is_exp_ball_icon_show_ = false;
  Subscription bag_notice_;
};

}  // namespace ostrel
