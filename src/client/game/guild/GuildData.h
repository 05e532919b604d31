#pragma once

// The mirror of what the server reports about guilds for the player:
//
//   Record     the player's guild record (defaults while the player has no guild)
//   Members    the member list, sorted, and the same list without the main role
//   Guilds     the server's guild list, ranked on receipt, with alliances and wars
//   Pages      event pages 1 to 9, the red envelope and its log, join requests, recruiting, search results,
//              boss teams
//   Offers     the queued invitations, alliance requests and member calls, oldest first
//   Position   the player's position from the main role's social mask
//   Config     the GuildConfig lookups (levels, upgrade cost, leave cooldown, flag, depot exchange values)
//              and the guild bonfire questions of the scene's gather objects (GuildDataConfig.cpp)

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocolcommon/SocialMaskDef.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "engine/base/Json.h"
#include "engine/base/Singleton.h"

namespace ostrel {

struct ItemConfigRecord;

namespace GUILD_FLAG_CFG {
inline constexpr int INIT_LEVEL = 1;
inline constexpr int LEVEL_UP_STEP = 5;
}  // namespace GUILD_FLAG_CFG

// The player's guild record: what the detailed info carries, and the values no message brings yet.
struct GuildInfo : GuildDetails {
  uint8_t is_join_guild = 0;
  int guild_flag_exp = 0;
  int guild_flag_level = 0;
  int collect_times = 0;
  int exorcism_times = 0;
  int transportation_times = 0;
  int personal_guild_integral = 0;
  int personal_guild_integral_rank = 0;
};

struct GuildRedEnvelope {
  uint32_t id = 0;
  int left_num = 0;        // Shares left to grab.
  uint32_t over_time = 0;  // A mini time.
  std::string sender_name;
};

struct GuildRecruit {
  uint8_t result = 0;  // 1 lets applicants in without review.
  uint32_t need_power = 0;
};

struct GuildInviteOffer {
  int32_t guild_id = 0;
  int64_t obj_id = 0;
  std::string guild_name;
  std::string role_name;  // The inviter.
  int32_t cur_member_num = 0;
  int32_t guild_total_num = 0;
};

struct GuildLeagueOffer {
  int32_t guild_id = 0;
  int32_t role_id = 0;  // The requester.
  std::string guild_name;
  std::string role_name;
  int32_t cur_member_num = 0;
  int32_t max_member_num = 0;
};

struct GuildCallOffer {
  int call_type = 0;
  std::string role_name;
  int32_t scene_id = 0;
  std::string scene_name;
  uint16_t x = 0;
  uint16_t y = 0;
};

class GuildData : public Singleton<GuildData> {
 public:
  static constexpr int MIN_EVENT_PAGE = 1;
  static constexpr int MAX_EVENT_PAGE = 9;
  static constexpr int MAX_DEPOT_BAG_COUNT = 160;

  GuildData();

  // Every holding back to its default; fires GUILDMEMBER_CHANGE.
  void InitGuildData();
  static GuildInfo CreateGuildInfo();

  // Stores.
  void SetGuildInfo(const SCGuildDetailedInfo& message);
  void SetGuildMemberList(std::vector<GuildMember> list = {});
  void ChangeGuildMemberList(int opt_type, const GuildMember& data);
  void FlushGuildMemberInfo(const SCGuildMemberInfoChange& change);
  void FlushGuildMemberPosition(int32_t role_id, int position);
  // Answers whether a member with that id was there to remove.
  bool RemoveGuildMember(int32_t role_id);
  void SetGuildList(uint32_t apply_cd, std::vector<GuildListEntry> entries);
  // The last war entry of a guild's name wins.
  void UpdateGuildList(const std::vector<GuildAtWar>& wars);
  // Keeps pages MIN_EVENT_PAGE to MAX_EVENT_PAGE; another page number is logged and dropped.
  void SetEventsList(std::vector<GuildEvent> events, int page);
  void SetRedEnvelopeInfo(GuildRedEnvelope info) { red_envelope_info = std::move(info); }
  void SetEnvelopeRecordList(std::vector<RedEnvelopeLogEntry> list) { red_envelope_list_ = std::move(list); }
  void AddRedLog(RedEnvelopeLogEntry entry) { red_envelope_list_.push_back(std::move(entry)); }
  void SetJoinReqList(std::vector<GuildApplication> list) { join_req_list_ = std::move(list); }
  void SetRecruit(uint8_t result, uint32_t need_power) { recruit = {result, need_power}; }
  void SetSearchMemberList(std::vector<InvitablePlayer> list) { search_member_list_ = std::move(list); }
  void SetGuildBossTeamInfoList(std::vector<GuildBossTeam> list) { guild_boss_team_list_ = std::move(list); }
  void SetGuildBossFuBenCount(int count) { boss_fuben_count_ = count; }
  // By item id (higher first), then count (fewer first), then unbound first.
  void SetGuildStorageList(std::vector<ItemRecord> items);
  void SetTodayDonateVal(int32_t value) { guild_info_.today_donate_val = value; }
  void AddGuildInvite(GuildInviteOffer offer) { guild_invite_t_.push_back(std::move(offer)); }
  void AddGuildLeague(GuildLeagueOffer offer) { guild_league_req_t_.push_back(std::move(offer)); }
  void AddCallGuildMember(GuildCallOffer offer) { call_guild_member_t_.push_back(std::move(offer)); }
  // The oldest offer of a queue, taken off it; none when the queue is empty.
  std::optional<GuildInviteOffer> TakeGuildInvite();
  std::optional<GuildLeagueOffer> TakeGuildLeague();
  std::optional<GuildCallOffer> TakeCallGuildMember();

