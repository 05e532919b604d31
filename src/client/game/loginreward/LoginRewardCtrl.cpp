/*
 * Links the seven-day reward's messages to its data, its reminder and its page. The main role's
 * arrival triggers the request; the answer is merged into the data first, and then the reminder
 * and the welfare page are told to update. Claiming a day merely sends a message, and the flags
 * change when the server reports them.
 */
#include "client/game/loginreward/LoginRewardCtrl.h"

#include "client/events/LoginEventType.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/common/ViewName.h"
#include "client/manager/RemindManager.h"
#include "client/manager/ViewManager.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"

namespace ostrel {

LoginRewardCtrl::LoginRewardCtrl(std::vector<LoginRewardData::DayGifts> gifts)
    : Singleton(this, "LoginRewardCtrl", OnDuplicate::KEEP_FIRST, ":Attempt to create singleton twice!"),
      data_(std::make_unique<LoginRewardData>(std::move(gifts))) {
  RegisterProtocol(&LoginRewardCtrl::OnSevenDaysLoadingGetInformation);
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [] { GetSevenDaysLoginRewardInfo(); });
  if (RemindManager::Instance != nullptr) {
    // The callback holds `this`, so the subscription is kept in a member and ends with the
    // controller.
    remind_ = RemindManager::Instance->RegisterCheckRemind(
        [this](std::string_view name) { return GetRemindNum(name); }, RemindName::LoginReward);
  }
}

LoginRewardCtrl::~LoginRewardCtrl() {
  data_.reset();
}

void LoginRewardCtrl::GetSevenDaysLoginRewardInfo() {
  CSGetSevenDaysLoginRewardInfo{}.EncodeAndSend();
}

void LoginRewardCtrl::GetSevenDaysLoadingRewardsReq(int day) {
  // The day goes out as one byte: 0 to 255 pass unchanged, while 256 would become 0.
  CSGetSevenDaysLoadingRewardsReq{.days_id = static_cast<uint8_t>(day)}.EncodeAndSend();
}

int LoginRewardCtrl::GetRemindNum(std::string_view) const {
  // A closed function counts as nothing to claim. This return also skips CheckLoginReward, which
  // is why the message handler calls that itself.
  if (ViewManager::Instance == nullptr || !ViewManager::Instance->CanShowUi(ViewName::LoginReward)) return 0;
  return data_->CheckLoginReward();
}

void LoginRewardCtrl::OnSevenDaysLoadingGetInformation(const SCSevenDaysLoadingGetInformation& message) {
  std::map<int, int> flags;
  // If a message lists a day twice, the later entry wins.
  for (const auto& [day, flag] : message.kind_number_rewards) flags[day] = flag;
  data_->MergeFlags(flags);
  data_->SetAddLoginTimes(message.add_up_days);
  // Whether every day is claimed follows the merged flags at every message, also while the reminder's
  // function is closed, so that a day the server lists anew shows the page again.
  data_->CheckLoginReward();
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(RemindName::LoginReward);
  if (ViewManager::Instance != nullptr)
    ViewManager::Instance->FlushView(ViewName::Welfare, TabIndex::welfare_seven_gift);
}

}  // namespace ostrel
