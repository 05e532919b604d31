#pragma once

// The guilds of the test server's world, shared by the guild handlers (membership) and the guild affairs
// handlers (funds, notice, relations, calls, red envelopes, events).

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MarkupEscape.h"
#include "protocolcommon/CommonReader.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/SocialMaskDef.h"
#include "protocolcommon/protocol/GuildAffairsMessages.h"
#include "protocolcommon/protocol/GuildMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/Game.h"
#include "testserver/game/Guild.h"
#include "testserver/game/GuildCheck.h"
#include "testserver/game/GuildStore.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/Price.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"

namespace ostrel::testserver {

// The guilds of the world, each role in one at most. The main role's ACTOR_GUILD_ID, ACTOR_SOCIAL_MASK and
// ACTOR_GUILD_CON follow its membership; a client learns of changes through its attributes and the member
// edits of its guild.
class GuildRules {
 public:
  GuildRules(Game& game, std::shared_ptr<Bots> bots)
      : game_(game),
        bots_(std::move(bots)),
        apply_cd_(game.world, "role_guild_apply_cooldowns", 0),
        donated_(game.world, "role_guild_donations", 0),
        wars_declared_(game.world, "guild_wars_declared", 0, "guild_id"),
        request_times_(game.world, "role_guild_requests") {
    compared_ = game.world.CompareHeld([this](World& kept) -> std::optional<std::string> {
      if (!is_loaded_) return std::nullopt;
      return GuildsDifference(guilds_, GuildStore(kept).Load().value_or(std::map<int32_t, Guild>{}));
    });
  }

  // Every guild, read from the store when first asked for: the world's store opens after the rules are made.
  std::map<int32_t, Guild>& Guilds() {
    if (!is_loaded_) {
      is_loaded_ = true;
      guilds_ = store_.Load().value_or(std::map<int32_t, Guild>{});
      for (auto& [id, guild] : guilds_) {
        next_id_ = std::max(next_id_, id + 1);
        KeepShownEvents(guild);  // A store written before the bound may hold more.
        for (const GuildMemberState& member : guild.members)
          if (const Role* role = game_.world.FindRole(member.role_id))
            game_.guild_names[role->name] = guild.name;
      }
    }
    return guilds_;
  }

  // A request or command that may change the guilds begins and ends: what it changed is written to the
  // store before anything is told and once it is done. Should the store undo the request, the guilds go back
  // to what they were at its beginning, with the names they give their members.
  void Begin() {
    if (is_changing_) return;
    is_changing_ = true;
    if (!game_.world.HasStore()) return;
    game_.world.Store().OnUndo(
        [this, guilds = Guilds(), next_id = next_id_, names = game_.guild_names]() mutable {
          guilds_ = std::move(guilds);
          next_id_ = next_id;
          game_.guild_names = std::move(names);
        });
  }
  void End() {
    Save();
    is_changing_ = false;
  }

  // Requests.

  void Create(uint32_t role_id, const std::string& name) {
    if (!MayFound(role_id, name)) return;
    Role* role = game_.world.FindRole(role_id);
    Guild& guild = Guilds()[next_id_];
    guild.id = next_id_++;
    guild.name = name;
    guild.founder_name = role->name;
    Tell(role_id, SCCreateGuildResult{.error = 0, .guild_id = guild.id});
    AddMember(guild, *role, SOCIAL_MASK_DEF::GUILD_LEADER);
    Log(fmt::format("role {} founded guild {} ({})", role_id, guild.id, name));
  }

