/*
 * Connects the welfare pages with the server. It owns the data and the view: incoming messages are
 * stored in the data first, then the matching tab is flushed so that it reads the new values. The
 * static request methods only send, and what they change comes back later as a message or a role
 * attribute change. The calendar is computed here on the client from role attributes and a clock,
 * and is rebuilt when the attributes change, the day passes or server time becomes available. The
 * controller also answers the red dot checks.
 */
#include "client/game/welfare/WelfareCtrl.h"

#include <ctime>

#include "client/events/LoginEventType.h"
#include "client/events/OtherEventType.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/game/role/RoleData.h"
#include "client/game/time/TimeCtrl.h"
#include "client/game/welfare/WelfareData.h"
#include "client/game/welfare/WelfareView.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/PlayerStateMessages.h"
#include "protocolcommon/protocol/WelfareMessages.h"
#include "client/systool/FrameClock.h"

namespace ostrel {
namespace {

// The most days a month can have, and so the highest day a sign request may carry.
constexpr int MAX_DAY = 31;

}  // namespace

WelfareCtrl::WelfareCtrl()
    : Singleton(this, "WelfareCtrl"),
      welfare_data_(std::make_unique<WelfareData>()),
      welfare_view_(NewView<WelfareView>()) {
  RegisterProtocol(&WelfareCtrl::OnSignDay);
  if (RoleData::Instance != nullptr) {
    // The observer is kept as a member, since the attribute changes drive both the calendar and
    // the level red dot.
    role_observer_ = RoleData::Instance->NotifyAttrChange(
        [this](const RoleAttrChange& change) { RoleDataChangeCallback(change); });
  }
  RegisterProtocol(&WelfareCtrl::OnOnlineRewardInfo);
  RegisterProtocol(&WelfareCtrl::OnLevelGiftFlag);
  RegisterProtocol(&WelfareCtrl::OnEnterGuildGift);
  RegisterProtocol(&WelfareCtrl::OnSCGetInvestment);
  // These requests wait for the main role's data to arrive instead of going out at construction.
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [] {
    GetOpenInfo();
    GetInvestmentInfo(InvestmentType::YbInvestment);
  });
  Bind(OtherEventType::PASS_DAY, [this] { UpdateCalendar(); });
  if (RemindManager::Instance != nullptr) {
    for (const std::string_view name :
         {RemindName::SignInReward, RemindName::OnlineReward, RemindName::EnterGuildGift, RemindName::Jijin,
          RemindName::Jijin2, RemindName::LevelReward}) {
      // One callback serves all six names; the name passed in tells GetRemindNum which count is
      // wanted.
      reminds_.push_back(RemindManager::Instance->RegisterCheckRemind(
          [this](std::string_view remind_name) { return GetRemindNum(remind_name); }, name));
    }
  }
}

WelfareCtrl::~WelfareCtrl() {
  // The view goes before the data, because its pages read from that data.
  welfare_view_.reset();
  welfare_data_.reset();
}

void WelfareCtrl::EveryDaySignReq(int day) {
  // The day travels as one byte, so it is checked before the cast. A day outside 1 to 31 is
  // dropped silently.
  if (day < 1 || day > MAX_DAY) return;
  CSOnSign{.sign_day = static_cast<uint8_t>(day)}.EncodeAndSend();
}

void WelfareCtrl::GetOpenInfo() {
  CSGetOnlineReward{}.EncodeAndSend();
}

int64_t WelfareCtrl::Today() {
  // Until the heartbeat has been answered there is no server time, and the device's own clock
  // stands in. Such a date can be off, which is why UpdateCalendar records which clock was used.
  if (TimeCtrl::Instance != nullptr && TimeCtrl::Instance->HeartBeatAckHasSend())
    return static_cast<int64_t>(TimeCtrl::Instance->GetServerTime());
  return static_cast<int64_t>(std::time(nullptr));
}

void WelfareCtrl::RebuildCalendarOnServerClock() {
  // Once the calendar rests on server time there is nothing to redo, so pages can call this on
  // each refresh at little cost.
  if (Instance == nullptr || Instance->welfare_data_->calendar_from_server_clock) return;
  // Without server time a rebuild would only repeat the result of the local clock.
  if (TimeCtrl::Instance == nullptr || !TimeCtrl::Instance->HeartBeatAckHasSend()) return;
  Instance->UpdateCalendar();
}

void WelfareCtrl::UpdateCalendar() {
  // The same condition as in Today(), so the flag tells which clock the date below comes from.
  welfare_data_->calendar_from_server_clock =
      TimeCtrl::Instance != nullptr && TimeCtrl::Instance->HeartBeatAckHasSend();
  // The role's sign-in attributes are taken over first, because the days are then worked out from
  // them.
  welfare_data_->setSignInfoForActor();
  welfare_data_->UpdateSignInData(Today());
}

void WelfareCtrl::OnlineRewardInfoReq() {
  CSOnlineRewardInfo{}.EncodeAndSend();
}

void WelfareCtrl::GetOnlineReward(int index) {
  // The index is sent as one byte. Without the upper bound 256 would be cut to 0 and 257 would
  // claim the first reward.
  if (index < 1 || index > UINT8_MAX) return;
  CSStartOnlineReward{.op_type = 0, .index = static_cast<uint8_t>(index)}.EncodeAndSend();
}

