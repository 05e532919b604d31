#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCVitalityAcitivityInfromation;

// A reward of a vitality grade.
struct VitalityAward {
  int type = 0;
  int id = 0;
  int count = 0;
  int bind = 0;
};

struct VitalityGrade {
  int liveness = 0;
  std::vector<VitalityAward> award;
  int get_reward_flag = 0;  // 0 not reached, 1 claimable, 2 claimed.
  int reward_index = 0;     // The grade, from 1.
};

struct VitalityTask {
  std::string tag;
  int id = 0;
  int limitTimes = 0;
  int score = 0;
  std::optional<int> open_type;
  Json open_tag;  // A text (a window) or a number (an NPC).
  std::string title;
  int finish_num = 0;
};

// The day's vitality as the server last told it.
struct VitalityRecord {
  int information_id = 0;
  uint32_t state_get = 0;
  uint32_t vitality = 0;
  int vitality_count = 0;
  std::vector<uint8_t> vitality_type;  // Task id i at i - 1.
  uint8_t vitality_activity_icon_state = 0;
  uint8_t guild_donate_times = 0;
};

struct VitalityTables {
  std::vector<VitalityGrade> levels;
  std::map<int, VitalityTask> tasks;  // By id, from 1 without gaps.
  std::map<int, int> transport;       // NPC id to its quick-transport point.

  static VitalityTables Read(const Json& liveness, const Json& chuansong);
  // "activity/LivenessActivityCfg" and "npc/ChuansongPoint".
  static VitalityTables Load();
};

// The daily vitality: its grades, tasks and the server's record.
class ActiveDegreeData : public Singleton<ActiveDegreeData> {
 public:
  explicit ActiveDegreeData(VitalityTables tables = VitalityTables::Load());

  void SetVitalityAcitivityInfromation(const SCVitalityAcitivityInfromation& message);
  const std::optional<VitalityRecord>& GetVitalityAcitivityInfromation() const { return record_; }
  int GetNowVitality() const;
  int GetMaxVitality() const;
  std::optional<int> GetActiveIconState() const;
  int GetActiveIconRemindNum() const;
  std::vector<VitalityGrade> GetRewardGridData() const;
  std::vector<VitalityTask> GetActivityGridData() const;
  std::optional<int> GetNpcQuicklyTransportId(int npc_id) const;

  // For the guild window: today's counted donations (0 without a record), and a task's daily limit by tag.
  int GetGuildDonateTimes() const;
  std::optional<int> GetLivenessTaskLimit(std::string_view tag) const;

 private:
  VitalityTables tables_;
  std::optional<VitalityRecord> record_;
};

}  // namespace ostrel
