#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/records/SocietyRecords.h"

// System 41: friends, enemies and the blacklist, with recommendations, tracing, the death record and marriage
// proposals.
namespace ostrel {

// Adds a role to one of the lists or removes it.
struct CSAddOrDelSomeOne : ClientMessage<CSAddOrDelSomeOne, 41, 1> {
  SOCIETY_OPERATE_TYPE opt_type = SOCIETY_OPERATE_TYPE::ADD;
  SOCIETY_RELATION_TYPE relate_column = SOCIETY_RELATION_TYPE::ENEMY;
  int32_t role_id = 0;  // 0 when only the name is known.
  std::string role_name;
  uint8_t is_notice = 0;

  template <class IO>
  void Fields(IO& io) {
    io(opt_type, relate_column, role_id, role_name, is_notice);
  }
};

// A role (`self`) asks to add the player.
struct SCAddSomeOneWaitAgree : ServerMessage<SCAddSomeOneWaitAgree, 41, 1> {
  uint8_t answer = 1;
  int32_t self_id = 0;
  std::string self_name;
  int32_t power = 0;  // The combat power.
  uint8_t level = 0;
  uint8_t prof = 0;
  uint8_t sex = 0;
  std::string guild_name;

  template <class IO>
  void Fields(IO& io) {
    io(answer, self_id, self_name, power, level, prof, sex, guild_name);
  }
};

// Answers a role that asks to add the player.
struct CSIsAgreeAdd : ClientMessage<CSIsAgreeAdd, 41, 2> {
  SOCIETY_IS_AGREE_FRIEND answer_result = SOCIETY_IS_AGREE_FRIEND::NO;
  SOCIETY_RELATION_TYPE relate_column = SOCIETY_RELATION_TYPE::ENEMY;
  int32_t opposite_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(answer_result, relate_column, opposite_id);
  }
};

// A role was added to a list or removed from it.
struct SCAddOrDelNeedInfo : ServerMessage<SCAddOrDelNeedInfo, 41, 2> {
  SOCIETY_OPERATE_TYPE op_type = SOCIETY_OPERATE_TYPE::ADD;
  SOCIETY_RELATION_TYPE relate_column = SOCIETY_RELATION_TYPE::ENEMY;
  int32_t role_id = 0;
  uint8_t is_online = 0;
  RelationEntry opposite_info;  // Empty unless it was added.

  template <class IO>
  void Fields(IO& io) {
    io.Reset(opposite_info);
    io(op_type, relate_column, role_id, is_online);
    if (op_type != SOCIETY_OPERATE_TYPE::ADD) return;
    opposite_info.AddedFields(io);
    if (!io.IsReading()) return;
    opposite_info.role_id = role_id;
    opposite_info.type = relate_column;
    opposite_info.is_online = is_online;
  }
};

// Asks for all three lists.
struct CSGetRelationshipList : ClientMessage<CSGetRelationshipList, 41, 3> {};

// All three lists.
struct SCGetRelationshipList : ServerMessage<SCGetRelationshipList, 41, 3> {
  std::vector<RelationEntry> relation_info_list;

  template <class IO>
  void Fields(IO& io) {
    List<int32_t>(io, relation_info_list);
  }
};

// Asks for recommendations within level bounds.
struct CSGetFriendRecommend : ClientMessage<CSGetFriendRecommend, 41, 4> {
  int32_t nMaxCount = 0;
  int32_t nMinLv = 0;
  int32_t nMaxLv = 0;

  template <class IO>
  void Fields(IO& io) {
    io(nMaxCount, nMinLv, nMaxLv);
  }
};

// Roles recommended as friends.
struct SCIssueRecommendFriendList : ServerMessage<SCIssueRecommendFriendList, 41, 4> {
  std::vector<RecommendEntry> recommend_friends_info;

  template <class IO>
  void Fields(IO& io) {
    List<int32_t>(io, recommend_friends_info);
  }
};

// Starts tracing a player.
struct CSTracePlayer : ClientMessage<CSTracePlayer, 41, 5> {
  std::string beTraced_name;

  template <class IO>
  void Fields(IO& io) {
    io(beTraced_name);
  }
};

// Where the traced role stands.
struct SCGetTraceInfo : ServerMessage<SCGetTraceInfo, 41, 5> {
  int32_t role_id = 0;
  std::string name;
  int32_t scene_id = 0;
  std::string scene_name;
  int32_t pos_x = 0;
  int32_t pos_y = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, name, scene_id, scene_name, pos_x, pos_y);
  }
};

// Asks where the traced player is.
struct CSGetTraceInfo : ClientMessage<CSGetTraceInfo, 41, 6> {};

// A role is tracing the player, from this place.
struct SCSendAlertInfo : ServerMessage<SCSendAlertInfo, 41, 6> {
  std::string tracer_name;
  int32_t scene_id = 0;
  int32_t tracer_pos_x = 0;
  int32_t tracer_pos_y = 0;

  template <class IO>
  void Fields(IO& io) {
    io(tracer_name, scene_id, tracer_pos_x, tracer_pos_y);
  }
};

// Sets the player's mood text.
struct CSExpressMood : ClientMessage<CSExpressMood, 41, 7> {
  std::string mood_content;