  // A player's founding: the guild table's ingot cost and lowest VIP level hold, and the ingots are paid
  // by the price rule before the guild stands, so that a payment the store does not take founds none.
  void CreatePaid(uint32_t role_id, const std::string& name) {
    Role* role = game_.world.FindRole(role_id);
    if (role == nullptr) return;
    const Json& global = game_.world.Table(std::string(GUILD_TABLE))["global"];
    if (role->attr.Get(OBJ_ATTR::ACTOR_VIP_GRADE) < global["createMinVipLevel"].AsDouble())
      return Refuse(role_id, "create a guild: VIP level too low", GUILD_CREATE_ERROR::VIP_TOO_LOW);
    if (!MayFound(role_id, name)) return;
    const Price price{.money = INGOTS, .amount = std::max<int64_t>(0, global["createYBExchange"].AsInt64())};
    const std::optional<std::vector<AttrChange>> paid = Payment(*role, price);
    if (!paid) {
      if (Session* session = SessionOf(game_, role_id))
        TellTooFewIngots(*session, "a guild's founding", static_cast<double>(Shortfall(*role, price)));
      return Refuse(role_id, "create a guild: too few ingots", GUILD_CREATE_ERROR::TOO_FEW_INGOTS);
    }
    if (price.amount > 0 && !game_.SetAttrs(*role, *paid))
      return Refuse(role_id, "a guild's founding", "the payment is not kept", TIP_TRY_AGAIN);
    Create(role_id, name);
  }

  // A member who leaves of its own will may not apply anywhere for the table's leftTimeLimit hours.
  void LeaveByChoice(uint32_t role_id) {
    if (GuildOf(role_id) == nullptr) return Leave(role_id);
    const double hours = game_.world.Table(std::string(GUILD_TABLE))["global"]["leftTimeLimit"].AsDouble();
    if (!apply_cd_.Keep(role_id, game_.world.Now() + static_cast<int64_t>(hours * 3600)))
      return ErrorLog("guilds: the store did not take the apply cooldown of role", role_id);
    Leave(role_id);
  }
  uint32_t ApplyCooldown(uint32_t role_id) { return static_cast<uint32_t>(apply_cd_.Of(role_id)); }

  void SendList(uint32_t role_id) {
    SCCurServerGuildList list{.apply_cd = ApplyCooldown(role_id)};
    const Guild* own = GuildOf(role_id);
    const int64_t now = game_.world.Now();
    for (const auto& [id, guild] : Guilds()) {
      const Role* leader = game_.world.FindRole(LeaderOf(guild));
      GUILD_RELATIONSHIP relation = GUILD_RELATIONSHIP::NONE;
      int32_t war_left = 0;
      if (own != nullptr && own->relations.contains(id)) {
        relation = own->relations.at(id);
        if (own->war_ends.contains(id))
          war_left = static_cast<int32_t>(std::max<int64_t>(0, own->war_ends.at(id) - now));
      }
      list.list.push_back({.guild_id = static_cast<uint32_t>(id),
                           .guild_member_num = static_cast<int32_t>(guild.members.size()),
                           .guild_total_num = MAX_MEMBERS,
                           .relationship = relation,
                           .war_state = static_cast<uint8_t>(relation == GUILD_RELATIONSHIP::ENEMY ? 1 : 0),
                           .war_left_time = war_left,
                           .guild_name = guild.name,
                           .leader_name = leader != nullptr ? leader->name : std::string(),
                           .guild_level = static_cast<uint16_t>(guild.level),
                           .today_war_count = WarsDeclaredToday(id)});
    }
    Tell(role_id, list);
  }

  void SendInfo(uint32_t role_id) {
    Guild* guild = GuildOf(role_id);
    if (guild == nullptr) return void(Tell(role_id, SCGuildDetailedInfo{.is_join_guild = 0}));
    const Role* leader = game_.world.FindRole(LeaderOf(*guild));
    const GuildMemberState& self = *MemberOf(*guild, role_id);
    GuildDetails details{.self_position = static_cast<uint8_t>(self.position),
                         .leader_role_id = static_cast<int32_t>(LeaderOf(*guild)),
                         .guild_name = guild->name,
                         .leader_name = leader != nullptr ? leader->name : std::string(),
                         .founder_name = guild->founder_name,
                         .private_affiche = guild->notice,
                         .max_member_num = MAX_MEMBERS,
                         .cur_member_num = static_cast<int32_t>(guild->members.size()),
                         .today_donate_val = DonatedToday(role_id),
                         .guild_bankroll = guild->funds,
                         .guild_join_handle = guild->recruit_result,
                         .contribution = self.contribution,
                         .guild_exp = static_cast<uint32_t>(std::max(0, guild->exp)),
                         .cur_guild_level = static_cast<uint16_t>(guild->level)};
    Tell(role_id, SCGuildDetailedInfo{.is_join_guild = 1, .info = details});
  }

