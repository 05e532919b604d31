#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "protocolcommon/records/SocietyRecords.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct SceneConfig;

// The values of a relation entry's is_online.
inline constexpr uint8_t SOCIETY_ONLINE = 1;
inline constexpr uint8_t SOCIETY_OFFLINE = 0;

// The three numbers of the suggestion request.
namespace SOCIETY_RECOMMEND {
inline constexpr int32_t MAX_COUNT = 12;
inline constexpr int32_t MINUS_LEVEN = -5;
inline constexpr int32_t UPPER_LIMIT_LEVEL = 15;
}  // namespace SOCIETY_RECOMMEND

// The counts of one relation list for the society window's tab captions.
struct SocietySum {
  int online = 0;
  int total = 0;  // Also counts the rows that the list leaves out.
};

// A suggested player on the apply-list tab.
struct ApplyEntry {
  int64_t role_id = 0;
  std::string name;
  int32_t level = 0;
  int32_t prof = 0;
  std::optional<std::string> guild_name;  // Suggestions carry none; an application does.
};

// Where a traced role stands.
struct TraceInfo {
  int32_t role_id = 0;
  std::string name;
  int32_t scene_id = 0;
  std::string scene_name;
  int32_t pos_x = 0;
  int32_t pos_y = 0;
};

// The last marriage request of another role.
struct MarryRequest {
  int32_t role_id = 0;
  std::string role_name;
};

// The player's relation lists as the server reports them, each kept sorted (online first, then by level) and
// counted for the tab captions, with the suggestions, the last search, the traces, the enemies, the death
// records and the last marriage request.
class SocietyData : public Singleton<SocietyData> {
 public:
  using RelationList = std::vector<RelationEntry>;
  static constexpr int SORTED_TYPES = 8;  // Lists 3 to 7 exist but stay empty.

  SocietyData();

  // The lists that the message touched, for the change event.
  std::set<SOCIETY_RELATION_TYPE> SetFullList(const std::vector<RelationEntry>& entries);
  std::set<SOCIETY_RELATION_TYPE> MergeUpdates(const std::vector<RelationEntry>& entries);
  // One role added to a list (with `entry`) or taken off it.
  void AddOrDelete(SOCIETY_OPERATE_TYPE operation, SOCIETY_RELATION_TYPE column, int64_t role_id,
                   const RelationEntry& entry);

  const RelationList& GetRelationshipList(SOCIETY_RELATION_TYPE type) const;
  const RelationList& GetFriendList() const { return GetRelationshipList(SOCIETY_RELATION_TYPE::FRIEND); }
  bool IsMyFriend(int64_t role_id) const;
  bool IsInList(SOCIETY_RELATION_TYPE type, int64_t role_id) const;
  // The counts of the list that a society tab shows; an empty record for the other tabs.
  static SocietySum GetOnlineAndTotalNum(int tab_index);

  std::vector<ApplyEntry>& GetApplyListData() { return apply_list_; }
  void EmptyApplyList() { apply_list_.clear(); }

  const std::vector<RoleSearchEntry>& GetSearchResult() const { return search_result_; }
  void SetSearchResult(std::vector<RoleSearchEntry> rows) { search_result_ = std::move(rows); }
  void EmptySearchResult() { search_result_.clear(); }
  void DelSearchResultData(int32_t role_id);

  const std::vector<EnemyEntry>& GetEnemyListData() const { return enemy_list_; }
  void SetEnemyList(std::vector<EnemyEntry> rows) { enemy_list_ = std::move(rows); }
  const std::vector<TraceInfo>& GetTraceInfoData() const { return trace_target_info_; }
  void AddTraceInfo(TraceInfo info) { trace_target_info_.push_back(std::move(info)); }

  // Rebuilds the death-record lines; a list without records keeps the lines there are. `scenes` finds a
  // scene's table by id.
  using SceneLookup = std::function<std::shared_ptr<const SceneConfig>(int scene_id)>;
  void SetDeadRecords(const std::vector<DeadRecordEntry>& records, const SceneLookup& scenes);

  // Sorts the lists and counts them into the tab captions.
  void SortAndSum();

  std::vector<std::string> dead_record_list;  // Ready rich-text lines.
  std::optional<MarryRequest> request_marry_list;
  double nNextClickFlushTime = 0;  // Frame time before which no suggestion request goes out.

 private:
  RelationList& ListOf(SOCIETY_RELATION_TYPE type) { return relation_list_[type]; }

  std::map<SOCIETY_RELATION_TYPE, RelationList> relation_list_;
  std::vector<ApplyEntry> apply_list_;
  std::vector<RoleSearchEntry> search_result_;
  std::vector<TraceInfo> trace_target_info_;
  std::vector<EnemyEntry> enemy_list_;
  std::array<SocietySum, 3> sum_up_{};  // SOCIETY_SUM_UP, by relation type.
};

}  // namespace ostrel
