#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocolcommon/BaseProtocolStruct.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "protocolcommon/records/ItemRecord.h"

// System 10: the guild's notice, summons, wars and alliances, donations, depot, event log, red envelopes and
// boss teams. A mini time counts seconds from MINI_TIME_BASE.
namespace ostrel {

// What CSSetGuildRelationship asks for.
enum class GUILD_RELATIONSHIP_OPT : uint8_t { UNION = 1, CANCEL_UNION = 3 };

// The kinds of donation.
enum class GUILD_DONATE_OPT : uint8_t { GET_REWARD, BIND_COIN, GOLD };

// The operations on guild boss teams.
enum class GuildBossAskType : uint8_t { CreateTeamAsk = 1, FastMatchAsk, IntoTeamAsk, DataAsk, TimeCountAsk };

// Publishes the guild's notice.
struct CSSetGuildAffiche : ClientMessage<CSSetGuildAffiche, 10, 17> {
  uint8_t type = 1;
  std::string content;

  template <class IO>
  void Fields(IO& io) {
    io(type, content);
  }
};

// Sets the number of the guild's chat group.
struct CSSetGuildGroup : ClientMessage<CSSetGuildGroup, 10, 20> {
  std::string group_number;

  template <class IO>
  void Fields(IO& io) {
    io(group_number);
  }
};

// A member calls the player.
struct SCCallGuildMember : ServerMessage<SCCallGuildMember, 10, 21> {
  int64_t obj_id = 0;
  std::string role_name;

  template <class IO>
  void Fields(IO& io) {
    io(obj_id, role_name);
  }
};

// Accepts a summons, by going to the tile it named.
struct CSGuildCallAnswer : ClientMessage<CSGuildCallAnswer, 10, 22> {
  int32_t scene_id = 0;
  uint16_t x = 0;
  uint16_t y = 0;

  template <class IO>
  void Fields(IO& io) {
    io(scene_id, x, y);
  }
};

// Declares war on a guild.
struct CSGuildDeclarationWar : ClientMessage<CSGuildDeclarationWar, 10, 23> {
  int32_t guild_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(guild_id);
  }
};

// Asks for the guilds at war with the player's.
struct CSGuildWarInfo : ClientMessage<CSGuildWarInfo, 10, 24> {};

// A guild at war with the player's.
struct GuildAtWar {
  std::string guild_name;
  GUILD_RELATIONSHIP relationship{};
  uint32_t war_left_time = 0;  // Seconds.

  template <class IO>
  void Fields(IO& io) {
    io(guild_name, relationship, war_left_time);
  }
};

// The guilds at war with the player's.
struct SCOnWarGuildList : ServerMessage<SCOnWarGuildList, 10, 24> {
  std::vector<GuildAtWar> on_war_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint16_t>(io, on_war_list);
  }
};

// One past war.
struct GuildWarResult {
  std::string date;
  std::string guild_name;
  int32_t kill_enemy_num = 0;
  int32_t own_kill_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(date, guild_name, kill_enemy_num, own_kill_num);
  }
};

// The guild's past wars.
struct SCGuildWarRecord : ServerMessage<SCGuildWarRecord, 10, 25> {
  std::vector<GuildWarResult> record_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, record_list);
  }
};

// Proposes or ends an alliance.
struct CSSetGuildRelationship : ClientMessage<CSSetGuildRelationship, 10, 29> {
  GUILD_RELATIONSHIP_OPT relationship = GUILD_RELATIONSHIP_OPT::UNION;
  int32_t guild_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(relationship, guild_id);
  }
};

// Another guild proposes an alliance; the role is its leader.
struct SCGuildLeagueReq : ServerMessage<SCGuildLeagueReq, 10, 29> {
  int32_t guild_id = 0;
  int32_t role_id = 0;
  std::string guild_name;
  std::string role_name;
  int32_t cur_member_num = 0;
  int32_t max_member_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(guild_id, role_id, guild_name, role_name, cur_member_num, max_member_num);
  }
};

// Donates to the guild's funds.
struct CSDonateGuildBankroll : ClientMessage<CSDonateGuildBankroll, 10, 30> {
  GUILD_DONATE_OPT opt_type{};
  uint32_t donate_num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(opt_type);
    if (opt_type == GUILD_DONATE_OPT::BIND_COIN || opt_type == GUILD_DONATE_OPT::GOLD) io(donate_num);
  }
};

