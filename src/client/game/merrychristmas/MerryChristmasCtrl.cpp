/*
 * Connects the server's messages to the event's data, window, red dots and reward popup. An info
 * message is stored first, then the red dot and the tab of each stored type are refreshed from the
 * new data. A draw result carries only prize indexes: they are looked up in the table of the
 * draw's kind and handed to the popup. Changes of the role's ingots lead to new info requests,
 * whose replies take the same path.
 */
#include "client/game/merrychristmas/MerryChristmasCtrl.h"

#include "client/events/OtherEventType.h"
#include "client/game/celebrate/CelebrateCtrl.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/ViewName.h"
#include "client/game/merrychristmas/CommonTipsRewardView.h"
#include "client/game/merrychristmas/MerryChristmasView.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "client/ports/RolePort.h"
#include "protocolcommon/ObjAttr.h"
#include "client/systool/EventSystem.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

// The prizes a kind of draw result counts from 1.
std::optional<std::vector<Json>> PrizesOf(AwardTips kind, const MerryChristmasData& data) {
  // The celebration's table comes from its live data when that exists and is loaded afresh
  // otherwise, so a wheel or tower result can be resolved without that data.
  const QingdianActConfig celebrate = CelebrateData::Instance != nullptr
                                          ? CelebrateData::Instance->GetQingdianActCfg()
                                          : QingdianActConfig::Load();
  switch (kind) {
    case AwardTips::HitEggs:
      return data.GetMerryChristmasCfg().EggAwards();
    case AwardTips::TurnTable:
      return celebrate.turnTableAwards;
    case AwardTips::ConsumeTower:
      return celebrate.AllTowerAwards();
  }
  // Reached when the message's kind matches no case; the caller logs it and drops the result.
  return std::nullopt;
}

}  // namespace

MerryChristmasCtrl::MerryChristmasCtrl(NewYearActConfig cfg)
    : Singleton(this, "MerryChristmasCtrl", OnDuplicate::TAKE_OVER, " Attemp to create a singleton twice !"),
      view_(NewView<MerryChristmasView>()),
      data_(std::make_unique<MerryChristmasData>(std::move(cfg))),
      icon_link_(ViewName::MerryChristmas, [this] { return GetIsOpenAct(); }) {
  subscriptions_.push_back(RolePort::Get().NotifyAttrChange(
      [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); }));
  RegisterProtocol<SCNewYearActInfo>(&MerryChristmasCtrl::OnSCNewYearActInfo);
  RegisterProtocol<SCHitEggsAwardList>(&MerryChristmasCtrl::OnSCHitEggsAwardList);
  if (GlobalEventSystem != nullptr) {
    // GetIsOpenAct depends on the server time as well as on messages, so the icons are laid out
    // again on a day change even if no message comes.
    Bind(OtherEventType::PASS_DAY, [] {
      if (ViewManager::Instance != nullptr) ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
    });
  }
  reward_view_ = NewView<CommonTipsRewardView>();
  if (RemindManager::Instance != nullptr) {
    for (const std::string_view name : {RemindName::NewYearRecharge, RemindName::NewYearConsumeRank,
                                        RemindName::FreeHitEggs, RemindName::NewYearLogin}) {
      subscriptions_.push_back(RemindManager::Instance->RegisterCheckRemind(
          [this](std::string_view remind_name) { return RemindNum(remind_name); }, name));
    }
  }
}

MerryChristmasCtrl::~MerryChristmasCtrl() {
  // The callbacks capture this and reach the data and views, so they are cut off first. The data
  // goes last, because the window reads it while drawing.
  subscriptions_.clear();
  reward_view_.reset();
  view_.reset();
  data_.reset();
}

void MerryChristmasCtrl::ReqChristmasViewInfo(int act_type) {
  CSNewYearActInfo{.actType = static_cast<uint8_t>(act_type)}.EncodeAndSend();
}

void MerryChristmasCtrl::ReqChristmas(int act_type, int index) {
  CSReqNewYearAct{.actType = static_cast<uint8_t>(act_type), .index = static_cast<uint8_t>(index)}
      .EncodeAndSend();
}

