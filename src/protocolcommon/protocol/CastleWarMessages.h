#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/SocialMaskDef.h"

// System 10: the castle war. A position is a SOCIAL_MASK_DEF value; the castellan is the GUILD_LEADER.
namespace ostrel {

// Signs the player's guild up for the war.
struct CSApplyGongCheng : ClientMessage<CSApplyGongCheng, 10, 47> {};

// Asks for the guilds signed up for a day.
struct CSGetGongChengGuildList : ClientMessage<CSGetGongChengGuildList, 10, 48> {
  uint8_t day = 0;

  template <class IO>
  void Fields(IO& io) {
    io(day);
  }
};

// The guilds signed up for a day.
struct SCGongChengGuildList : ServerMessage<SCGongChengGuildList, 10, 48> {
  uint8_t is_sign_up = 1;
  uint8_t day = 1;
  std::string sign_up_guild_name;  // This and the list only when is_sign_up is 1.
  std::vector<std::string> sign_up_guild_list;

  template <class IO>
  void Fields(IO& io) {
    io.Reset(sign_up_guild_name, sign_up_guild_list);
    io(is_sign_up, day);
    if (is_sign_up != 1) return;
    io(sign_up_guild_name);
    List<int32_t>(io, sign_up_guild_list);
  }
};

// Asks for the castle's state.
struct CSGetSbkState : ClientMessage<CSGetSbkState, 10, 50> {};

// The castle's state.
struct SCSbkWarState : ServerMessage<SCSbkWarState, 10, 50> {
  uint8_t state = 0;

  template <class IO>
  void Fields(IO& io) {
    io(state);
  }
};

// One officer of the guild that holds the castle.
struct CastleOfficer {
  int32_t role_id = 0;
  std::string role_name;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, role_name);
  }
};

// The guild that holds the castle, and its six officers.
struct SCSbkBaseMsg : ServerMessage<SCSbkBaseMsg, 10, 51> {
  std::string guild_name;
  std::map<int, CastleOfficer> officers;  // By position.

  template <class IO>
  void Fields(IO& io) {
    using namespace SOCIAL_MASK_DEF;
    io(guild_name);
    for (const int position : {GUILD_LEADER, GUILD_ASSIST_LEADER, GUILD_TANGZHU_FIR, GUILD_TANGZHU_SRC,
                               GUILD_TANGZHU_THI, GUILD_TANGZHU_FOU}) {
      CastleOfficer officer = officers.contains(position) ? officers.at(position) : CastleOfficer{};
      io(officer);
      if (io.IsReading()) officers[position] = officer;
    }
  }
};

// Sets an officer of the castle.
struct CSSetSbkPosition : ClientMessage<CSSetSbkPosition, 10, 52> {
  uint8_t position = 0;
  std::string role_name;
  uint8_t opt_type = 1;

  template <class IO>
  void Fields(IO& io) {
    io(position, role_name, opt_type);
  }
};

// Claims the castle's welfare.
struct CSReceiveSbkWelfare : ClientMessage<CSReceiveSbkWelfare, 10, 53> {};

// Asks for the guild that holds the castle.
struct CSSbkGuildReq : ClientMessage<CSSbkGuildReq, 10, 58> {};

// What a watcher of the war is told.
struct SCSbkWatchInfo : ServerMessage<SCSbkWatchInfo, 10, 60> {
  uint8_t have_success_guild = 0;
  std::string guild_name;
  std::string leader_name;
  uint8_t watch_times = 0;

  template <class IO>
  void Fields(IO& io) {
    io(have_success_guild, guild_name, leader_name, watch_times);
  }
};

// One manager of the castle.
struct CastleManager {
  uint8_t pos = 0;
  std::string name;
  uint8_t sex = 0;

  template <class IO>
  void Fields(IO& io) {
    io(pos, name, sex);
  }
};

// The guild that holds the castle, and its managers.
struct SCSBKManagerName : ServerMessage<SCSBKManagerName, 10, 75> {
  uint8_t have_guild_occupy = 0;  // The other fields only when this is 1.
  std::string guild_name;
  std::vector<CastleManager> manager_list;