  void SendMembers(uint32_t role_id) {
    Guild* guild = GuildOf(role_id);
    SCGuildMemberList list;
    if (guild != nullptr) {
      for (const GuildMemberState& member : guild->members) {
        const Role* role = game_.world.FindRole(member.role_id);
        if (role == nullptr) continue;
        GuildMember record = MemberRecord(*role);
        record.position = static_cast<uint8_t>(member.position);
        record.donate_degree = member.contribution;
        list.list.push_back(record);
      }
    }
    Tell(role_id, list);
  }

  void Apply(uint32_t role_id, int32_t guild_id) {
    const auto found = Guilds().find(guild_id);
    if (GuildOf(role_id) != nullptr) return Refuse(role_id, "guild application", "has a guild", HAS_GUILD);
    if (found == Guilds().end())
      return Refuse(role_id, "guild application", fmt::format("no guild {}", guild_id), NO_SUCH_GUILD);
    if (game_.world.Now() <= static_cast<int64_t>(ApplyCooldown(role_id))) {
      return Refuse(role_id, "guild application", fmt::format("not before {}", ApplyCooldown(role_id)),
                    "离开行会不久，暂时不能申请加入行会");
    }
    Guild& guild = found->second;
    Role* role = game_.world.FindRole(role_id);
    if (role == nullptr) return;
    if (guild.recruit_result == 1 && role->attr.Get(OBJ_ATTR::ACTOR_BATTLE_POWER) >= guild.recruit_power) {
      return void(AddMember(guild, *role, SOCIAL_MASK_DEF::GUILD_COMMON));
    }
    if (std::ranges::find(guild.join_requests, role_id) == guild.join_requests.end()) {
      guild.join_requests.push_back(role_id);
      NoteRequestTime(role_id, guild.id);
    }
    for (const GuildMemberState& member : guild.members) {
      if (member.position >= SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER)
        Tell(member.role_id, SCFeedbackSomebodyReqJoinGuild{});
    }
  }

  void SendRequests(uint32_t role_id) {
    Guild* guild = GuildOf(role_id);
    SCJoinGuildReqList list;
    if (guild != nullptr) {
      for (const uint32_t applicant : guild->join_requests) {
        const Role* role = game_.world.FindRole(applicant);
        if (role == nullptr) continue;
        list.join_req_list.push_back(
            {.role_id = static_cast<int32_t>(role->id),
             .obj_id = role->ObjId(),
             .sex = static_cast<uint8_t>(role->attr.Get(OBJ_ATTR::ACTOR_SEX)),
             .level = static_cast<int32_t>(role->attr.Get(OBJ_ATTR::CREATURE_LEVEL)),
             .prof = static_cast<uint8_t>(role->attr.Get(OBJ_ATTR::ACTOR_PROF)),
             .power = static_cast<uint32_t>(std::max(0.0, role->attr.Get(OBJ_ATTR::ACTOR_BATTLE_POWER))),
             .time = RequestTime(applicant, guild->id),
             .role_name = role->name});
      }
    }
    Tell(role_id, list);
  }

  void Audit(uint32_t role_id, int32_t applicant, uint8_t result) {
    Guild* guild = GuildOf(role_id);
    if (guild == nullptr || MemberOf(*guild, role_id)->position < SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER)
      return Refuse(role_id, "an application's decision", "not an officer", OFFICERS_ONLY);
    const auto id = static_cast<uint32_t>(applicant);
    if (std::erase(guild->join_requests, id) == 0) {
      return Refuse(role_id, "an application's decision", fmt::format("role {} did not apply", applicant),
                    "该申请已失效");
    }
    ForgetRequestTime(id, guild->id);
    Role* role = game_.world.FindRole(id);
    if (result != 1) return;
    if (role == nullptr || GuildOf(id) != nullptr)
      return Refuse(role_id, "an application's decision", "the applicant has a guild", "对方已加入其他行会");
    if (!AddMember(*guild, *role, SOCIAL_MASK_DEF::GUILD_COMMON))
      Refuse(role_id, "an application's decision", "the guild is full", GUILD_FULL);
  }

