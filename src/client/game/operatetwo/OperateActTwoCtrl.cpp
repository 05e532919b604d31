/*
 * Connects server messages, ingot changes and bag changes to the stored data, the window's tabs
 * and the red dots. Incoming blocks go into data_ first, and only then are tabs flushed and
 * reminders raised, because both are worked out from data_. The reminder manager gets its numbers
 * by calling back into GetRemindNum. All callbacks capture this, so the destructor ends them
 * before it frees the view and the data.
 */
#include "client/game/operatetwo/OperateActTwoCtrl.h"

#include <algorithm>

#include "client/game/bag/ItemData.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/operatetwo/OperateActTwoView.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/TimerQuest.h"

namespace ostrel {
namespace {

// The exchange rows covered by the bag, which is gone through once for all the ids the rows need.
int CountCoveredRows(const OperateActTwoData& data) {
  // The ids are sorted and free of duplicates, as lower_bound needs, and held[i] is the bag's
  // total for ids[i]. Without a bag all totals stay 0.
  const std::vector<int>& ids = data.GetCollectBossItemIds();
  std::vector<int64_t> held(ids.size(), 0);
  if (ItemData::Instance != nullptr) {
    for (const auto& [cell, record] : ItemData::Instance->GetBagItemDataList()) {
      // lower_bound gives the first id that is not smaller, so equality is tested as well. An item
      // may fill several cells, and their numbers add up: cells of 30 and 20 give 50.
      const auto found = std::ranges::lower_bound(ids, static_cast<int>(record->item_id));
      if (found != ids.end() && *found == record->item_id)
        held[static_cast<size_t>(found - ids.begin())] += record->num;
    }
  }
  return data.IsShowCollectBossRedDot([&](int item_id) {
    const auto found = std::ranges::lower_bound(ids, item_id);
    return found != ids.end() && *found == item_id ? held[static_cast<size_t>(found - ids.begin())] : 0;
  });
}

void DoRemind(std::string_view name) {
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(name);
}

}  // namespace

// Members are built in their declared order, so data_ exists before the icon link and the
// callbacks registered in the body, which read it.
OperateActTwoCtrl::OperateActTwoCtrl(OperateActConfig cfg)
    : Singleton(this, "OperateActTwoCtrl", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      view_(NewView<OperateActTwoView>()),
      data_(std::make_unique<OperateActTwoData>(std::move(cfg))),
      icon_link_(ViewName::OperateTwo, [this] { return data_->GetIsOpen(); }) {
  subscriptions_.push_back(RolePort::Get().NotifyAttrChange(
      [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); }));
  // The bag is observed only if ItemData exists by now, and the same holds for RemindManager
  // below. Both must be created before this controller, as nothing here registers later.
  if (ItemData::Instance != nullptr) {
    bag_observer_ = ItemData::Instance->NotifyDataChangeCallBack(
        [this](const ItemChange& change) { CollectBossCallBack(change); }, this);
  }
  RegisterProtocol<SCOperateTwoInfo>(&OperateActTwoCtrl::OnSCOperateTwoInfo);
  RegisterProtocol<SCOPerateTwoState>(&OperateActTwoCtrl::OnSCOPerateTwoState);
  if (RemindManager::Instance != nullptr) {
    for (const std::string_view name :
         {RemindName::OperateTwoLogin, RemindName::OperateTwoEveryCharge,
          RemindName::OperateTwoContinueCharge, RemindName::OperateTwoConsumeRank,
          RemindName::OperateTwoCollectBoss}) {
      subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
          [this](std::string_view remind_name) { return GetRemindNum(remind_name); }, name));
    }
  }
}

// The pending timer, the bag observer and the other subscriptions go first, so that none of them
// can call into a view or data already freed.
OperateActTwoCtrl::~OperateActTwoCtrl() {
  collect_boss_pending_ = {};
  bag_observer_ = {};
  subscriptions_.clear();
  view_.reset();
  data_.reset();
}

// The type is sent as one byte, so it must lie in 0 to 255; the three arguments of CSReqOperateTwo
// are narrowed in the same way.
void OperateActTwoCtrl::CSOperateTwoAct(int act_type) {
  ostrel::CSOperateTwoAct{.actType = static_cast<uint8_t>(act_type)}.EncodeAndSend();
}

