#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/game/achieve/AchieveTables.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SCAchieveInfo;

// The kinds of game event behind an achievement event, value 0 first.
enum ACHIEVE_ATOM_EVENT_ID : int {
  ACHIEVE_EVENT_ID_NONE,
  ACHIEVE_EVENT_LOGIN,
  ACHIEVE_EVENT_LEVEL_UP,
  ACHIEVE_EVENT_JUMP,
  ACHIEVE_EVENT_ACCEPT_QUEST,
  ACHIEVE_EVENT_FINISH_QUEST,
  ACHIEVE_EVENT_ATTACK_MONSTER,
  ACHIEVE_EVENT_TAKEN_ON_EQUIP,
  ACHIEVE_EVENT_DAZUO,
  ACHIEVE_EVENT_JOIN_TEAM,
  ACHIEVE_EVENT_ADD_FRIEND,
  ACHIEVE_EVENT_JOIN_GUILD,
  ACHIEVE_EVENT_JOIN_LEITAI,
  ACHIEVE_EVENT_LEITAI_SUCCEED,
  ACHIEVE_EVENT_ENTER_FB,
  ACHIEVE_EVENT_KILLED,
  ACHIEVE_EVENT_CREATE_GUILD,
  ACHIEVE_EVENT_START_GJ,
  ACHIEVE_EVENT_MATCH,
  ACHIEVE_EVENT_EQUIP_STRONG,
  ACHIEVE_EVENT_EQUIP_HOLE,
  ACHIEVE_EVENT_EQUIP_ENLAY,
  ACHIEVE_EVENT_EQUIP_DELAY,
  ACHIEVE_EVENT_EQUIP_MAKE_DIAMOND,
  ACHIEVE_EVENT_SHOP_BUY,
  ACHIEVE_EVENT_COIN_CHANGE,
  ACHIEVE_EVENT_ZHANHUN_CHANGE,
  ACHIEVE_EVENT_ZY_CHANGE,
  ACHIEVE_EVENT_FRIEND_COUNT_CHANGE,
  ACHIEVE_EVENT_GUILD_MASTER,
  ACHIEVE_EVENT_GUILD_LEVEL_UP,
  ACHIEVE_EVENT_LEITAI_DUR_WEEK_CHANGE,
  ACHIEVE_EVENT_LEITAI_WINNER,
  ACHIEVE_EVENT_MATCH_WIN,
  ACHIEVE_EVENT_USE_ITEM,
  ACHIEVE_EVENT_ENTER_SCENE,
  ACHIEVE_EVENT_BAG_ADD_ITEM,
  ACHIEVE_EVENT_GUILD_CONC_CHANGE,
  ACHIEVE_EVENT_SEND_FLOWR,
  ACHIEVE_EVENT_RECEIVE_FLOWR,
  ACHIEVE_EVENT_CONSUMER_YUANBAO,
  ACHIEVE_EVENT_SUIT_COUNT_CHANGE,
  ACHIEVE_EVENT_JIMAI_GAIN_COIN,
  ACHIEVE_EVENT_JIMAI_GAIN_YUANBAO,
  ACHIEVE_EVENT_FINISH_ACTIVITY,
  ACHIEVE_EVENT_JIANGHU_DIWEI_CHANGE,
  ACHIEVE_EVENT_FB_FINISH,
  ACHIEVE_EVENT_SMITH,
  ACHIEVE_EVENT_ACUPOINT_CHANGE,
  ACHIEVE_EVENT_GET_ON_LINE_YUANBAO,
  ACHIEVE_EVENT_DIAMOND_COUNT_CHANGE,
  ACHIEVE_EVENT_ALL_EQUIP_STRONG_CHANGE,
  ACHIEVE_EVENT_PET_COUNT_CHANGE,
  ACHIEVE_EVENT_PET_SUIT_CHANGE,
  ACHIEVE_EVENT_PET_ITEM_LEARN_SKILL,
  ACHIEVE_EVENT_PET_EQUIP_ENLAY,
  ACHIEVE_EVENT_PET_APTITUDE_CHANGE,
  ACHIEVE_EVENT_GEM_GRADE_CHANGE,
  ACHIEVE_EVENT_GEM_LEVEL_CHANGE,
  ACHIEVE_EVENT_GEM_APTIDUTE_CHANGE,
  ACHIEVE_EVENT_GEM_SUIT_COUNT,
  ACHIEVE_EVENT_KILL_USER,
  ACHIEVE_EVENT_GAMBLE,
  ACHIEVE_EVENT_PET_LEVEL_UP,
  ACHIEVE_EVENT_PET_EQUIP_STRONG,
  ACHIEVE_EVENT_GEM_COUNT_CHANGE,
  ACHIEVE_EVENT_GEM_LIGHT,
  ACHIEVE_EVENT_BROTHER,
  ACHIEVE_PASS_TA,
  ACHIEVE_SPEED_TRAC,
  ACHIEVE_DRAW_YU_BAO,
  ACHIEVE_MO_BAI_SCORE,
  ACHIEVE_QUESTTRUST,
  ACHIEVE_FINISH_QUEST_TRUST,
  ACHIEVE_QUEST_FRESH_STAR,
  ACHIEVE_DART_FRESH_STAR,
  ACHIEVE_PET_QUALITY_CHANGE,
  ACHIEVE_COMBAT_TIMES,
  ACHIEVE_CIRCLE_TIMES,
  ACHIEVE_CHARM_VALUE,
  ACHIEVE_CONTRIBUTE_YB,
  ACHIEVE_IDENTIFY_TIMES,
  ACHIEVE_DONATE_GUILD_COIN,
  ACHIEVE_CHECK_TIMES,
  ACHIEVE_ACTIVITY_NUM,
  ACHIEVE_PASS_FUBEN,
  ACHIEVE_DIG,
  ACHIEVE_RIDE_UP_LEVEL,
  ACHIEVE_HONOUR_LEVEL,
  ACHIEVE_START_STALL,
  ACHIEVE_BATTLE,
  ACHIEVE_PHONE_EVENT,
  ACHIEVE_WORLD_CONTRIBUTION,
  ACHIEVE_SIGN_INTIMES,
  ACHIEVE_FIRST_VIP,
  ACHIEVE_DRAW_YUANBAO_COUNT,
  ACHIEVE_BLOOD_REFINING,
  ACHIEVE_EVENT_ATTACK_MONSTER_NUM,
  ACHIEVE_ALL_EQUIP_TOTAL_STRONG,
  ACHIEVE_SEND_RED_PACKET,
  ACHIEVE_INNER_LEVEL_UP,
  ACHIEVE_DART_TOTAL_COUNT,
  ACHIEVE_OFFICE_UPGRADE,
  ACHIEVE_SOUL_UPGRADE,
  ACHIEVE_EQUIP_LEVEL_UPGRADE,
  ACHIEVE_EQUIP_SYNTHESIS,
  ACHIEVE_SWING_UPGRADE,
  ACHIEVE_SBK_TIMES,
  ACHIEVE_TIAN_GUAN_TIMES,
  ACHIEVE_FENG_MO_GU_TIMES,
  ACHIEVE_MAYA_SHENDIAN_TIMES,
  ACHIEVE_KILL_BOSS_TIMES,
  MAX_ATOM_EVENT_ID
};