  void Invite(uint32_t role_id, const std::string& target_name) {
    Guild* guild = GuildOf(role_id);
    const Role* inviter = game_.world.FindRole(role_id);
    const Role* target = game_.world.FindRole(target_name);
    if (guild == nullptr || inviter == nullptr)
      return Refuse(role_id, "an invitation", "has no guild", NO_GUILD);
    if (target == nullptr) {
      return Refuse(role_id, "an invitation", fmt::format("no role {}", target_name), "该玩家不存在");
    }
    if (GuildOf(target->id) != nullptr) {
      return Refuse(role_id, "an invitation", fmt::format("{} has a guild", target_name),
                    "对方已加入其他行会");
    }
    invited_[target->id] = guild->id;
    if (!Tell(target->id, SCJoinGuildInvite{.guild_id = guild->id,
                                            .obj_id = inviter->ObjId(),
                                            .guild_name = guild->name,
                                            .role_name = inviter->name,
                                            .cur_member_num = static_cast<int32_t>(guild->members.size()),
                                            .guild_total_num = MAX_MEMBERS}) &&
        !bots_->IsBot(target->id)) {
      Refuse(role_id, "an invitation", fmt::format("role {} is not online", target->id), "对方不在线");
    }
  }

  void Answer(uint32_t role_id, uint8_t answer, int32_t guild_id) {
    const auto invited = invited_.find(role_id);
    if (invited == invited_.end() || invited->second != guild_id) {
      return Refuse(role_id, "an invitation's answer", fmt::format("not invited to guild {}", guild_id),
                    "邀请已失效");
    }
    invited_.erase(invited);
    const auto found = Guilds().find(guild_id);
    Role* role = game_.world.FindRole(role_id);
    if (answer != 1 || role == nullptr) return;
    if (GuildOf(role_id) != nullptr)
      return Refuse(role_id, "an invitation's answer", "has a guild", HAS_GUILD);
    if (found == Guilds().end())
      return Refuse(role_id, "an invitation's answer", "the guild is gone", NO_SUCH_GUILD);
    AddMember(found->second, *role, SOCIAL_MASK_DEF::GUILD_COMMON);
  }

  void Leave(uint32_t role_id) {
    Guild* guild = GuildOf(role_id);
    if (guild == nullptr) return Refuse(role_id, "leaving a guild", "has no guild", NO_GUILD);
    RemoveMember(*guild, role_id);
  }

  void Expel(uint32_t role_id, int32_t target) {
    Guild* guild = GuildOf(role_id);
    const auto id = static_cast<uint32_t>(target);
    if (guild == nullptr || id == role_id || MemberOf(*guild, id) == nullptr ||
        MemberOf(*guild, role_id)->position <= MemberOf(*guild, id)->position) {
      return Refuse(role_id, fmt::format("expelling {}", target), "no right", "你没有权限逐出该成员");
    }
    for (const GuildMemberState& member : guild->members)
      Tell(member.role_id, SCFireSomeMemberResult{.role_id = target});
    RemoveMember(*guild, id);
  }

  // Below the leader, a member may be given any position under the appointer's own.
  void ChangePosition(uint32_t role_id, int32_t target, int position) {
    Guild* guild = GuildOf(role_id);
    const auto id = static_cast<uint32_t>(target);
    if (guild == nullptr || id == role_id || MemberOf(*guild, id) == nullptr ||
        position < SOCIAL_MASK_DEF::GUILD_COMMON || position >= SOCIAL_MASK_DEF::GUILD_LEADER ||
        MemberOf(*guild, role_id)->position <= std::max(position, MemberOf(*guild, id)->position)) {
      return Refuse(role_id, fmt::format("making {} position {}", target, position), "no right",
                    "你没有权限任命该职位");
    }
    Appoint(*guild, id, position);
  }