void OperateActTwoCtrl::CSReqOperateTwo(int act_type, int index, int day_index) {
  ostrel::CSReqOperateTwo{.actType = static_cast<uint8_t>(act_type),
                          .index = static_cast<uint8_t>(index),
                          .day_index = static_cast<uint8_t>(day_index)}
      .EncodeAndSend();
}

void OperateActTwoCtrl::OnSCOPerateTwoState(const SCOPerateTwoState& protocol) {
  data_->SetOverTime(protocol.endTime);
  data_->SetIsOpen(protocol.state);
  // Comes after SetIsOpen, because the icon's condition reads the stored flag.
  if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
}

void OperateActTwoCtrl::OnSCOperateTwoInfo(const SCOperateTwoInfo& protocol) {
  data_->SetInfo(protocol);
  const OperateActConfig& cfg = data_->GetOperateCfg();
  const int type = protocol.actType;
  // These are separate tests and not an else chain, since one message can cover several types and
  // each covered tab needs its own refresh.
  if (Covers(type, cfg.LoginGiftType)) {
    view_->Flush(TabIndex::operate_two_login);
    DoRemind(RemindName::OperateTwoLogin);
  }
  if (Covers(type, cfg.DailyRechargeType)) {
    view_->Flush(TabIndex::operate_two_every_charge);
    DoRemind(RemindName::OperateTwoEveryCharge);
  }
  if (Covers(type, cfg.ConRechargeType)) {
    view_->Flush(TabIndex::operate_two_continue_charge);
    DoRemind(RemindName::OperateTwoContinueCharge);
  }
  if (Covers(type, cfg.ConsumeRankType)) {
    view_->Flush(TabIndex::operate_two_consume_rank);
    DoRemind(RemindName::OperateTwoConsumeRank);
  }
  // The two shops have no red dot, so only their tabs are refreshed.
  if (Covers(type, cfg.FashionShopType)) view_->Flush(TabIndex::operate_two_fashion_mall);
  if (Covers(type, cfg.GiftShopType)) view_->Flush(TabIndex::operate_two_best_gift);
  // Only the red dot is counted again here; this tab is flushed by FlushCollectBoss.
  if (Covers(type, cfg.BossJiziType)) DoRemind(RemindName::OperateTwoCollectBoss);
}

// The login, recharge and rank reminders give 0 or 1, while the boss-collect one gives the number
// of rows that can be exchanged. An unknown name gives 0.
int OperateActTwoCtrl::GetRemindNum(std::string_view remind_name) {
  if (remind_name == RemindName::OperateTwoLogin) return data_->SetLoginRedCount();
  if (remind_name == RemindName::OperateTwoEveryCharge) return data_->SetRechargeRedCount();
  if (remind_name == RemindName::OperateTwoContinueCharge) return data_->IsSuccessionRechargeRemindRedDot();
  if (remind_name == RemindName::OperateTwoConsumeRank) return data_->SetConsumeRankCount();
  if (remind_name == RemindName::OperateTwoCollectBoss) return CountCoveredRows(*data_);
  return 0;
}

void OperateActTwoCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  if (!data_->GetIsOpen()) return;
  // Only a rise asks the server: going from 100 to 150 sends the request, spending from 150 to 100
  // does not.
  if (change.slot == OBJ_ATTR::ACTOR_GOLD && change.value > change.old_value)
    CSOperateTwoAct(data_->GetOperateCfg().DailyRechargeType);
}

void OperateActTwoCtrl::CollectBossCallBack(const ItemChange& change) {
  // Items that no exchange row needs are dropped here, before any timer is started.
  if (!data_->IsCollectBossItem(change.item_id)) return;
  // The changes of one frame refresh the tab and count the red dot once, on the next frame.
  if (collect_boss_pending_.IsActive() || GlobalTimerQuest == nullptr) {
    // With a refresh already pending, the change is covered by it. Without a timer there is
    // nothing to wait on, so each change refreshes at once.
    if (GlobalTimerQuest == nullptr) FlushCollectBoss();
    return;
  }
  collect_boss_pending_ = GlobalTimerQuest->AddDelayTimer([this] { FlushCollectBoss(); }, 0);
}

void OperateActTwoCtrl::FlushCollectBoss() {
  // Cleared first, so that a bag change arriving during the refresh can schedule another one.
  collect_boss_pending_ = {};
  ++collect_boss_flushes_;
  view_->Flush(TabIndex::operate_two_collect_boss);
  DoRemind(RemindName::OperateTwoCollectBoss);
}

}  // namespace ostrel