// The player's donation today.
struct SCTodayMyDonateCount : ServerMessage<SCTodayMyDonateCount, 10, 30> {
  int32_t today_donate_val = 0;

  template <class IO>
  void Fields(IO& io) {
    io(today_donate_val);
  }
};

// Answers SCGuildLeagueReq with the ids it carried.
struct CSGuildLeaguesAnswer : ClientMessage<CSGuildLeaguesAnswer, 10, 31> {
  uint8_t answer = 0;  // 1 accepts, 2 refuses.
  int32_t guild_id = 0;
  int32_t leader_role_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(answer, guild_id, leader_role_id);
  }
};

// The guild list changed and should be asked for again.
struct SCGuildListUpdate : ServerMessage<SCGuildListUpdate, 10, 31> {};

// Puts a bag item, named by its series, into the depot.
struct CSMoveToGuildStorageFromBag : ClientMessage<CSMoveToGuildStorageFromBag, 10, 32> {
  Identity item_guid;

  template <class IO>
  void Fields(IO& io) {
    io(item_guid);
  }
};

// An item went into the depot, which should be asked for again.
struct SCMoveToGuildStorageFromBag : ServerMessage<SCMoveToGuildStorageFromBag, 10, 32> {};

// Acts on a depot item, named by its series.
struct CSMoveToBagFromGuildStorage : ClientMessage<CSMoveToBagFromGuildStorage, 10, 33> {
  Identity item_guid;
  uint8_t operator_type = 0;  // 0 takes it into the bag, 2 destroys it.

  template <class IO>
  void Fields(IO& io) {
    io(item_guid, operator_type);
  }
};

// Asks for the depot's contents.
struct CSGetGuildStorageList : ClientMessage<CSGetGuildStorageList, 10, 34> {};

// The depot's contents.
struct SCGuildStorageItem : ServerMessage<SCGuildStorageItem, 10, 34> {
  std::vector<ItemRecord> item_list;

  template <class IO>
  void Fields(IO& io) {
    List<int32_t>(io, item_list);
  }
};

// Asks for the depot's log.
struct CSGetGuildStorageRecord : ClientMessage<CSGetGuildStorageRecord, 10, 35> {};

// One line of the depot's log.
struct GuildStorageLogEntry {
  int32_t time = 0;
  std::string opt;

  template <class IO>
  void Fields(IO& io) {
    io(time, opt);
  }
};

// The depot's log.
struct SCGuildStorageOptRecord : ServerMessage<SCGuildStorageOptRecord, 10, 35> {
  std::vector<GuildStorageLogEntry> record_list;

  template <class IO>
  void Fields(IO& io) {
    List<int32_t>(io, record_list);
  }
};

// Calls the guild for help.
struct CSSentHelpReq : ClientMessage<CSSentHelpReq, 10, 37> {};

// A member calls for help from a tile.
struct SCPlayerHelpReqInfo : ServerMessage<SCPlayerHelpReqInfo, 10, 37> {
  std::string player_role_name;
  int32_t scene_id = 0;
  uint16_t x = 0;
  uint16_t y = 0;

  template <class IO>
  void Fields(IO& io) {
    io(player_role_name, scene_id, x, y);
  }
};

// One line of the event log.
struct GuildEvent {
  int32_t time = 0;     // A mini time; the top bit is dropped on reading.
  std::string content;  // Rich-text markup.

  template <class IO>
  void Fields(IO& io) {
    io(time, content);
    if (io.IsReading()) time &= INT32_MAX;
  }
};

// One page of the event log.
struct SCGuildEventList : ServerMessage<SCGuildEventList, 10, 38> {
  int32_t page_index = 0;
  int32_t total_page_count = 0;
  std::vector<GuildEvent> record_list;

  template <class IO>
  void Fields(IO& io) {
    io(page_index, total_page_count);
    List<int32_t>(io, record_list);
  }
};

// Asks for one page of the event log.
struct CSGetGuildEvents : ClientMessage<CSGetGuildEvents, 10, 40> {
  int32_t page_index = 0;  // From 1.
  int32_t page_item_count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(page_index, page_item_count);
  }
};

