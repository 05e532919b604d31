/*
 * Connects the revelry activity's server messages, bag changes and red dots with its two views. A
 * message is stored in the data object first; then the red dot is renewed and the matching tab
 * refreshed, so both work from the new state. Bag changes take a separate path, which gathers them
 * through a timer before it refreshes the boss collection. The views and the data belong to this
 * controller, and the callbacks it registers capture it, so their lifetimes are tied together.
 */
#include "client/game/serverrevelry/ServerRevelryActCtrl.h"

#include "client/game/bag/ItemData.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ResPathFolders.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/eventkit/OnlineClock.h"
#include "client/game/mainui/MainUiIcon.h"
#include "client/game/mainui/MainuiCtrl.h"
#include "client/game/serverrevelry/ServerRevelryActView.h"
#include "client/game/serverrevelry/ServerReverlryDiscount.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

void DoRemind(std::string_view name) {
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(name);
}

void FlushIconPos() {
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
}

}  // namespace

// The icon's condition tests data_ for null because the destructor releases the data while
// icon_link_ still exists. The bag observer and the red-dot checks are registered only here, so
// ItemData and RemindManager must exist beforehand for them to work.
ServerRevelryActCtrl::ServerRevelryActCtrl(SeverRevelryActConfig cfg)
    : Singleton(this, "ServerRevelryActCtrl", OnDuplicate::TAKE_OVER,
                " Attemp to create a singleton twice !"),
      view_(NewView<ServerRevelryActView>()),
      data_(std::make_unique<ServerRevelryActData>(std::move(cfg))),
      discountView_(NewView<ServerReverlryDiscount>()),
      icon_link_(ViewName::ServerRevelryAct, [this] { return data_ != nullptr && data_->GetIsOpen(); }) {
  if (ItemData::Instance != nullptr) {
    bag_observer_ = ItemData::Instance->NotifyDataChangeCallBack(
        [this](const ItemChange& change) { CollectBossCallBack(change); }, this);
  }
  RegisterProtocol<SCServerRevelryState>(&ServerRevelryActCtrl::OnServerRevelryState);
  RegisterProtocol<SCServerRevelryData>(&ServerRevelryActCtrl::OnServerRevelryData);
  if (RemindManager::Instance != nullptr) {
    for (const std::string_view name :
         {RemindName::ServerRevelryCollectBoss, RemindName::ServerRevelryOnlineReward,
          RemindName::ServerRevelryAloneCharge, RemindName::ServerRevelryTotalCharge}) {
      subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
          [this](std::string_view remind_name) { return GetRemindNum(remind_name); }, name));
    }
  }
}

// The timer, the bag observer and the subscriptions call back into this object and use the views
// and the data. They are therefore released first, the views next and the data last.
ServerRevelryActCtrl::~ServerRevelryActCtrl() {
  collect_boss_pending_ = {};
  bag_observer_ = {};
  subscriptions_.clear();
  view_.reset();
  discountView_.reset();
  data_.reset();
}

void ServerRevelryActCtrl::CSReqServerRevelryInfo(int act_type) {
  // The struct needs its namespace because the method of the same name hides it here. The type is
  // cut to one byte, so it must lie in 0 to 255; 256 would be sent as 0.
  ostrel::CSReqServerRevelryInfo{.actType = static_cast<uint8_t>(act_type)}.EncodeAndSend();
}

void ServerRevelryActCtrl::CSReqServerRevelryOperator(int act_type, int index) {
  ostrel::CSReqServerRevelryOperator{.actType = static_cast<uint8_t>(act_type),
                                     .index = static_cast<uint8_t>(index)}
      .EncodeAndSend();
}

// The open flag is stored before the icons are laid out again, as icon_link_ answers from that
// flag.
void ServerRevelryActCtrl::OnServerRevelryState(const SCServerRevelryState& protocol) {
  data_->SetOverTime(protocol.endTime);
  data_->SetIsOpen(protocol.state);
  FlushIconPos();
}