bool MerryChristmasCtrl::GetIsOpenAct() const {
  return data_->GetActIsOpen() && data_->GetRemainTime() > 0;
}

void MerryChristmasCtrl::SetRewardViewData(std::vector<Json> data, int open_type) {
  // The prizes go in before the popup opens, since opening draws whatever it holds at that moment.
  reward_view_->SetRewardData(std::move(data), open_type);
  reward_view_->Open();
}

// Counts afresh on each call and stores the result in the data's red-dot group as a side effect.
// An unknown name gives 0.
int MerryChristmasCtrl::RemindNum(std::string_view remind_name) {
  if (remind_name == RemindName::NewYearLogin)
    return data_->SortLoginData(static_cast<int>(RolePort::Get().GetAttr(OBJ_ATTR::CREATURE_LEVEL)));
  if (remind_name == RemindName::NewYearRecharge) return data_->SortRechargeData();
  if (remind_name == RemindName::NewYearConsumeRank) return data_->SortConsumeData();
  if (remind_name == RemindName::FreeHitEggs) return data_->SortHitEggsData();
  return 0;
}

void MerryChristmasCtrl::OnSCNewYearActInfo(const SCNewYearActInfo& protocol) {
  // Read before SetInfo, which sets the flag; read afterwards, the first message could not be told
  // from later ones.
  const bool was_open = data_->GetActIsOpen();
  const std::vector<int> stored = data_->SetInfo(protocol);
  // The first info message opens the event: the main screen lays its icons out again at once, so that the
  // icon shows without waiting for another refresh.
  if (!was_open && ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::MainUi, 0, "icon_pos");
  // Only the types this message carried are refreshed. The gift packs have no red dot, so for them
  // just the tab is redrawn.
  for (const int type : stored) {
    if (RemindManager::Instance != nullptr) {
      if (type == MerryChristmasData::LoginGiftType)
        RemindManager::Instance->DoRemind(RemindName::NewYearLogin);
      if (type == MerryChristmasData::RechargeGiftType)
        RemindManager::Instance->DoRemind(RemindName::NewYearRecharge);
      if (type == MerryChristmasData::ConsumeRankType)
        RemindManager::Instance->DoRemind(RemindName::NewYearConsumeRank);
      if (type == MerryChristmasData::HitEggsType) RemindManager::Instance->DoRemind(RemindName::FreeHitEggs);
    }
    // The tab of each type has the type's number.
    view_->Flush(type);
  }
}

void MerryChristmasCtrl::OnSCHitEggsAwardList(const SCHitEggsAwardList& protocol) {
  const std::optional<std::vector<Json>> prizes = PrizesOf(protocol.openType, *data_);
  if (!prizes) {
    return Log("[MerryChristmasCtrl] a draw result of unknown kind is ignored:",
               static_cast<int>(protocol.openType));
  }
  data_->SetHitEggsList(protocol.awards_list);
  std::vector<Json> shown;
  // Indexes count from 1. With 8 prizes, the list 3, 0, 9 gives the third prize and two null
  // entries, which the popup shows as empty cells in their places.
  for (const uint8_t index : protocol.awards_list)
    shown.push_back(index >= 1 && index <= prizes->size() ? (*prizes)[index - 1u] : Json());
  if (protocol.openType == AwardTips::TurnTable && CelebrateCtrl::Instance != nullptr)
    CelebrateCtrl::Instance->OnSettingBtnAndPoint();
  SetRewardViewData(std::move(shown), static_cast<int>(protocol.openType));
}

void MerryChristmasCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  if (change.slot != OBJ_ATTR::ACTOR_GOLD || change.value == change.old_value) return;
  // Going from 100 to 150 ingots asks for the recharge block, from 100 to 80 for the race's. The
  // direction of the change alone decides, whatever caused it.
  ReqChristmasViewInfo(change.value > change.old_value ? MerryChristmasData::RechargeGiftType
                                                       : MerryChristmasData::ConsumeRankType);
}

}  // namespace ostrel