// A summons to a tile; CSGuildCallAnswer accepts it.
struct SCOpenCallGuildMember : ServerMessage<SCOpenCallGuildMember, 10, 55> {
  uint8_t call_type = 0;  // Picks the wording.
  std::string role_name;
  int32_t scene_id = 0;
  std::string scene_name;
  uint16_t x = 0;
  uint16_t y = 0;

  template <class IO>
  void Fields(IO& io) {
    io(call_type, role_name, scene_id, scene_name, x, y);
  }
};

// Asks for the contribution ranking.
struct CSGuildContributionRank : ClientMessage<CSGuildContributionRank, 10, 60> {};

// One row of the donation ranking.
struct GuildDonor {
  int32_t role_id = 0;
  int32_t rank = 0;
  std::string name;
  uint8_t sex = 0;
  int32_t donate_val = 0;

  template <class IO>
  void Fields(IO& io) {
    io(role_id, rank, name, sex, donate_val);
  }
};

// The donation ranking.
struct SCGuildDonateList : ServerMessage<SCGuildDonateList, 10, 61> {
  std::vector<GuildDonor> list;

  template <class IO>
  void Fields(IO& io) {
    List<int32_t>(io, list);
  }
};

// A donation figure.
struct SCGuildDonateVal : ServerMessage<SCGuildDonateVal, 10, 73> {
  int32_t donate_val = 0;

  template <class IO>
  void Fields(IO& io) {
    io(donate_val);
  }
};

// Exchanges an item.
struct CSGuildExchangeItem : ClientMessage<CSGuildExchangeItem, 10, 77> {
  int32_t item_id = 0;
  int32_t num = 0;

  template <class IO>
  void Fields(IO& io) {
    io(item_id, num);
  }
};

// Unlocks a buff of the guild's level.
struct CSUnlockGuildLevelBuff : ClientMessage<CSUnlockGuildLevelBuff, 10, 78> {
  uint8_t buff_index = 1;

  template <class IO>
  void Fields(IO& io) {
    io(buff_index);
  }
};

// The result of handing out a red envelope.
struct SCSentRedEnvelopeResult : ServerMessage<SCSentRedEnvelopeResult, 10, 78> {
  uint16_t left_time = 0;

  template <class IO>
  void Fields(IO& io) {
    io(left_time);
  }
};

// The result of grabbing a share of the envelope.
struct SCRobGuildEnvelopeResult : ServerMessage<SCRobGuildEnvelopeResult, 10, 79> {
  uint8_t result = 0;  // 1 is success.

  template <class IO>
  void Fields(IO& io) {
    io(result);
  }
};

// Deletes a depot item.
struct CSDelGuildStorageItem : ClientMessage<CSDelGuildStorageItem, 10, 91> {
  Identity item_guid;

  template <class IO>
  void Fields(IO& io) {
    io(item_guid);
  }
};

// Summons members.
struct CSCallGuildMember : ClientMessage<CSCallGuildMember, 10, 96> {
  uint8_t call_type = 0;  // 1 summons the one member named below.
  int32_t obj_id = 0;     // The member's role id.
  std::string role_name;

  template <class IO>
  void Fields(IO& io) {
    io(call_type);
    if (call_type == 1) io(obj_id, role_name);
  }
};

// Hands out a red envelope.
struct CSSentRedEnvelope : ClientMessage<CSSentRedEnvelope, 10, 99> {
  uint16_t num = 0;       // Shares.
  uint32_t gold_num = 0;  // Ingots in all.

  template <class IO>
  void Fields(IO& io) {
    io(num, gold_num);
  }
};

// Grabs a share of the current envelope.
struct CSRobRedEnvelope : ClientMessage<CSRobRedEnvelope, 10, 100> {
  uint32_t red_id = 0;

  template <class IO>
  void Fields(IO& io) {
    io(red_id);
  }
};

// The guild's current red envelope.
struct SCGuildRedEnvelopeInfo : ServerMessage<SCGuildRedEnvelopeInfo, 10, 100> {
  int32_t index = 0;  // 0 or less: there is none, and the other fields are empty.
  uint32_t id = 0;
  uint16_t left_num = 0;   // Shares.
  uint32_t over_time = 0;  // When it expires, a mini time.
  std::string sender_name;