// What the server said of one achievement.
struct AchieveState {
  int finish = 0;
  int reward = 0;  // 0 while unclaimed, else the reported flag.
};

struct AchieveEventCount {
  int32_t counts = 0;
};

// An achievement of a group list.
struct AchieveEntry {
  std::string name;
  int index_id = 0;
  int finishs = 0;
  int rewards = 0;
  int event_id = 0;
  int consume = 0;
  int current_index = 0;
  int award_1 = 0;
  std::optional<int> award_2;
};

// What the client knows of the achievements, the liveness tasks and chests, and the medal. The server decides
// every finish and claim; this keeps its flags and counts and the lists the windows show.
class AchieveData : public Singleton<AchieveData> {
 public:
  explicit AchieveData(AchieveTables tables = AchieveTables::Load());

  // The number of group rows, and the highest achievement id.
  int Group() const { return static_cast<int>(tables_.group_names.size()); }
  int MaxAcheve() const { return tables_.max; }
  const AchieveTables& Tables() const { return tables_; }

  // SC 28/1: every state of ids 0 to MaxAcheve, the event counts of the list, and all group lists.
  void SetAchieveInfo(const SCAchieveInfo& message);
  // SC 28/2.
  void SetFinishOne(int achieve_id);
  // SC 28/3.
  void SetEventCount(int event_id, int32_t counts);
  // SC 28/4 with a non-zero result.
  void SetRewardResult(int achieve_id, int result);

  std::vector<std::string> GetAchieveNameList() const;  // At most nine; group g at g.
  std::vector<const AchieveRecord*> GetGroupData(int group) const;
  const std::vector<AchieveEntry>& GetAchieveListData(int group) const;
  const std::map<int, int>& GetMinIndex() const { return data_index_tab_; }
  const std::map<int, int>& GetSignNum() const { return data_number_tab_; }
  AchieveState GetAwardType(int achieve_id) const;
  AchieveEventCount GetEventCount(int event_id) const;
  int GetAchievementData() const;
  // The group's 0/1 mark, 0 before the first status.
  int GetGroupMark(int group) const;

  // The liveness tasks: unfinished first, then finished and unclaimed, then claimed; each part by id.
  std::vector<const AchieveRecord*> GetLivenessList() const;
  // The liveness chests, ascending by threshold.
  const std::vector<const AchieveRecord*>& ActivePrize() const { return active_prize_; }
  int GetPrizeThreshold(const AchieveRecord& prize) const;
  int GetLivenessNum() const;

  // The medal, from the role's attributes.
  int GetMedalData() const;
  bool IsActived() const;
  std::pair<int, int> GetMedalLevel() const;  // Level and star.
  int GetMedalIndex() const;
  const MedalRow* GetMedalLevelConfig(int index) const;
  std::optional<std::string> GetMedalName(int level) const;
  int GetMedalIcon(int level) const;  // -1 for a level without a row.
  const BadgeTable& Badge() const { return tables_.badge; }

  void SetBadgeCount(int count) { badge_count_ = count; }

 private:
  void RefreshGroup(int group, bool recount);
  static void SortEntries(std::vector<AchieveEntry>& entries);

  AchieveTables tables_;
  std::map<int, AchieveState> reward_flag_t_;
  std::map<int, AchieveEventCount> achieve_id_need_;
  std::map<int, std::vector<AchieveEntry>> achieve_data_;  // Groups 0 to Group.
  std::map<int, std::vector<const AchieveRecord*>> single_group_config_;
  std::map<int, int> total_group_;  // Listed id to group.
  std::map<int, int> data_number_tab_;
  std::map<int, int> data_index_tab_;
  std::vector<const AchieveRecord*> active_list_;
  std::vector<const AchieveRecord*> active_prize_;
  int badge_count_ = 0;
};

}  // namespace ostrel
