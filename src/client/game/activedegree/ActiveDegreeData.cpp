/*
 * Turns the liveness tables and the server's latest vitality message into the rows the vitality
 * window draws. The tables are read once, when the data object is built, while each message
 * replaces the stored record as a whole. Grades, task rows and totals are worked out from those
 * two on every call, so nothing derived has to be refreshed after a message. Until the first
 * message arrives, points, finished counts and donations read as 0 and the icon state is empty.
 */
#include "client/game/activedegree/ActiveDegreeData.h"

#include "client/config/ConfigManager.h"
#include "client/config/Language.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/protocol/RechargeMessages.h"

namespace ostrel {

VitalityTables VitalityTables::Read(const Json& liveness, const Json& chuansong) {
  VitalityTables tables;
  for (const Json& row : liveness["livenessLevels"].Items()) {
    VitalityGrade grade{.liveness = row["liveness"].AsInt()};
    for (const Json& award : row["award"].Items()) {
      grade.award.push_back(
          {award["type"].AsInt(), award["id"].AsInt(), award["count"].AsInt(), TableFlag(award["bind"])});
    }
    tables.levels.push_back(std::move(grade));
  }
  // The table is keyed by tag, so the rows are gathered by id before the run from 1 is taken. Ids
  // 1, 2 and 4 leave tasks 1 and 2. Where two rows share an id, the later one replaces the
  // earlier.
  std::map<int, VitalityTask> by_id;
  for (const auto& [tag, row] : liveness["livenessTask"].Members()) {
    VitalityTask task{.tag = tag,
                      .id = row["id"].AsInt(),
                      .limitTimes = row["limitTimes"].AsInt(),
                      .score = row["score"].AsInt(),
                      .open_tag = row["open_tag"]};
    // Left empty when the table gives no number, because 0 is a real value: the view opens a
    // window for it.
    if (row["open_type"].IsNumber()) task.open_type = row["open_type"].AsInt();
    by_id[task.id] = std::move(task);
  }
  // The ids run from 1; a gap ends the list.
  for (int id = 1; by_id.contains(id); ++id) tables.tasks[id] = std::move(by_id[id]);
  // emplace keeps the first point listed for an NPC; later rows for the same NPC are ignored.
  for (const Json& row : chuansong.Items()) tables.transport.emplace(row["ncpid"].AsInt(), row["id"].AsInt());
  return tables;
}

VitalityTables VitalityTables::Load() {
  if (ConfigManager::Instance == nullptr) return {};
  return Read(ConfigManager::Instance->GetServerConfig("activity/LivenessActivityCfg"),
              ConfigManager::Instance->GetServerConfig("npc/ChuansongPoint"));
}

ActiveDegreeData::ActiveDegreeData(VitalityTables tables)
    : Singleton(this, "ActiveDegreeData"), tables_(std::move(tables)) {}

void ActiveDegreeData::SetVitalityAcitivityInfromation(const SCVitalityAcitivityInfromation& message) {
  // The pooled message keeps what a sub-message does not carry, so the record is built from all of it.
  VitalityRecord record{.information_id = message.information_id,
                        .state_get = message.state_get,
                        .vitality = message.vitality,
                        .vitality_count = record_ ? record_->vitality_count : 0,
                        .vitality_type = message.finish_target_time,
                        .vitality_activity_icon_state = message.vitality_activity_icon_state,
                        .guild_donate_times = message.guild_donate_times};
  // Only a message with information_id 1 renews the count. Any other carries over the count of the
  // previous record, which is why record_ must not be replaced before this point.
  if (message.information_id == 1)
    record.vitality_count = static_cast<int>(message.finish_target_time.size());
  record_ = std::move(record);
}

int ActiveDegreeData::GetNowVitality() const {
  return record_ ? static_cast<int>(record_->vitality) : 0;
}

// Adds each task's score once, whatever its limitTimes. Empty tables give 0, so a caller that
// divides by the result has to check it.
int ActiveDegreeData::GetMaxVitality() const {
  int total = 0;
  for (const auto& [id, task] : tables_.tasks) total += task.score;
  return total;
}

std::optional<int> ActiveDegreeData::GetActiveIconState() const {
  if (!record_) return std::nullopt;
  return record_->vitality_activity_icon_state;
}

int ActiveDegreeData::GetActiveIconRemindNum() const {
  int count = 0;
  for (const VitalityGrade& grade : GetRewardGridData()) count += grade.get_reward_flag == 1 ? 1 : 0;
  return count;
}

std::vector<VitalityGrade> ActiveDegreeData::GetRewardGridData() const {
  std::vector<VitalityGrade> grades = tables_.levels;
  // Bit k of the mask belongs to grade k + 1. With mask 5 (binary 101) and all points reached,
  // grades 1 and 3 are claimed and grade 2 is claimable.
  const uint32_t mask = record_ ? record_->state_get : 0;
  for (size_t k = 0; k < grades.size(); ++k) {
    VitalityGrade& grade = grades[k];
    grade.reward_index = static_cast<int>(k) + 1;
    if (grade.liveness > GetNowVitality()) {
      grade.get_reward_flag = 0;
    } else {
      // The k < 32 test comes first because shifting a 32-bit value by its width or more is
      // undefined; a reached grade beyond that counts as claimable.
      grade.get_reward_flag = k < 32 && (mask >> k & 1U) != 0 ? 2 : 1;
    }
  }
  return grades;
}

std::vector<VitalityTask> ActiveDegreeData::GetActivityGridData() const {
  std::vector<VitalityTask> rows;
  for (const auto& [id, task] : tables_.tasks) {
    VitalityTask row = task;
    row.title = Language::Text("ActiveDegree", "ActivityTitleList", id);
    // Task ids start at 1, so the subtraction cannot wrap. A task past the end of the server's
    // list shows 0 finished.
    const size_t at = static_cast<size_t>(id - 1);
    row.finish_num = record_ && at < record_->vitality_type.size() ? record_->vitality_type[at] : 0;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<int> ActiveDegreeData::GetNpcQuicklyTransportId(int npc_id) const {
  auto found = tables_.transport.find(npc_id);
  if (found == tables_.transport.end()) return std::nullopt;
  return found->second;
}

int ActiveDegreeData::GetGuildDonateTimes() const {
  return record_ ? record_->guild_donate_times : 0;
}

std::optional<int> ActiveDegreeData::GetLivenessTaskLimit(std::string_view tag) const {
  for (const auto& [id, task] : tables_.tasks) {
    if (task.tag == tag) return task.limitTimes;
  }
  return std::nullopt;
}

}  // namespace ostrel