  void HandOver(uint32_t role_id, int32_t target) {
    Guild* guild = GuildOf(role_id);
    const auto id = static_cast<uint32_t>(target);
    if (guild == nullptr || id == role_id || MemberOf(*guild, id) == nullptr ||
        MemberOf(*guild, role_id)->position != SOCIAL_MASK_DEF::GUILD_LEADER) {
      return Refuse(role_id, fmt::format("handing the guild to {}", target), "not possible",
                    "只有会长才能将会长转让给本会成员");
    }
    Appoint(*guild, role_id, SOCIAL_MASK_DEF::GUILD_COMMON);
    Appoint(*guild, id, SOCIAL_MASK_DEF::GUILD_LEADER);
  }

  void SetRecruit(uint32_t role_id, uint8_t result, uint32_t need_power) {
    Guild* guild = GuildOf(role_id);
    if (guild == nullptr || MemberOf(*guild, role_id)->position < SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER)
      return Refuse(role_id, "the recruiting", "not an officer", OFFICERS_ONLY);
    guild->recruit_result = result;
    guild->recruit_power = need_power;
    Tell(role_id, SCJoinHandleResult{.result = result, .need_power = need_power});
  }

  void Enter(uint32_t role_id) {
    Role* role = game_.world.FindRole(role_id);
    if (role == nullptr) return;
    Guild* guild = GuildOf(role_id);
    if (guild == nullptr && role->attr.Get(OBJ_ATTR::ACTOR_GUILD_ID) != 0) SetGuildAttrs(*role, 0, 0, 0);
  }

  // A member's online state, level, contribution or position has changed: every member in the world is told
  // its row's new values, so that their member pages show it. A role outside the guilds tells nobody.
  void TellMemberChange(uint32_t role_id, std::optional<bool> online = std::nullopt) {
    Guild* guild = GuildOf(role_id);
    const Role* role = game_.world.FindRole(role_id);
    if (guild == nullptr || role == nullptr) return;
    const GuildMemberState& member = *MemberOf(*guild, role_id);
    const SCGuildMemberInfoChange change{
        .is_online = static_cast<uint8_t>(online.value_or(MemberRecord(*role).is_online == 1) ? 1 : 0),
        .role_id = static_cast<int32_t>(role_id),
        .level = static_cast<uint16_t>(
            std::clamp<int64_t>(role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL), 0, UINT16_MAX)),
        .contribution = static_cast<uint32_t>(std::max(0, member.contribution)),
        .position = static_cast<uint8_t>(member.position)};
    for (const GuildMemberState& other : guild->members) {
      if (online == false && other.role_id == role_id) continue;  // The one leaving hears nothing.
      Tell(other.role_id, change);
    }
  }

  Guild* Find(std::string_view name) {
    for (auto& [id, guild] : Guilds()) {
      if (guild.name == name) return &guild;
    }
    return nullptr;
  }

  Guild* GuildOf(uint32_t role_id) {
    for (auto& [id, guild] : Guilds()) {
      if (MemberOf(guild, role_id) != nullptr) return &guild;
    }
    return nullptr;
  }

 public:
  static GuildMemberState* MemberOf(Guild& guild, uint32_t role_id) {
    const auto found = std::ranges::find(guild.members, role_id, &GuildMemberState::role_id);
    return found != guild.members.end() ? &*found : nullptr;
  }

  static uint32_t LeaderOf(const Guild& guild) {
    const auto found =
        std::ranges::find(guild.members, SOCIAL_MASK_DEF::GUILD_LEADER, &GuildMemberState::position);
    return found != guild.members.end() ? found->role_id : 0;
  }

  GuildMember MemberRecord(const Role& role) {
    const bool online =
        bots_->IsBot(role.id) ? bots_->IsOnline(role.id) : SessionOf(game_, role.id) != nullptr;
    return {.is_online = static_cast<uint8_t>(online ? 1 : 0),
            .role_id = role.id,
            .obj_id = role.ObjId(),
            .sex = static_cast<uint8_t>(role.attr.Get(OBJ_ATTR::ACTOR_SEX)),
            .level = static_cast<int32_t>(role.attr.Get(OBJ_ATTR::CREATURE_LEVEL)),
            .prof = static_cast<uint16_t>(role.attr.Get(OBJ_ATTR::ACTOR_PROF)),
            .login_time = MiniTime(game_.world.LastSeen(role.id)),
            .name = role.name,
            .capacity = static_cast<int32_t>(role.attr.Get(OBJ_ATTR::ACTOR_BATTLE_POWER))};
  }

