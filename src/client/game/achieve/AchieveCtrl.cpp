/*
 * Keeps the achievement data in step with the server and shows it. Once the main role's info has
 * arrived, the controller asks for the achievement state; each answer is written into AchieveData
 * first, and then the views that show it are flushed. The reminders work the other way round:
 * RemindManager calls back into this class, which reads the current count from the same data. Data
 * must therefore be updated before a flush or a DoRemind.
 */
#include "client/game/achieve/AchieveCtrl.h"

#include <array>
#include <utility>

#include "client/events/LoginEventType.h"
#include "client/game/achieve/AchieveView.h"
#include "client/game/achieve/LivenessView.h"
#include "client/game/common/RemindName.h"
#include "client/game/common/TabIndex.h"
#include "client/game/office/OfficePosCtrl.h"
#include "client/manager/RemindManager.h"
#include "protocolcommon/protocol/AchieveMessages.h"

namespace ostrel {
namespace {

// The group reminders, group g at g.
constexpr std::array<std::string_view, 9> GROUP_REMINDS = {
    RemindName::AchieveChuangQi, RemindName::AchieveLoading, RemindName::AchieveGrowUp,
    RemindName::AchieveXYCM,     RemindName::AchieveCopter,  RemindName::AchieveStrengthen,
    RemindName::AchieveJade,     RemindName::AchieveGem,     RemindName::AchieveWing};
constexpr double MEDAL_PERIOD = 1;

void DoRemind(std::string_view name) {
  if (RemindManager::Instance != nullptr) RemindManager::Instance->DoRemind(name);
}

}  // namespace

AchieveCtrl::AchieveCtrl(AchieveTables tables)
    : Singleton(this, "AchieveCtrl"),
      data_(std::make_unique<AchieveData>(std::move(tables))),
      view_(NewView<AchieveView>()),
      liveness_view_(NewView<LivenessView>()),
      liveness_prize_view_(NewView<LivenessPrizeView>()) {
  RegisterProtocol(&AchieveCtrl::OnAchieveInfo);
  RegisterProtocol(&AchieveCtrl::OnFinishOneAchieve);
  RegisterProtocol(&AchieveCtrl::OnAchieveFinishEventtRigger);
  RegisterProtocol(&AchieveCtrl::OnAchieveRewardResult);
  RegisterProtocol(&AchieveCtrl::OnAchieveBadgeList);
  // Without a RemindManager the feature still works, just without reminders. The callbacks capture
  // `this`, so the handles kept in `reminders_` must not outlive the controller.
  if (RemindManager* reminds = RemindManager::Instance) {
    for (std::string_view name : GROUP_REMINDS) {
      reminders_.push_back(reminds->RegisterCheckRemind(
          [this](std::string_view remind) { return GetRemindNum(remind); }, name));
    }
    reminders_.push_back(reminds->RegisterCheckRemind(
        [this](std::string_view remind) { return GetRemindAchievementSign(remind); },
        RemindName::AchieveAchievement, true));
    reminders_.push_back(
        reminds->RegisterCheckRemind([this](std::string_view remind) { return GetRemindAchieveSign(remind); },
                                     RemindName::AchieveMedal, true, MEDAL_PERIOD));
    reminders_.push_back(reminds->RegisterCheckRemind(
        [this](std::string_view remind) { return GetLivenessSign(remind); }, RemindName::Liveness));
  }
  Bind(LoginEventType::RECV_MAIN_ROLE_INFO, [this] { SendAchieveInfoReq(); });
}

AchieveCtrl::~AchieveCtrl() {
  // The reminders go first because their callbacks read `data_`, and the data goes last, after the
  // views.
  reminders_.clear();
  liveness_prize_view_.reset();
  liveness_view_.reset();
  view_.reset();
  data_.reset();
}

void AchieveCtrl::SendAchieveInfoReq() {
  CSAchieveInfoReq{}.EncodeAndSend();
  // OfficePosCtrl is created after this controller and destroyed before it, so it may be absent.
  if (OfficePosCtrl::Instance != nullptr)
    OfficePosCtrl::Instance->SendOfficeReq(OfficePosCtrl::OP_TIMES_LEFT);
  DoRemind(RemindName::OFFICE_UPGRADE);
}

void AchieveCtrl::SendAchieveRewardReq(int achieve_id) {
  // The message carries 16 bits: without this check 65536 would be sent as 0 and -1 as 65535.
  if (achieve_id < 0 || achieve_id > UINT16_MAX) return;
  CSAchieveRewardReq{.achieve_id = static_cast<uint16_t>(achieve_id)}.EncodeAndSend();
}

void AchieveCtrl::SendAchieveMedalUpgradeReq() {
  CSAchieveUpgradeMedal{}.EncodeAndSend();
}

void AchieveCtrl::FlushView() {
  view_->Flush(TabIndex::achieve_office);
}

int AchieveCtrl::GetRemindNum(std::string_view remind_name) const {
  // The position in the array is the group number: AchieveGrowUp stands third, so it asks for the
  // mark of group 2. A name that is not in the array counts as 0.
  for (size_t group = 0; group < GROUP_REMINDS.size(); ++group) {
    if (GROUP_REMINDS[group] == remind_name) return data_->GetGroupMark(static_cast<int>(group));
  }
  return 0;
}

int AchieveCtrl::GetRemindAchievementSign(std::string_view remind_name) const {
  return remind_name == RemindName::AchieveAchievement ? data_->GetAchievementData() : 0;
}

int AchieveCtrl::GetRemindAchieveSign(std::string_view remind_name) const {
  return remind_name == RemindName::AchieveMedal ? data_->GetMedalData() : 0;
}

int AchieveCtrl::GetLivenessSign(std::string_view remind_name) const {
  return remind_name == RemindName::Liveness ? data_->GetLivenessNum() : 0;
}

// The common last step of the handlers that change achievements; call it after the data has been
// set.
void AchieveCtrl::FlushAfterChange() {
  view_->Flush(TabIndex::achieve_achievement);
  liveness_view_->Flush();
  DoRemind(RemindName::Liveness);
}

void AchieveCtrl::OnAchieveInfo(const SCAchieveInfo& message) {
  data_->SetAchieveInfo(message);
  FlushAfterChange();
}

void AchieveCtrl::OnFinishOneAchieve(const SCFinishOneAchieve& message) {
  data_->SetFinishOne(message.achieve_id);
  FlushAfterChange();
}

void AchieveCtrl::OnAchieveFinishEventtRigger(const SCAchieveFinishEventtRigger& message) {
  data_->SetEventCount(message.eventid, message.achieve_count);
  FlushAfterChange();
}

void AchieveCtrl::OnAchieveRewardResult(const SCAchieveRewardResult& message) {
  // A result of 0 leaves both data and views untouched.
  if (message.result == 0) return;
  data_->SetRewardResult(message.achieve_id, message.result);
  FlushAfterChange();
}

void AchieveCtrl::OnAchieveBadgeList(const SCAchieveBadgeList& message) {
  data_->SetBadgeCount(message.count);
  // Badges appear on the medal page alone, so this skips FlushAfterChange.
  view_->Flush(TabIndex::achieve_medal);
}

}  // namespace ostrel
