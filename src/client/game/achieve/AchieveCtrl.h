#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "client/game/achieve/AchieveData.h"
#include "client/game/common/BaseController.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class AchieveView;
class LivenessView;
class LivenessPrizeView;
struct SCAchieveInfo;
struct SCFinishOneAchieve;
struct SCAchieveFinishEventtRigger;
struct SCAchieveRewardResult;
struct SCAchieveBadgeList;

// The achievements, the liveness tasks and chests, and the medal: the requests of system 28, their answers,
// and the twelve red dots.
class AchieveCtrl : public BaseController, public Singleton<AchieveCtrl> {
 public:
  explicit AchieveCtrl(AchieveTables tables = AchieveTables::Load());
  ~AchieveCtrl() override;

  AchieveData& Data() { return *data_; }
  AchieveView& View() { return *view_; }
  LivenessView& Liveness() { return *liveness_view_; }
  LivenessPrizeView& liveness_prize_view() { return *liveness_prize_view_; }

  // The whole state, then the office exchanges left.
  void SendAchieveInfoReq();
  void SendAchieveRewardReq(int achieve_id);
  // Activates the medal, or raises it one step.
  void SendAchieveMedalUpgradeReq();
  // The office page of the achievement window.
  void FlushView();

  // The count functions of the reminders.
  int GetRemindNum(std::string_view remind_name) const;
  int GetRemindAchievementSign(std::string_view remind_name) const;
  int GetRemindAchieveSign(std::string_view remind_name) const;
  int GetLivenessSign(std::string_view remind_name) const;

 private:
  void OnAchieveInfo(const SCAchieveInfo& message);
  void OnFinishOneAchieve(const SCFinishOneAchieve& message);
  void OnAchieveFinishEventtRigger(const SCAchieveFinishEventtRigger& message);
  void OnAchieveRewardResult(const SCAchieveRewardResult& message);
  void OnAchieveBadgeList(const SCAchieveBadgeList& message);
  // The achievement tab, the liveness window and the liveness red dot.
  void FlushAfterChange();

  std::unique_ptr<AchieveData> data_;
  std::unique_ptr<AchieveView> view_;
  std::unique_ptr<LivenessView> liveness_view_;
  std::unique_ptr<LivenessPrizeView> liveness_prize_view_;
  std::vector<Subscription> reminders_;
};

}  // namespace ostrel