void WelfareCtrl::GetOnlineWeekGift() {
  // The same message as a chest claim: op_type 1 selects the weekly gift, and the index is sent as
  // 0.
  CSStartOnlineReward{.op_type = 1, .index = 0}.EncodeAndSend();
}

void WelfareCtrl::getLevelReward(int index) {
  if (index < 1 || index > UINT8_MAX) return;
  CSGetLevelGift{.index = static_cast<uint8_t>(index)}.EncodeAndSend();
}

void WelfareCtrl::GetInvestmentInfo(InvestmentType type) {
  CSGetJijinData{.buyType = type}.EncodeAndSend();
}

void WelfareCtrl::BuyInvestment(InvestmentType type) {
  CSBuyJijinType{.buyType = type}.EncodeAndSend();
}

void WelfareCtrl::getInvestmentReward(InvestmentType type, int index) {
  if (index < 1 || index > UINT8_MAX) return;
  CSGetJijinDataReward{.buyType = type, .index = static_cast<uint8_t>(index)}.EncodeAndSend();
}

void WelfareCtrl::GetAddDaysReward(int index) {
  if (index < 1 || index > UINT8_MAX) return;
  CSGetSignAwards{.index = static_cast<uint8_t>(index)}.EncodeAndSend();
}

void WelfareCtrl::setPopItemView(WelfareTips tips) {
  // The tips are moved on to the popup, so the caller's rewards are not copied again here.
  reward_tips_.SetViewData(std::move(tips));
}

int WelfareCtrl::GetRemindNum(std::string_view remind_name) const {
  // A welfare view that may not be shown counts as 0 for each name, so no red dot points at a page
  // the player cannot open.
  if (ViewManager::Instance == nullptr || !ViewManager::Instance->CanShowUi(ViewName::Welfare)) return 0;
  // The online time is brought up to date before counting, so that a chest that has just come due
  // is included.
  if (remind_name == RemindName::OnlineReward) welfare_data_->FlushOnlineTime();
  if (remind_name == RemindName::LevelReward) return welfare_data_->ClaimableLevelRows();
  return welfare_data_->GetRemindNum(remind_name);
}

void WelfareCtrl::OnSignDay(const SCGetEveryDaySignResult&) {
  // The calendar follows the attribute changes that come with a sign, not this answer.
  welfare_view_->Flush(TabIndex::welfare_daily_sign_in, "sign_in_flush");
}

void WelfareCtrl::OnOnlineRewardInfo(const SCOnlineRewardInfo& message) {
  // The arrival time is stored with the message, which gives the data a point from which to count
  // on locally.
  welfare_data_->SetOnlineRewardInfo(message, NOW_TIME);
  welfare_view_->Flush(TabIndex::welfare_online_reward);
}

void WelfareCtrl::OnLevelGiftFlag(const SCLevelGiftFlag& message) {
  // The claimed rows show their stamp instead of the claim button.
  welfare_data_->SetLevelGiftFlag(message);
  welfare_view_->Flush(TabIndex::welfare_get_level_reward);
  // A claim lowers the number of open rows, so the red dot is checked again along with the page.
  DoLevelRemind();
}

// The level page's red dot counts the rows the role has reached and not claimed.
void WelfareCtrl::DoLevelRemind() {
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::LevelReward);
}

void WelfareCtrl::OnEnterGuildGift(const SCEnterGuildGift& message) {
  // A taken guild-entry gift shows its stamp instead of the claim button.
  welfare_data_->SetGuideGiftFlag(message.isReceiveGift);
  // The gift's block is part of the level reward page, so that tab is the one to flush.
  welfare_view_->Flush(TabIndex::welfare_get_level_reward);
}

void WelfareCtrl::OnSCGetInvestment(const SCGetInvestment& message) {
  welfare_data_->SetInvestmentInfo(message);
  // AdvanceInvestment has a tab of its own; the other types share the first fund tab.
  welfare_view_->Flush(message.type == InvestmentType::AdvanceInvestment ? TabIndex::welfare_Jijin2
                                                                         : TabIndex::welfare_Jijin);
}

void WelfareCtrl::RoleDataChangeCallback(const RoleAttrChange& change) {
  switch (change.slot) {
    case OBJ_ATTR::ACTOR_ACTOR_SIGNIN:
    case OBJ_ATTR::ACTOR_CHECKINS_VALUE:
      // The calendar is rebuilt before the flush, or the page would draw the days from the old
      // attributes.
      UpdateCalendar();
      welfare_view_->Flush(TabIndex::welfare_daily_sign_in);
      break;
    case OBJ_ATTR::ACTOR_VIP_GRADE:
      // The VIP grade affects what the page shows but not the stored sign-in record, so a flush is
      // enough.
      welfare_view_->Flush(TabIndex::welfare_daily_sign_in);
      break;
    case OBJ_ATTR::CREATURE_LEVEL:
      // A new level can make further rows claimable. Only the red dot is checked here, and the
      // page itself is not flushed.
      DoLevelRemind();
      break;
    default:
      break;
  }
}

}  // namespace ostrel