// The branches are independent tests, not alternatives, so one message can renew several tabs.
// Apart from the boss collection, a branch also needs its optional block; without it, the stored
// data stays as it was.
void ServerRevelryActCtrl::OnServerRevelryData(const SCServerRevelryData& protocol) {
  const SeverRevelryActConfig& cfg = data_->GetServerRevelryActCfg();
  const int type = protocol.actType;
  // Nothing is stored here: the boss collection's red dot is counted from the bag.
  if (Covers(type, cfg.BossJiziType)) {
    DoRemind(RemindName::ServerRevelryCollectBoss);
    view_->Flush(TabIndex::server_revelry_collect_boss);
  }
  if (Covers(type, cfg.OnlineAwardType) && protocol.online) {
    data_->SetOnlineBlock(*protocol.online, DeviceNow());
    DoRemind(RemindName::ServerRevelryOnlineReward);
    view_->Flush(TabIndex::server_revelry_online_polite);
  }
  if (Covers(type, cfg.SingleRechargeType) && protocol.single_recharge) {
    data_->SetChargeBlock(cfg.SingleRechargeType, {.data = protocol.single_recharge->data});
    DoRemind(RemindName::ServerRevelryAloneCharge);
    view_->Flush(TabIndex::server_revelry_alone_charge);
  }
  if (Covers(type, cfg.LeijiRechargeType) && protocol.cumulative_recharge) {
    data_->SetChargeBlock(cfg.LeijiRechargeType,
                          {.total_charge_num = protocol.cumulative_recharge->total_charge_num,
                           .data = protocol.cumulative_recharge->data});
    DoRemind(RemindName::ServerRevelryTotalCharge);
    view_->Flush(TabIndex::server_revelry_total_charge);
  }
  if (Covers(type, cfg.DiscountGiftType) && protocol.discount) {
    data_->SetDisCountIndex(protocol.discount->index);
    data_->SetDisCountDay(protocol.discount->day);
    discountView_->Flush();
    UpdateIconRes();
  }
}

// Gives the red-dot value for the four names registered in the constructor, and 0 for any other.
// Without ItemData, each boss item counts as 0 in the bag.
int ServerRevelryActCtrl::GetRemindNum(std::string_view remind_name) {
  if (remind_name == RemindName::ServerRevelryCollectBoss) {
    return data_->IsShowCollectBossRedDot([](int item_id) {
      return ItemData::Instance != nullptr ? ItemData::Instance->GetItemNumInBagById(item_id) : 0;
    });
  }
  if (remind_name == RemindName::ServerRevelryOnlineReward) {
    // The online data is sorted for the present device time first, so the value read next does not
    // rest on the moment the last message came.
    data_->SortOnlineData(DeviceNow());
    return data_->GetRemindGroup(TabIndex::server_revelry_online_polite);
  }
  if (remind_name == RemindName::ServerRevelryAloneCharge)
    return data_->ActChargeIsRemindByIndex(TabIndex::server_revelry_alone_charge);
  if (remind_name == RemindName::ServerRevelryTotalCharge)
    return data_->ActChargeIsRemindByIndex(TabIndex::server_revelry_total_charge);
  return 0;
}

std::string_view ServerRevelryActCtrl::IconResOfDay(int day) {
  switch (day) {
    case 2:
      return "87";
    case 3:
    case 4:
      return "88";
    case 5:
    case 6:
      return "74";
    default:
      return DISCOUNT_ICON_RES;
  }
}

// The icon is always looked up under DISCOUNT_ICON_RES, and only its picture follows the day. Day
// 4 gives "icon_88_img"; day 1 or 7 falls back to the default picture. The positions are flushed
// even when the main interface's controller is absent.
void ServerRevelryActCtrl::UpdateIconRes() {
  FlushIconPos();
  if (MainuiCtrl::Instance == nullptr) return;
  if (MainUiIcon* icon = MainuiCtrl::Instance->GetUiIcon(DISCOUNT_ICON_RES)) {
    icon->SetIconPath(
        ResPath::GetMainui("icon_" + std::string(IconResOfDay(data_->GetDisCountDay())) + "_img"));
  }
}

// Items outside the boss collection are ignored. If three collection items change in one frame,
// the first starts the timer and the other two return at the IsActive test, so one refresh
// follows. Without a timer system, each change refreshes at once.
void ServerRevelryActCtrl::CollectBossCallBack(const ItemChange& change) {
  if (!data_->IsCollectBossItem(change.item_id)) return;
  // The changes of one frame refresh the tab and count the red dot once, on the next frame.
  if (GlobalTimerQuest == nullptr) return FlushCollectBoss();
  if (collect_boss_pending_.IsActive()) return;
  collect_boss_pending_ = GlobalTimerQuest->AddDelayTimer([this] { FlushCollectBoss(); }, 0);
}

void ServerRevelryActCtrl::FlushCollectBoss() {
  // The handle is cleared before the work, so a change that arrives during the refresh can start a
  // new timer instead of being taken for one already pending.
  collect_boss_pending_ = {};
  ++collect_boss_flushes_;
  view_->Flush(TabIndex::server_revelry_collect_boss);
  DoRemind(RemindName::ServerRevelryCollectBoss);
}

}  // namespace ostrel
