/*
 * Holds the latest server state of the activities and works out rows, red-dot counts and texts
 * from it and the configuration table. Each message overwrites what it carries, and a type's block
 * replaces that type's part alone. Most results are computed afresh at the call; the consumption
 * ranking is instead joined with its table rows once, as its block arrives. The red-dot total is
 * built from the same per-type counts that the tabs ask for one by one.
 */
#include "client/game/openserviceacitivity/OpenServiceAcitivityData.h"

#include <fmt/format.h>

#include <algorithm>

#include "client/config/Language.h"
#include "client/game/eventkit/ThresholdPlacement.h"
#include "client/game/time/ServerCalendar.h"
#include "protocolcommon/CommonReader.h"
#include "client/utils/TimeUtil.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int64_t DAY = 86400;

std::string DateOf(int64_t unix_time) {
  const ServerCalendar date = ServerCalendar::At(unix_time);
  return fmt::format("{:04d}年{:02d}月{:02d}日", date.year, date.month, date.day);
}

// Relies on the competition types being numbered without a foreign type between LevelActivity and
// CapacityActivity; the loop in GetOpenServerRemindNum relies on the same.
bool IsCompetition(int type) {
  return type >= OpenServerActivityType::LevelActivity && type <= OpenServerActivityType::CapacityActivity;
}

}  // namespace

OpenServiceAcitivityData::OpenServiceAcitivityData(OpenServerConfig cfg)
    : Singleton(this, "OpenServiceAcitivityData", OnDuplicate::KEEP_FIRST,
                " Attemp to create a singleton twice !"),
      cfg_(std::move(cfg)) {}

void OpenServiceAcitivityData::SetActivityInfo(const SCOpenServerActivityInfo& protocol) {
  openTime = protocol.openTime;
  activity_open_type_list = protocol.activity_open_type_list;
}

void OpenServiceAcitivityData::SetActivityData(const SCOpenServerAcitivitData& protocol, int64_t device_now) {
  using namespace OpenServerActivityType;
  const int type = protocol.activity_type;
  // Kept as a moment instead of a duration, so the countdown needs no further messages: 600
  // seconds left at device time 1000 is stored as 1600.
  activity_close_time[type] = device_now + protocol.activity_remain_time;
  open_ser_day = protocol.open_ser_day;
  // One value serves all types, and SetRankData writes it too, so it holds the rank from whichever
  // message came last.
  myself_rank = protocol.myself_rank;
  // Each list is taken from a message of its own type alone; copying them all would overwrite the
  // other types' state with fields that do not belong to this message.
  if (type == OpenServerGift) gift_bug_flag_list = protocol.gift_bug_flag_list;
  if (type == HuntBoss) boss_groups = protocol.boss_group_list;
  if (IsCompetition(type)) compet_grades[type] = protocol.grade_list;
  if (type == ActorConsumeRanking) SetConsumeRankInfo(protocol.consume_draw_flag);
}

void OpenServiceAcitivityData::SetRankData(const SCOpenServerRankData& protocol) {
  myLevel = protocol.myLevel;
  rank_data_list = protocol.rank_data_list;
  myself_rank = protocol.myself_rank;
}

bool OpenServiceAcitivityData::IsTypeOpen(int type) const {
  return std::ranges::find(activity_open_type_list, type) != activity_open_type_list.end();
}

int64_t OpenServiceAcitivityData::GetActivityCloseTimeByType(int type) const {
  const auto found = activity_close_time.find(type);
  return found == activity_close_time.end() ? 0 : found->second;
}

const std::vector<CompetitionGrade>* OpenServiceAcitivityData::GetCompetGrades(int type) const {
  const auto found = compet_grades.find(type);
  // The pointer leads into the map, so the type's next block replaces the grades behind it.
  return found == compet_grades.end() ? nullptr : &found->second;
}

// Builds the whole ranking in a local value and then replaces the old one, so no player from an
// earlier block lingers. Without a table block the ten places still exist, with default rewards.
void OpenServiceAcitivityData::SetConsumeRankInfo(const OpenServerConsumption& block) {
  ConsumeRankInfo info{.curConSumeCount = block.curConSumeCount, .isConsumeAward = block.isConsumeAward};
  const OpenServerBlock* cfg = cfg_.Block(OpenServerActivityType::ActorConsumeRanking);
  if (cfg != nullptr) {
    info.comfortReward = cfg->comfortReward;
    info.comfortCount = cfg->comfortCount;
  }
  std::vector<ConsumePlace> places;
  for (int place = 1; place <= CONSUME_PLACES; ++place) {
    ConsumePlace row{.rank = place};
    // Places 1 to 3 look up their own table row, while 4 to 10 share the row of rank 0: place 7
    // searches for 0.
    const int wanted = place <= 3 ? place : 0;
    if (cfg != nullptr) {
      const auto found = std::ranges::find(cfg->places, wanted, &ConsumePlaceCfg::rank);
      if (found != cfg->places.end()) row.localInfo = *found;
    }
    places.push_back(std::move(row));
  }
  // Matches players to places by amount consumed against each place's awardGrade, which is why the
  // table rows are filled in first. The result holds, per place, an index into rankList or
  // nothing, and a place with nothing keeps an empty player.
  const auto taken = PlaceByThreshold(
      block.rankList, places, Placement::RetryAtNextSlot,
      [](const OpenServerConsumer& player) { return player.consumeCount; },
      [](const ConsumePlace& place) { return place.localInfo.awardGrade; });
  for (size_t place = 0; place < places.size(); ++place) {
    if (taken[place]) places[place].player = block.rankList[*taken[place]];
  }
  info.Awards = std::move(places);
  consume_rank_list = std::move(info);
  has_consume_info = true;
}

