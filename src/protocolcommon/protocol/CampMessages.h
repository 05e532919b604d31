#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/CommonReader.h"

// System 32: a camp as a body: its notice, offices (`position`), alliances, buffs and score. No feature uses
// them.
namespace ostrel {

// One camp of the ranking.
struct CampRankEntry {
  int32_t camp_id = 0;
  int32_t camp_score = 0;

  template <class IO>
  void Fields(IO& io) {
    io(camp_id, camp_score);
  }
};

// A buff on the whole camp.
struct CampBuffEntry {
  uint8_t buff_type = 0;   // A GAME_ATTRIBUTE_TYPE.
  uint8_t buff_gound = 0;  // The buff's group.
  int64_t buff_time = 0;
  std::string buff_name;
  int32_t buff_attr = 0;
  int32_t buff_cycle_time = 0;
  int32_t buff_add_time = 0;

  double BuffValue() const { return CommonReader::ReadObjBuffAttr(buff_type, buff_attr); }

  template <class IO>
  void Fields(IO& io) {
    io(buff_type, buff_gound, buff_time, buff_name, buff_attr, buff_cycle_time, buff_add_time);
  }
};

// Asks for the camp's notice.
struct CSCampNoticeInfo : ClientMessage<CSCampNoticeInfo, 32, 1> {};

// The player's camp; whatever follows `buff_count` is not read.
struct SCInitCampInfo : ServerMessage<SCInitCampInfo, 32, 1> {
  int32_t camp_id = 0;
  int32_t camp_status = 0;
  int32_t camp_score = 0;
  int32_t alliance_camp_id = 0;
  uint32_t alliance_next_time = 0;
  std::string leader_name;
  std::string camp_notice;
  uint8_t buff_count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(camp_id, camp_status, camp_score, alliance_camp_id, alliance_next_time, leader_name, camp_notice,
       buff_count);
  }
};

// Asks for the camp's offices.
struct CSCampPositionInfo : ClientMessage<CSCampPositionInfo, 32, 2> {};

// The camp's new notice.
struct SCCampNoticeChange : ServerMessage<SCCampNoticeChange, 32, 2> {
  std::string content;

  template <class IO>
  void Fields(IO& io) {
    io(content);
  }
};

// Offers an office to a player.
struct CSCampPositionInvite : ClientMessage<CSCampPositionInvite, 32, 3> {
  int32_t position_id = 0;
  std::string player_name;

  template <class IO>
  void Fields(IO& io) {
    io(position_id, player_name);
  }
};

// Answers the offer of an office.
struct CSCampPositionInviteReply : ClientMessage<CSCampPositionInviteReply, 32, 4> {
  int64_t obj_id = 0;
  int32_t position_id = 0;
  int32_t result = 0;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, position_id, result);
  }
};

// A camp's status changed.
struct SCCampStatusChange : ServerMessage<SCCampStatusChange, 32, 4> {
  int32_t camp_id = 0;
  int32_t pass_status = 0;  // The former status.
  int32_t status_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(camp_id, pass_status, status_id);
  }
};

// Sets an office.
struct CSSetCampPosition : ClientMessage<CSSetCampPosition, 32, 5> {
  int32_t position_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(position_id);
  }
};

// Sets the camp's notice.
struct CSSetCampNotice : ClientMessage<CSSetCampNotice, 32, 6> {
  std::string content;

  template <class IO>
  void Fields(IO& io) {
    io(content);
  }
};

// The leader offers the player an office.
struct SCInviteCampPosition : ServerMessage<SCInviteCampPosition, 32, 6> {
  int64_t leader_id = 0;
  int32_t position_id = 0;
  std::string leader_name;

  template <class IO>
  void Fields(IO& io) {
    io(leader_id, position_id, leader_name);
  }
};

// Asks another camp for an alliance.
struct CSApplyAlliance : ClientMessage<CSApplyAlliance, 32, 7> {
  int32_t target_camp_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(target_camp_id);
  }
};