  // Reads.
  const GuildInfo& GetGuildInfo() const { return guild_info_; }
  int GetGuild() const { return guild_info_.cur_guild_level; }
  const std::string& GetGuildName() const { return guild_info_.guild_name; }
  int GetMyGuildPosNum() const { return guild_info_.self_position; }
  const std::vector<GuildMember>& GetGuildMemberList() const { return member_list_; }
  // Built on demand after each change of the member list, so a burst of member messages sorts only.
  const std::vector<GuildMember>& GetGuildMemberListWithoutMe() const;
  const std::vector<GuildListEntry>& GetGuildList() const { return guild_list_; }
  const std::vector<GuildEvent>* GetEventsList(int page) const;  // Null when that page never arrived.
  const GuildRedEnvelope& GetRedEnvelopeInfo() const { return red_envelope_info; }
  const std::vector<RedEnvelopeLogEntry>& GetEnvelopeRecordList() const { return red_envelope_list_; }
  const std::vector<GuildApplication>& GetJoinReqList() const { return join_req_list_; }
  const std::vector<InvitablePlayer>& GetSearchMemberList() const { return search_member_list_; }
  const std::vector<GuildBossTeam>& GetGuildBossTeamInfoList() const { return guild_boss_team_list_; }
  int GetGuildBossFuBenCount() const { return boss_fuben_count_; }
  const std::vector<ItemRecord>& GetStorageList() const { return storage_list_; }
  const std::vector<ItemRecord>& GetGuildBagList() const { return guild_bag_list_; }
  const std::vector<GuildInviteOffer>& GetGuildInviteList() const { return guild_invite_t_; }
  const std::vector<GuildLeagueOffer>& GetGuildLeagueList() const { return guild_league_req_t_; }
  const std::vector<GuildCallOffer>& GetCallGuildMemberList() const { return call_guild_member_t_; }

  // The display name of a position; "" for a number without a name.
  static std::string GetGuildPosition(int position);
  std::string GetMyGuildPos() const { return GetGuildPosition(guild_info_.self_position); }

  bool CanApplyGuild() const;  // On the server clock.
  bool FlushWarTime(int change);
  int GetGuildTodayWarCount() const;
  static bool IsCanEditAffiche();
  // The lowest position whose bit is set in the main role's social mask.
  static std::optional<int> GetSelfGuildPosition();
  static int GetGuildMaxDepotBagCount(int /*level*/) { return MAX_DEPOT_BAG_COUNT; }
  int GetGuildFlagLevel() const;
  // The row of GuildFlagBufs for a flag level held to 1 .. `row_count`; none without rows.
  static std::optional<int> GetGuildFlagRow(std::optional<int> level, int row_count);

  // GuildConfig. A missing table or row answers as said; a malformed row counts as missing.
  static Json GetGuildCfg();                                      // Null without the table.
  static std::optional<Json> GetGuildLevelCfgBylevel(int level);  // The guildLevel row.
  static int GetGuildUpgradeCoin(int level);                      // needGuildCoin, 0 without a row.
  static int GetGuildLeaveCD();                                   // leftTimeLimit of global, 0 without it.
  int GetGuildNextLevelNeedExp() const;                           // needExp of the current level, 0 without.
  // The GuildFlagBufs row of a flag level held to the table (no level counts as 1); null without rows.
  static Json GetGuildFlagCfg(std::optional<int> level = std::nullopt);
  // Contribution gained by putting the item into the depot, and needed to take it out; 0 without a
  // configuration or a matching row.
  static int GetDonateEquipValue(const ItemConfigRecord* config);
  static int GetDonateEquipCost(const ItemConfigRecord* config);
  // The unbound bag items worth contribution, in bag order, numbered from 0. It stops at the first item
  // whose configuration has not arrived: the arrival refreshes the depot page, which asks again.
  const std::vector<ItemRecord>& GetDonateEquipList();

  // The scene's gather objects ask these of the guild bonfire (the guildbonfire_auto table).
  static bool IsGatherBonfire(int gather_id);
  static Json GetBonfireOtherCfg();  // The first other_cfg row, with its timereward_range; null without.

  uint32_t apply_cd = 0;
  GuildRedEnvelope red_envelope_info;
  GuildRecruit recruit;

 private:
  void SortMembers();  // Sorts the whole list, then MembersChanged.
  // Moves one member to its place in a list that is sorted but for it: one change never needs a full sort,
  // unless a position change has left the list out of order.
  void PlaceMember(size_t index);
  void MembersChanged();  // Marks the list without the main role for rebuilding; fires GUILDMEMBER_CHANGE.
  GuildMember* FindMember(int32_t role_id);

  GuildInfo guild_info_;
  std::vector<GuildMember> member_list_;
  bool is_order_stale_ = false;  // A position change moved nobody; the next store sorts the whole list.
  mutable std::vector<GuildMember> member_list_without_me_;
  mutable bool is_without_me_stale_ = true;
  std::vector<GuildListEntry> guild_list_;
  std::map<int, std::vector<GuildEvent>> events_list_;
  std::vector<RedEnvelopeLogEntry> red_envelope_list_;
  std::vector<GuildApplication> join_req_list_;
  std::vector<InvitablePlayer> search_member_list_;
  std::vector<GuildBossTeam> guild_boss_team_list_;
  int boss_fuben_count_ = 0;
  std::vector<ItemRecord> storage_list_;
  std::vector<ItemRecord> guild_bag_list_;
  std::vector<GuildInviteOffer> guild_invite_t_;
  std::vector<GuildLeagueOffer> guild_league_req_t_;
  std::vector<GuildCallOffer> call_guild_member_t_;
};

}  // namespace ostrel