  // The bind coins the role has given today (gold counted in bind coins), renewed at the server's midnight.
  int32_t DonatedToday(uint32_t role_id) { return static_cast<int32_t>(donated_.Of(role_id)); }
  bool KeepDonatedToday(uint32_t role_id, int64_t value) { return donated_.Keep(role_id, value); }

  // The wars the guild has declared today, renewed at the server's midnight.
  int32_t WarsDeclaredToday(int32_t guild_id) { return static_cast<int32_t>(wars_declared_.Of(guild_id)); }
  bool KeepWarsDeclaredToday(int32_t guild_id, int64_t count) { return wars_declared_.Keep(guild_id, count); }
  // Whether the two roles' guilds are at war now.
  bool AtWar(uint32_t role_id, uint32_t other_id) {
    const Guild* own = GuildOf(role_id);
    const Guild* other = GuildOf(other_id);
    if (own == nullptr || other == nullptr || own == other) return false;
    const auto relation = own->relations.find(other->id);
    const auto ends = own->war_ends.find(other->id);
    return relation != own->relations.end() && relation->second == GUILD_RELATIONSHIP::ENEMY &&
           ends != own->war_ends.end() && ends->second > game_.world.Now();
  }
  // After a war between two guilds begins.
  std::function<void(const Guild&, const Guild&)> war_begun;

 private:
  // False, and the role told, when the guild is full.
  bool AddMember(Guild& guild, Role& role, int position) {
    if (static_cast<int32_t>(guild.members.size()) >= MAX_MEMBERS) {
      Refuse(role.id, fmt::format("joining guild {}", guild.id), "it is full", GUILD_FULL);
      return false;
    }
    SCEditGuildMemberInfo added{.opt_type = 1, .data = MemberRecord(role)};
    for (const GuildMemberState& member : guild.members) Tell(member.role_id, added);
    guild.members.push_back({.role_id = role.id, .position = position});
    AddEvent(guild, EscapeMarkup(role.name) + " 加入了行会");
    if (std::erase(guild.join_requests, role.id) > 0) ForgetRequestTime(role.id, guild.id);
    game_.guild_names[role.name] = guild.name;
    SetGuildAttrs(role, guild.id, position, 0);
    return true;
  }

  void RemoveMember(Guild& guild, uint32_t role_id) {
    std::erase_if(guild.members, [&](const GuildMemberState& member) { return member.role_id == role_id; });
    Role* role = game_.world.FindRole(role_id);
    if (role != nullptr) {
      game_.guild_names.erase(role->name);
      AddEvent(guild, EscapeMarkup(role->name) + " 离开了行会");
      SetGuildAttrs(*role, 0, 0, 0);
      SCEditGuildMemberInfo removed{.opt_type = 2, .data = MemberRecord(*role)};
      for (const GuildMemberState& member : guild.members) Tell(member.role_id, removed);
    }
    if (guild.members.empty()) {
      Guilds().erase(guild.id);
      return;
    }
    if (LeaderOf(guild) == 0) Appoint(guild, guild.members.front().role_id, SOCIAL_MASK_DEF::GUILD_LEADER);
  }

  void Appoint(Guild& guild, uint32_t role_id, int position) {
    GuildMemberState* member = MemberOf(guild, role_id);
    Role* role = game_.world.FindRole(role_id);
    if (member == nullptr || role == nullptr) return;
    member->position = position;
    SetGuildAttrs(*role, guild.id, position, member->contribution);
    const SCGuildPositionChange change{.role_id = static_cast<int32_t>(role_id),
                                       .position = static_cast<uint8_t>(position)};
    for (const GuildMemberState& other : guild.members) Tell(other.role_id, change);
  }