// A role's office changed.
struct SCCampPositionChange : ServerMessage<SCCampPositionChange, 32, 7> {
  int32_t pass_position = 0;  // The former office.
  int32_t cur_position = 0;
  std::string sponsor_name;  // Who made the change.
  std::string target_name;

  template <class IO>
  void Fields(IO& io) {
    io(pass_position, cur_position, sponsor_name, target_name);
  }
};

// Answers a request for an alliance.
struct CSApplyAllianceReply : ClientMessage<CSApplyAllianceReply, 32, 8> {
  uint8_t result = 0;
  std::string player_name;

  template <class IO>
  void Fields(IO& io) {
    io(result, player_name);
  }
};

// Asks for the camp's buffs.
struct CSCampBuffInfo : ClientMessage<CSCampBuffInfo, 32, 9> {};

// The leader has filled an office.
struct SCCampLeaderSettingSuc : ServerMessage<SCCampLeaderSettingSuc, 32, 9> {
  int32_t position_id = 0;
  std::string role_name;

  template <class IO>
  void Fields(IO& io) {
    io(position_id, role_name);
  }
};

// Asks for the camps' scores.
struct CSCampScoreInfo : ClientMessage<CSCampScoreInfo, 32, 10> {};

// Raises the camp's status.
struct CSUpCampStatus : ClientMessage<CSUpCampStatus, 32, 11> {};

// The camp gained a buff.
struct SCAddCampBuff : ServerMessage<SCAddCampBuff, 32, 11> {
  uint8_t buff_type = 0;
  uint8_t buff_gound = 0;  // The buff's group.

  template <class IO>
  void Fields(IO& io) {
    io(buff_type, buff_gound);
  }
};

// Leaves the camp.
struct CSRelieveCamp : ClientMessage<CSRelieveCamp, 32, 12> {};

// The camp lost its buffs of one type.
struct SCDelAllTypeCampBuff : ServerMessage<SCDelAllTypeCampBuff, 32, 12> {
  uint8_t buff_type = 0;

  template <class IO>
  void Fields(IO& io) {
    io(buff_type);
  }
};

// The camps by score.
struct SCCampRankInfo : ServerMessage<SCCampRankInfo, 32, 13> {
  std::vector<CampRankEntry> camp_rank;

  template <class IO>
  void Fields(IO& io) {
    List<int32_t>(io, camp_rank);
  }
};

// The allied camp changed.
struct SCCampMateChange : ServerMessage<SCCampMateChange, 32, 14> {
  int32_t old_camp_id = 0;
  int32_t new_camp_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(old_camp_id, new_camp_id);
  }
};

// A role of another camp asks for an alliance.
struct SCApplyCampAlliance : ServerMessage<SCApplyCampAlliance, 32, 15> {
  int32_t camp_id = 0;
  int64_t obj_id = 0;
  std::string obj_name;

  template <class IO>
  void Fields(IO& io) {
    io(camp_id, obj_id, obj_name);
  }
};

// The camp's buffs.
struct SCCampBuffInfo : ServerMessage<SCCampBuffInfo, 32, 16> {
  std::vector<CampBuffEntry> buff_t;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, buff_t);
  }
};

using CampMessages =
    MessageList<CSCampNoticeInfo, SCInitCampInfo, CSCampPositionInfo, SCCampNoticeChange,
                CSCampPositionInvite, CSCampPositionInviteReply, SCCampStatusChange, CSSetCampPosition,
                CSSetCampNotice, SCInviteCampPosition, CSApplyAlliance, SCCampPositionChange,
                CSApplyAllianceReply, CSCampBuffInfo, SCCampLeaderSettingSuc, CSCampScoreInfo, CSUpCampStatus,
                SCAddCampBuff, CSRelieveCamp, SCDelAllTypeCampBuff, SCCampRankInfo, SCCampMateChange,
                SCApplyCampAlliance, SCCampBuffInfo>;

}  // namespace ostrel