  template <class IO>
  void Fields(IO& io) {
    io.Reset(*this);
    io(index);
    if (index > 0) io(id, left_num, over_time, sender_name);
  }
};

// Asks for the current envelope.
struct CSGetGuildRedEnvelopeInfo : ClientMessage<CSGetGuildRedEnvelopeInfo, 10, 101> {};

// One line of the envelope log.
struct RedEnvelopeLogEntry {
  uint8_t log_type = 0;  // 0 picks one wording, anything else the other.
  uint32_t money = 0;
  uint32_t time = 0;
  std::string name;

  template <class IO>
  void Fields(IO& io) {
    io(log_type, money, time, name);
  }
};

// A new line of the envelope log.
struct SCSentRedSingleLog : ServerMessage<SCSentRedSingleLog, 10, 101>, RedEnvelopeLogEntry {
  using RedEnvelopeLogEntry::Fields;
};

// The whole envelope log.
struct SCSentRedAllLog : ServerMessage<SCSentRedAllLog, 10, 102> {
  std::vector<RedEnvelopeLogEntry> red_log_list;

  template <class IO>
  void Fields(IO& io) {
    List<uint8_t>(io, red_log_list);
  }
};

// An operation on the guild boss teams.
struct CSGuildBossOperate : ClientMessage<CSGuildBossOperate, 10, 103> {
  GuildBossAskType type{};
  std::string captain_name;  // The team to join, for IntoTeamAsk.

  template <class IO>
  void Fields(IO& io) {
    io(type, captain_name);
  }
};

// One team that waits for the guild boss.
struct GuildBossTeam {
  std::string captain_name;
  uint8_t team_role_count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(captain_name, team_role_count);
  }
};

// The guild boss teams.
struct SCGuildBossTeamInfo : ServerMessage<SCGuildBossTeamInfo, 10, 106> {
  int32_t boss_fuben_count = 0;
  int32_t is_succ = -1;  // 1: the operation succeeded; otherwise the teams are to be shown.
  std::vector<GuildBossTeam> team_info_list;

  template <class IO>
  void Fields(IO& io) {
    io(boss_fuben_count, is_succ);
    List<uint8_t>(io, team_info_list);
  }
};

// The boss_fuben_count of SCGuildBossTeamInfo alone.
struct SCGuildBossCount : ServerMessage<SCGuildBossCount, 10, 107> {
  uint8_t boss_count = 0;

  template <class IO>
  void Fields(IO& io) {
    io(boss_count);
  }
};

using GuildAffairsMessages = MessageList<
    CSSetGuildAffiche, CSSetGuildGroup, SCCallGuildMember, CSGuildCallAnswer, CSGuildDeclarationWar,
    CSGuildWarInfo, SCOnWarGuildList, SCGuildWarRecord, CSSetGuildRelationship, SCGuildLeagueReq,
    CSDonateGuildBankroll, SCTodayMyDonateCount, CSGuildLeaguesAnswer, SCGuildListUpdate,
    CSMoveToGuildStorageFromBag, SCMoveToGuildStorageFromBag, CSMoveToBagFromGuildStorage,
    CSGetGuildStorageList, SCGuildStorageItem, CSGetGuildStorageRecord, SCGuildStorageOptRecord,
    CSSentHelpReq, SCPlayerHelpReqInfo, SCGuildEventList, CSGetGuildEvents, SCOpenCallGuildMember,
    CSGuildContributionRank, SCGuildDonateList, SCGuildDonateVal, CSGuildExchangeItem, CSUnlockGuildLevelBuff,
    SCSentRedEnvelopeResult, SCRobGuildEnvelopeResult, CSDelGuildStorageItem, CSCallGuildMember,
    CSSentRedEnvelope, CSRobRedEnvelope, SCGuildRedEnvelopeInfo, CSGetGuildRedEnvelopeInfo,
    SCSentRedSingleLog, SCSentRedAllLog, CSGuildBossOperate, SCGuildBossTeamInfo, SCGuildBossCount>;

}  // namespace ostrel