std::vector<CompetRow> OpenServiceAcitivityData::GetCompetListDataByActivityType(int type) const {
  std::vector<CompetRow> rows;
  const OpenServerBlock* cfg = cfg_.Block(type);
  const std::vector<CompetitionGrade>* grades = GetCompetGrades(type);
  if (cfg == nullptr || grades == nullptr || cfg->grades.empty()) return rows;
  // Rows pair server grade k with table grade k by position alone, so lists of different length
  // cannot be matched and give no rows.
  if (grades->size() != cfg->grades.size()) {
    Log("[OpenServiceAcitivityData] type", type, "sent", grades->size(), "grades for", cfg->grades.size(),
        "in the table");
    return rows;
  }
  rows.reserve(grades->size());
  for (size_t k = 0; k < grades->size(); ++k) {
    const CompetGradeCfg& grade = cfg->grades[k];
    // The cfg pointer leads into this object's own table, so a row must not outlive the data
    // object.
    rows.push_back({.rank_draw_flag = (*grades)[k].compet_rank_draw_flag,
                    .rank_remain_num = grade.maxCount - (*grades)[k].compet_rank_surplus_quota,
                    .index = static_cast<int>(k) + 1,
                    .cfg = &grade});
  }
  // The index breaks ties because this sort is not stable; without it, grades in the same state
  // could change places between calls.
  std::ranges::sort(rows, [](const CompetRow& a, const CompetRow& b) {
    return a.rank_draw_flag != b.rank_draw_flag ? a.rank_draw_flag < b.rank_draw_flag : a.index < b.index;
  });
  return rows;
}

int OpenServiceAcitivityData::GetKillBossDrawAwardStatusByIndex(int group) const {
  if (group < 1 || group > std::ssize(boss_groups)) return 0;
  const HuntBossGroup& state = boss_groups[static_cast<size_t>(group - 1)];
  // A single 0 among the flags means a boss still lives: 1, 0, 1 gives status 0, while 1, 1, 1
  // gives 1, or 2 once the reward is drawn.
  if (std::ranges::find(state.kill_boss_flag_list, 0) != state.kill_boss_flag_list.end()) return 0;
  return state.draw_boss_award_flag == 1 ? 2 : 1;
}

int OpenServiceAcitivityData::GetKillBossRemindNum() const {
  int count = 0;
  for (int group = 1; group <= std::ssize(boss_groups); ++group) {
    // Status 1 alone is claimable; groups unfinished or already drawn add nothing.
    if (GetKillBossDrawAwardStatusByIndex(group) == 1) ++count;
  }
  return count;
}

int OpenServiceAcitivityData::GetCompetRemindNum(int type) const {
  // The grades of a closed type stay stored, so without this check they would still light the red
  // dot.
  if (!IsTypeOpen(type)) return 0;
  const OpenServerBlock* cfg = cfg_.Block(type);
  const std::vector<CompetitionGrade>* grades = GetCompetGrades(type);
  // The rows' count of claimable grades, without building them: the rows exist only when both agree.
  if (cfg == nullptr || grades == nullptr || grades->size() != cfg->grades.size()) return 0;
  return static_cast<int>(std::ranges::count(*grades, OpenServerActivityDrawType::CanDraw,
                                             &CompetitionGrade::compet_rank_draw_flag));
}

int OpenServiceAcitivityData::GetConsumeRankRemindNum() const {
  // The two sources are not added: a claimable reward gives exactly 1, and otherwise the state the
  // server sent is itself the count.
  if (consume_rank_list.isConsumeAward == 1) return 1;
  return consumeActivityRedPointState;
}

int OpenServiceAcitivityData::GetOpenServerRemindNum() const {
  int count = GetKillBossRemindNum() + GetConsumeRankRemindNum();
  for (int type = OpenServerActivityType::LevelActivity; type <= OpenServerActivityType::CapacityActivity;
       ++type)
    count += GetCompetRemindNum(type);
  return count;
}

int OpenServiceAcitivityData::GetAloneActivityRemindNum(int type) const {
  using namespace OpenServerActivityType;
  // These two types have no red dot, which is also why GetOpenServerRemindNum leaves them out.
  if (type == OpenServerGift || type == HuangChengActivity) return 0;
  if (type == HuntBoss) return GetKillBossRemindNum();
  if (type == ActorConsumeRanking) return GetConsumeRankRemindNum();
  return GetCompetRemindNum(type);
}

std::string OpenServiceAcitivityData::GetActivityTimeLabByType(int type) const {
  const OpenServerBlock* cfg = cfg_.Block(type);
  if (cfg == nullptr) return "";
  // openTime counts from MINI_TIME_BASE, so the sum is Unix time. Days are numbered from 1: open
  // day 1 adds nothing, and close day 7 adds 6 * 86400 seconds.
  const int64_t base = MINI_TIME_BASE + openTime;
  return fmt::format("{}-{}", DateOf(base + (cfg->ActivityOpenDay - 1) * DAY),
                     DateOf(base + (cfg->ActivityCloseDay - 1) * DAY));
}

std::string OpenServiceAcitivityData::GetActivityCloseTimeLabByType(int type, int64_t device_now) const {
  // A type whose block has not arrived has close time 0, so the difference is negative and the
  // closed text is shown.
  const int64_t left = GetActivityCloseTimeByType(type) - device_now;
  if (left <= 0) return Language::Text("OpenServiceAcitivity", "ActivityCloseLab");
  const TimeUtil::Duration parts = TimeUtil::Format2TableDHMS(static_cast<double>(left));
  return Language::Format("OpenServiceAcitivity", "ActivityOpenLab", parts.day, parts.hour, parts.min,
                          parts.s);
}

}  // namespace ostrel
