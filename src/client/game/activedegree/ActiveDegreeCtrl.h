#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "client/game/activedegree/ActiveDegreeData.h"
#include "client/game/common/BaseController.h"
#include "client/ports/DailyActivityPort.h"
#include "engine/base/Singleton.h"
#include "engine/base/Subscription.h"

namespace ostrel {

class ActiveDegreeView;
struct SCVitalityAcitivityInfromation;

// Serves the vitality's part of the daily activities' port, and hands the rest on to the provider that
// served before it (the activity calendar, once it exists).
class VitalityActivityPort : public DailyActivityPort {
 public:
  VitalityActivityPort(const ActiveDegreeData& data, DailyActivityPort& next) : data_(data), next_(next) {}

  Json GetActivityCfgField(int activity_type, std::string_view field) const override {
    return next_.GetActivityCfgField(activity_type, field);
  }
  bool IsActivityOpenToday(int activity_type) const override {
    return next_.IsActivityOpenToday(activity_type);
  }
  int GetGuildDonateTimes() const override { return data_.GetGuildDonateTimes(); }
  std::optional<int> GetLivenessTaskLimit(std::string_view task_tag) const override {
    return data_.GetLivenessTaskLimit(task_tag);
  }
  bool IsOnActivity(int activity_type) const override { return next_.IsOnActivity(activity_type); }
  void ShowZhenyingFuhuoCountdown() override { next_.ShowZhenyingFuhuoCountdown(); }

 private:
  const ActiveDegreeData& data_;
  DailyActivityPort& next_;
};

// The daily vitality: its status requests and claims, the answers, travel to a task's NPC and the red dot.
class ActiveDegreeCtrl : public BaseController, public Singleton<ActiveDegreeCtrl> {
 public:
  static constexpr int ASK_STATE = 1;
  static constexpr int CLAIM = 2;
  static constexpr int ASK_ICON = 3;

  explicit ActiveDegreeCtrl(VitalityTables tables = VitalityTables::Load());
  ~ActiveDegreeCtrl() override;

  ActiveDegreeData& Data() { return *data_; }
  ActiveDegreeView& View() { return *view_; }

  void SendActivenessActivityReq(int activeness_type, int activeness_grade = 0);
  void TransportToNpc(int npc_id);
  void CloseMyView();
  int GetRemindNum(std::string_view remind_name) const;

 private:
  void OnVitalityAcitivityInfromation(const SCVitalityAcitivityInfromation& message);

  std::unique_ptr<ActiveDegreeData> data_;
  std::unique_ptr<ActiveDegreeView> view_;
  VitalityActivityPort port_;
  DailyActivityPort::Binding port_binding_{port_};
  std::vector<Subscription> subscriptions_;
};

}  // namespace ostrel