 public:
  void SetGuildAttrs(Role& role, int32_t guild_id, int position, int contribution) {
    Save();
    const double mask = position > 0 ? static_cast<double>(1ULL << position) : 0;
    game_.SetAttrs(role, {{.index = OBJ_ATTR::ACTOR_GUILD_ID, .value = static_cast<double>(guild_id)},
                          {.index = OBJ_ATTR::ACTOR_SOCIAL_MASK, .value = mask},
                          {.index = OBJ_ATTR::ACTOR_GUILD_CON, .value = static_cast<double>(contribution)}});
  }

 private:
  // False, and the role told why, when the role may not found a guild of the name.
  bool MayFound(uint32_t role_id, const std::string& name) {
    if (game_.world.FindRole(role_id) == nullptr || GuildOf(role_id) != nullptr)
      return Refuse(role_id, "create a guild: has one", GUILD_CREATE_ERROR::HAS_GUILD), false;
    if (name.empty() || name.size() > MAX_NAME_BYTES || name.find('\\') != std::string::npos)
      return Refuse(role_id, "create a guild: bad name", GUILD_CREATE_ERROR::BAD_NAME), false;
    if (std::ranges::any_of(Guilds(), [&](const auto& entry) { return entry.second.name == name; }))
      return Refuse(role_id, "create a guild: name taken", GUILD_CREATE_ERROR::NAME_TAKEN), false;
    return true;
  }

  void Refuse(uint32_t role_id, std::string_view why, uint8_t error) {
    Log(fmt::format("role {} may not {}", role_id, why));
    Tell(role_id, SCCreateGuildResult{.error = error});
  }

 public:
  // Why guild requests are refused, as the players are told.
  static constexpr const char* NO_GUILD = "你还没有加入行会";
  static constexpr const char* HAS_GUILD = "你已在行会中";
  static constexpr const char* NO_SUCH_GUILD = "该行会不存在";
  static constexpr const char* GUILD_FULL = "该行会成员已满";
  static constexpr const char* OFFICERS_ONLY = "只有会长和副会长才能这样做";

  // Logs a refusal of `what` for `why` and tells the role's player `tip`, when it is in the world.
  void Refuse(uint32_t role_id, std::string_view what, std::string_view why, std::string tip) {
    RefuseWithTip(SessionOf(game_, role_id), role_id, what, why, std::move(tip));
  }

 public:
  Game& GetGame() { return game_; }

  // The most events a guild keeps, the newest: the client's event page shows nine pages of twelve, so an
  // older one could never be seen, and every change of the guilds writes them all again.
  static constexpr size_t MAX_EVENTS = 108;

  // Events carry markup: a name enters them escaped, and any brace left is dropped so that it cannot open a
  // mark. The oldest beyond MAX_EVENTS goes.
  void AddEvent(Guild& guild, std::string text) {
    std::erase_if(text, [](char c) { return c == '{' || c == '}'; });
    guild.events.insert(guild.events.begin(),
                        {.time = static_cast<int32_t>(game_.world.Now() - MINI_TIME_BASE), .content = text});
    KeepShownEvents(guild);
  }
  static void KeepShownEvents(Guild& guild) {
    if (guild.events.size() > MAX_EVENTS) guild.events.resize(MAX_EVENTS);
  }
  template <class M>
  void TellGuild(const Guild& guild, const M& message) {
    for (const GuildMemberState& member : guild.members) Tell(member.role_id, message);
  }
  template <class M>
  bool Tell(uint32_t role_id, const M& message) {
    Save();
    Session* session = SessionOf(game_, role_id);
    if (session == nullptr) return false;
    session->Send(message);
    return true;
  }

 private:
  Game& game_;
  std::shared_ptr<Bots> bots_;
  GuildStore store_{game_.world};
  std::map<int32_t, Guild> guilds_;
  bool is_loaded_ = false;
  bool is_changing_ = false;
  std::map<uint32_t, int32_t> invited_;  // The guild each role was last invited to.
  KeptCounts apply_cd_;  // By role: the Unix time up to which it may not apply, kept in the store.
  DailyCounts donated_;  // By role: the bind coins given today.
  DailyCounts wars_declared_;  // By guild: the wars it declared today.
  // By applicant: {"<guild id>": Unix time} of its standing requests.
  KeptRecords request_times_;

