#pragma once

// The open-server activities as the server reports them: the opening moment and the open types (145/6), per
// type its close time and block (145/5, the day and the player's rank with it), the consumption ranking's
// red-dot state (145/7) and the last ranking (145/60); the grade rows, the consumption places, the red-dot
// counts and the date and countdown texts worked out from them over OpenServerConfig.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/game/openserviceacitivity/OpenServerConfig.h"
#include "protocolcommon/protocol/TimedRewardMessages.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// A grade of a competition as the page draws it.
struct CompetRow {
  OpenServerActivityDrawType rank_draw_flag{};
  int rank_remain_num = 0;  // Places left.
  int index = 0;            // In the grades, from 1.
  const CompetGradeCfg* cfg = nullptr;
};

// A place of the consumption ranking, with the player who holds it.
struct ConsumePlace {
  int rank = 0;  // 1 to 10.
  ConsumePlaceCfg localInfo;
  std::optional<OpenServerConsumer> player;
};

struct ConsumeRankInfo {
  int curConSumeCount = 0;
  int isConsumeAward = 0;  // 1 claimable, 2 claimed.
  std::vector<Json> comfortReward;
  int comfortCount = 0;
  std::vector<ConsumePlace> Awards;  // The ten places in order.
};

class OpenServiceAcitivityData : public Singleton<OpenServiceAcitivityData> {
 public:
  static constexpr int CONSUME_PLACES = 10;
  static constexpr int CONSUME_CLAIM_INDEX = 2;  // The operation index of the consolation reward.

  explicit OpenServiceAcitivityData(OpenServerConfig cfg = OpenServerConfig::Load());

  const OpenServerConfig& Config() const { return cfg_; }
  const OpenServerBlock* GetActorConfigByActivityType(int type) const { return cfg_.Block(type); }

  void SetActivityInfo(const SCOpenServerActivityInfo& protocol);
  // Stores the type's block, its close time counted from `device_now`.
  void SetActivityData(const SCOpenServerAcitivitData& protocol, int64_t device_now);
  void SetRankData(const SCOpenServerRankData& protocol);
  void changeConsumeActivityRedPointState(int state) { consumeActivityRedPointState = state; }

  uint32_t GetOpenServerTime() const { return openTime; }
  int GetOpenServerCount() const { return static_cast<int>(activity_open_type_list.size()); }
  const std::vector<uint8_t>& GetActivityOpenTypeList() const { return activity_open_type_list; }
  bool IsTypeOpen(int type) const;
  int GetOpenServerDay() const { return open_ser_day; }
  int GetMyselfRank() const { return myself_rank; }
  uint32_t GetMyselfLevel() const { return myLevel; }
  const std::vector<CompetitionRankRow>& GetRankDataList() const { return rank_data_list; }
  const std::vector<uint8_t>& GetGiftBugFlagList() const { return gift_bug_flag_list; }
  const std::vector<HuntBossGroup>& GetBossGroups() const { return boss_groups; }
  const ConsumeRankInfo& GetConsumeRankInfo() const { return consume_rank_list; }
  bool HasConsumeRankInfo() const { return has_consume_info; }
  int GetConsumeActivityRedPointState() const { return consumeActivityRedPointState; }
  // Device Unix seconds; 0 before the type's first block.
  int64_t GetActivityCloseTimeByType(int type) const;
  // The type's grades as the server last sent them; null before the first.
  const std::vector<CompetitionGrade>* GetCompetGrades(int type) const;

  // The grade rows of a competition ordered by state, then grade; empty while the server's list and the
  // table's grades are not both there and equally long (the mismatch logged).
  std::vector<CompetRow> GetCompetListDataByActivityType(int type) const;
  // 0 while bosses of group `group` (from 1) live, 2 once its reward is drawn, else 1.
  int GetKillBossDrawAwardStatusByIndex(int group) const;

  int GetKillBossRemindNum() const;
  int GetCompetRemindNum(int type) const;
  int GetConsumeRankRemindNum() const;
  int GetOpenServerRemindNum() const;
  int GetAloneActivityRemindNum(int type) const;

  // "from-to" of the type's first and last day, written on the server's calendar; empty without a block.
  std::string GetActivityTimeLabByType(int type) const;
  // The time left of the type at `device_now`, or the closed text.
  std::string GetActivityCloseTimeLabByType(int type, int64_t device_now) const;

 private:
  void SetConsumeRankInfo(const OpenServerConsumption& block);

  OpenServerConfig cfg_;
  uint32_t openTime = 0;  // Server mini-time.
  std::vector<uint8_t> activity_open_type_list;
  std::map<int, int64_t> activity_close_time;
  int open_ser_day = 0;
  int myself_rank = 0;
  std::vector<uint8_t> gift_bug_flag_list;
  std::vector<HuntBossGroup> boss_groups;
  std::map<int, std::vector<CompetitionGrade>> compet_grades;
  ConsumeRankInfo consume_rank_list;
  bool has_consume_info = false;
  int consumeActivityRedPointState = 0;
  std::vector<CompetitionRankRow> rank_data_list;
  uint32_t myLevel = 0;
};

}  // namespace ostrel