  template <class IO>
  void Fields(IO& io) {
    io.Reset(*this);
    io(have_guild_occupy);
    if (have_guild_occupy != 1) return;
    io(guild_name);
    List<uint8_t>(io, manager_list);
  }
};

// The guilds signed up for one day.
struct CastleSignUpDay {
  uint8_t day = 0;
  std::vector<std::string> guild_name_list;

  template <class IO>
  void Fields(IO& io) {
    io(day);
    List<uint16_t>(io, guild_name_list);
  }
};

// The sign-ups of every day.
struct SCSBKSignUpList : ServerMessage<SCSBKSignUpList, 10, 76> {
  std::vector<CastleSignUpDay> day_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, day_list);
  }
};

// Asks for the castle's managers.
struct CSSbkAdminName : ClientMessage<CSSbkAdminName, 10, 85> {};

// Claims a reward of the war.
struct CSGetGongChengGuildReward : ClientMessage<CSGetGongChengGuildReward, 10, 86> {
  uint8_t reward_index = 1;

  template <class IO>
  void Fields(IO& io) {
    io(reward_index);
  }
};

// Asks whether a reward can be claimed.
struct CSGetGongChengGuildRewardMsg : ClientMessage<CSGetGongChengGuildRewardMsg, 10, 87> {};

// Whether a reward can be claimed.
struct SCSBKRewardMsg : ServerMessage<SCSBKRewardMsg, 10, 91> {
  uint8_t can_get_mark = 0;

  template <class IO>
  void Fields(IO& io) {
    io(can_get_mark);
  }
};

// Asks for the last war's winners.
struct CSGetGcWinInfo : ClientMessage<CSGetGcWinInfo, 10, 102> {};

// During the war: who holds the castle now, and the guilds that take part.
struct SCGongChengWarInfo : ServerMessage<SCGongChengWarInfo, 10, 103> {
  std::string occupy_name;
  std::vector<std::string> guild_name_list;

  template <class IO>
  void Fields(IO& io) {
    io(occupy_name);
    List<int8_t>(io, guild_name_list);
  }
};

// One officer of the winning guild.
struct CastleWarWinner {
  uint32_t role_id = 0;
  std::string name;
  uint8_t pos = 0;
  uint8_t sex = 0;
  uint8_t job = 0;     // The profession.
  uint32_t model = 0;  // The body model; 0 for the profession's own.
  uint32_t wuqi = 0;   // The weapon model.

  template <class IO>
  void Fields(IO& io) {
    io(role_id, name, pos, sex, job, model, wuqi);
  }
};

// The winning guild and its officers.
struct SCGongChengWarWinInfo : ServerMessage<SCGongChengWarWinInfo, 10, 104> {
  std::string guild_name;
  std::vector<CastleWarWinner> win_guild_list;

  template <class IO>
  void Fields(IO& io) {
    io(guild_name);
    List<uint8_t>(io, win_guild_list);
  }
};

// Whether the war is on.
struct SCGongChengWarState : ServerMessage<SCGongChengWarState, 10, 105> {
  uint8_t state = 0;  // 1 while it runs.

  template <class IO>
  void Fields(IO& io) {
    io(state);
  }
};

using CastleWarMessages =
    MessageList<CSApplyGongCheng, CSGetGongChengGuildList, SCGongChengGuildList, CSGetSbkState, SCSbkWarState,
                SCSbkBaseMsg, CSSetSbkPosition, CSReceiveSbkWelfare, CSSbkGuildReq, SCSbkWatchInfo,
                SCSBKManagerName, SCSBKSignUpList, CSSbkAdminName, CSGetGongChengGuildReward,
                CSGetGongChengGuildRewardMsg, SCSBKRewardMsg, CSGetGcWinInfo, SCGongChengWarInfo,
                SCGongChengWarWinInfo, SCGongChengWarState>;

}  // namespace ostrel