  // A moment as the member and request lists carry it: seconds from the base of mini times, none before it.
  static uint32_t MiniTime(int64_t unix_time) {
    return static_cast<uint32_t>(std::clamp<int64_t>(unix_time - MINI_TIME_BASE, 0, UINT32_MAX));
  }
  void NoteRequestTime(uint32_t role_id, int32_t guild_id) {
    Json times = request_times_.Read(role_id).value_or(Json::Object());
    times.Set(std::to_string(guild_id), game_.world.Now());
    if (!request_times_.Write(role_id, times))
      ErrorLog("guilds: the store did not take the request time of role", role_id);
  }
  uint32_t RequestTime(uint32_t role_id, int32_t guild_id) {
    return MiniTime(
        request_times_.Read(role_id).value_or(Json::Object())[std::to_string(guild_id)].AsInt64());
  }
  void ForgetRequestTime(uint32_t role_id, int32_t guild_id) {
    std::optional<Json> times = request_times_.Read(role_id);
    if (!times || !times->Has(std::to_string(guild_id))) return;
    if (!request_times_.Write(role_id, times->Erase(std::to_string(guild_id))))
      ErrorLog("guilds: the store did not take the request times of role", role_id);
  }
  int32_t next_id_ = 1;
  Subscription compared_;  // In the check mode.

 public:
  // Writes the guilds while a change is under way; called before anything is told of it. False, logged, when
  // the store does not take them.
  bool Save() {
    if (!is_changing_ || !is_loaded_ || store_.Save(guilds_)) return true;
    ErrorLog("guilds: the store did not take a change");
    return false;
  }

 public:
  // What a test drives: a role of the world (a bot too) acts as if it had asked.
  Role* RoleNamed(const Json& args, std::string_view key) {
    Role* role = game_.world.FindRole(args[std::string(key)].AsString());
    if (role == nullptr) throw ControlError(fmt::format("no role named by {}", key));
    return role;
  }
};

// Serves `M` as a request that may change the guilds (see GuildRules::Begin).
template <class M, class Handler>
void OnGuildRequest(Game& game, const std::shared_ptr<GuildRules>& rules, Handler handler) {
  game.On<M>(Stage::IN_WORLD, [rules, handler](Game& game, Session& session, const M& request) {
    rules->Begin();
    handler(game, session, request);
    rules->End();
  });
}
// A test command that may change the guilds.
inline void AddGuildControl(ControlRegistry& control, const std::shared_ptr<GuildRules>& rules,
                            std::string name, std::function<Json(const Json&)> command) {
  control.Add(std::move(name), [rules, command = std::move(command)](const Json& args) {
    rules->Begin();
    try {
      Json answer = command(args);
      rules->End();
      return answer;
    } catch (...) {
      rules->End();
      throw;
    }
  });
}

class SceneRules;

// Funds, notice, upgrade, wars and alliances, member calls, red envelopes, events, the invitation search,
// and the depot requests.
void AddGuildAffairsHandlers(Game& game, ControlRegistry& control, const std::shared_ptr<GuildRules>& rules,
                             std::shared_ptr<SceneRules> scenes);
// Put-in, take-out and destruction of the guild depots.
void AddGuildDepotHandlers(Game& game, ControlRegistry& control, const std::shared_ptr<GuildRules>& rules);
// The guild boss: its teams, the guild's fights of the day and the fight in the boss's scene. Only a member of
// the table's noticeLevel (circle, level) opens or joins a team, and takes the award of its kill, owed (and
// given when it next enters the world) while its bag has no room for it. A kill's settlement (every member's
// award, the team sent out, the fight over) is kept whole or not at all; one the store does not keep is
// settled at the next turn, and a fight whose opening the store does not keep does not stand.
void AddGuildBossHandlers(Game& game, const std::shared_ptr<GuildRules>& rules,
                          std::shared_ptr<SceneRules> scenes);

}  // namespace ostrel::testserver