  template <class IO>
  void Fields(IO& io) {
    io(mood_content);
  }
};

// The player's mood text.
struct SCCurrentMood : ServerMessage<SCCurrentMood, 41, 7> {
  std::string cur_mood;

  template <class IO>
  void Fields(IO& io) {
    io(cur_mood);
  }
};

// The entries that changed.
struct SCIssueUpdateRelationList : ServerMessage<SCIssueUpdateRelationList, 41, 8> {
  std::vector<RelationEntry> relation_info_list;

  template <class IO>
  void Fields(IO& io) {
    List<int32_t>(io, relation_info_list, [&](RelationEntry& entry) { entry.UpdateFields(io); });
  }
};

// Sends a line to a friend.
struct CSChatWithFriend : ClientMessage<CSChatWithFriend, 41, 9> {
  int32_t role_id = 0;
  std::string chat_content;
  std::string freind_name;
  uint8_t content_type = 0;
  uint32_t check_code = 1;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, chat_content, freind_name, content_type, check_code);
  }
};

// Lines of the chat between friends.
struct SCChatInfo : ServerMessage<SCChatInfo, 41, 9> {
  std::vector<FriendChatEntry> chat_record_list;

  template <class IO>
  void Fields(IO& io) {
    List<int32_t>(io, chat_record_list);
  }
};

// Pays for sending the player's position.
struct CSSendCoordAndDeductGold : ClientMessage<CSSendCoordAndDeductGold, 41, 10> {};

// Answers a proposal.
struct CSReplyMarry : ClientMessage<CSReplyMarry, 41, 12> {
  uint8_t reply_result = 0;  // 1 accepts, 0 refuses.
  int32_t role_id = 0;       // The proposer.

  template <class IO>
  void Fields(IO& io) {
    io(reply_result, role_id);
  }
};

// A role proposes to the player.
struct SCRequestMarry : ServerMessage<SCRequestMarry, 41, 12> {
  int32_t role_id = 0;
  std::string role_name;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, role_name);
  }
};

// Asks for the enemy list.
struct CSGetEnemyList : ClientMessage<CSGetEnemyList, 41, 16> {};

// The roles that killed the player.
struct SCSendEnemyList : ServerMessage<SCSendEnemyList, 41, 16> {
  std::vector<EnemyEntry> enemy_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, enemy_list);
  }
};

// Looks at or deletes the entry of a kill.
struct CSRequestHandleEnemy : ClientMessage<CSRequestHandleEnemy, 41, 17> {
  SOCIETY_ENEMY_DEAL_TYPE op_type = SOCIETY_ENEMY_DEAL_TYPE::CHECK;
  int32_t kill_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(op_type, kill_time);
  }
};

// The result of CSRequestHandleEnemy.
struct SCHandleEnemyResult : ServerMessage<SCHandleEnemyResult, 41, 17> {
  SOCIETY_ENEMY_DEAL_TYPE op_type = SOCIETY_ENEMY_DEAL_TYPE::CHECK;
  uint32_t kill_time = 0;  // Only after a deletion.

  template <class IO>
  void Fields(IO& io) {
    io(op_type);
    if (op_type == SOCIETY_ENEMY_DEAL_TYPE::DEL) io(kill_time);
  }
};

// Adds experience to a friend's treasure bowl.
struct CSAddExp2FriendTreasureBowl : ClientMessage<CSAddExp2FriendTreasureBowl, 41, 18> {
  uint32_t role_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id);
  }
};

// The roles that were found.
struct SCGetSearchResult : ServerMessage<SCGetSearchResult, 41, 18> {
  std::vector<RoleSearchEntry> search_result_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, search_result_list);
  }
};

// Searches roles by name.
struct CSSearchSomeOne : ClientMessage<CSSearchSomeOne, 41, 19> {
  std::string search_name;

  template <class IO>
  void Fields(IO& io) {
    io(search_name);
  }
};

// Asks for the death record.
struct CSGetDeadRecordList : ClientMessage<CSGetDeadRecordList, 41, 33> {};

// The player's deaths.
struct SCGetDeadRecordList : ServerMessage<SCGetDeadRecordList, 41, 33> {
  std::vector<DeadRecordEntry> record_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, record_list);
  }
};

using SocietyMessages =
    MessageList<CSAddOrDelSomeOne, SCAddSomeOneWaitAgree, CSIsAgreeAdd, SCAddOrDelNeedInfo,
                CSGetRelationshipList, SCGetRelationshipList, CSGetFriendRecommend,
                SCIssueRecommendFriendList, CSTracePlayer, SCGetTraceInfo, CSGetTraceInfo, SCSendAlertInfo,
                CSExpressMood, SCCurrentMood, SCIssueUpdateRelationList, CSChatWithFriend, SCChatInfo,
                CSSendCoordAndDeductGold, CSReplyMarry, SCRequestMarry, CSGetEnemyList, SCSendEnemyList,
                CSRequestHandleEnemy, SCHandleEnemyResult, CSAddExp2FriendTreasureBowl, SCGetSearchResult,
                CSSearchSomeOne, CSGetDeadRecordList, SCGetDeadRecordList>;

}  // namespace ostrel
