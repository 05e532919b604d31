/*
 * Builds the GuildRules and connects them to the rest of the game: scenes, the clock, roles
 * entering and leaving, attribute changes, test commands and client messages. The handlers hold no
 * guild state of their own; they pass the session's role and the request's fields to the rules,
 * which check, change and answer. Requests and commands run between Begin and End through
 * OnGuildRequest and AddGuildControl, so their changes are saved. The affairs and boss handlers
 * are added here too and share the same rules.
 */
#include "testserver/game/handlers/GuildHandlers.h"
#include "testserver/game/handlers/GuildRules.h"
#include "testserver/game/scene/SceneRules.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ostrel::testserver {
namespace {

constexpr uint32_t GUILD_ENEMY_NAME_COLOR = 0xFFFF6400;
constexpr uint32_t PLAIN_NAME_COLOR = 0xFFFFFFFF;

void AddGuildControls(ControlRegistry& control, Game& game, const std::shared_ptr<GuildRules>& rules) {
  AddGuildControl(control, rules, "game/guild/name", [&game](const Json& args) {
    const std::string role = args["role"].AsString();
    const std::string guild = args["guild_name"].AsString();
    if (role.empty()) throw ControlError("no role named");
    // A backslash would split the names that the record carries.
    if (guild.find('\\') != std::string::npos) throw ControlError("a guild name holds no backslash");
    // The empty name removes the entry instead of storing an empty string. Only the name record
    // changes here; no guild gains or loses a member.
    if (guild.empty()) {
      game.guild_names.erase(role);
    } else {
      game.guild_names[role] = guild;
    }
    Log("guild of", role, "is now", guild.empty() ? "none" : guild);
    return Json::Object();
  });
  AddGuildControl(control, rules, "game/guild/create", [rules](const Json& args) {
    // RoleNamed throws for an unknown role, so its result can be used without a check here and in
    // the commands below.
    const Role* leader = rules->RoleNamed(args, "leader");
    // Create, unlike the CreatePaid that players reach, asks for no ingots and no VIP level, but
    // the rules for the name still hold.
    rules->Create(leader->id, args["guild_name"].AsString());
    const Guild* guild = rules->GuildOf(leader->id);
    // Create returns nothing and tells a refusal only to the role, so a name it refused shows here
    // as a leader without a guild.
    if (guild == nullptr) throw ControlError("the guild was not founded");
    Json answer = Json::Object();
    answer["guild_id"] = guild->id;
    return answer;
  });
  AddGuildControl(control, rules, "game/guild/invite", [rules](const Json& args) {
    // An unknown `to` is not an error of the command: Invite refuses it to the inviter, and the
    // command still answers with an empty object.
    rules->Invite(rules->RoleNamed(args, "from")->id, args["to"].AsString());
    return Json::Object();
  });
  AddGuildControl(control, rules, "game/guild/apply", [rules](const Json& args) {
    const Guild* guild = rules->Find(args["guild_name"].AsString());
    if (guild == nullptr) throw ControlError("no such guild");
    rules->Apply(rules->RoleNamed(args, "role")->id, guild->id);
    return Json::Object();
  });
  AddGuildControl(control, rules, "game/guild/expel", [rules](const Json& args) {
    // The position rule holds for the test as well: `by` must stand above `role`, or Expel
    // refuses.
    rules->Expel(rules->RoleNamed(args, "by")->id, static_cast<int32_t>(rules->RoleNamed(args, "role")->id));
    return Json::Object();
  });
}

}  // namespace

// `scenes` may be null: no name colours are then set, and the weak pointers made from it lock to
// nothing, so the war callbacks return early.
std::shared_ptr<GuildRules> AddGuildHandlers(Game& game, ControlRegistry& control, std::shared_ptr<Bots> bots,
                                             std::shared_ptr<SceneRules> scenes) {
  auto rules = std::make_shared<GuildRules>(game, std::move(bots));
  // A player sees the members of a guild at war with its own by an orange name, which the map window marks.
  // The scenes and the guild rules ask each other weakly: the game's handlers keep both, and the bots' pending
  // acts, which the guild rules keep, may hold the scenes.
  if (scenes != nullptr)
    scenes->name_color_of = [weak_rules = std::weak_ptr<GuildRules>(rules)](uint32_t viewer_id,
                                                                            uint32_t seen_id) {
      const std::shared_ptr<GuildRules> rules = weak_rules.lock();
      // AtWar is false for a role without a guild, for two of the same guild and from the second
      // the war ends, so all of these give the plain colour.
      return rules != nullptr && rules->AtWar(viewer_id, seen_id) ? GUILD_ENEMY_NAME_COLOR : PLAIN_NAME_COLOR;
    };
  rules->war_begun = [weak_scenes = std::weak_ptr<SceneRules>(scenes)](const Guild& a, const Guild& b) {
    const std::shared_ptr<SceneRules> scenes = weak_scenes.lock();
    if (scenes == nullptr) return;
    // The colour depends on who looks, so the members of both sides have to be retold.
    for (const Guild* guild : {&a, &b})
      for (const GuildMemberState& member : guild->members) scenes->RetellNameColors(member.role_id);
  };
  // A war ends by the clock: once its end has passed, both sides see each other's names plain again. Each turn
  // looks at the ends that fell since the turn before, so a war ends once, also one kept across a restart.
  game.ticked
      .Connect([&game, weak_rules = std::weak_ptr<GuildRules>(rules),
                weak_scenes = std::weak_ptr<SceneRules>(scenes),
                last_now = game.world.Now()](int64_t) mutable {
        const int64_t now = game.world.Now();
        // Moves the window on before any early return, so the next turn starts from this one. With
        // turns at 100 and 105, an end at 105 falls in this turn and not in the next, which looks
        // only past 105.
        const int64_t since = std::exchange(last_now, now);
        const std::shared_ptr<GuildRules> rules = weak_rules.lock();
        const std::shared_ptr<SceneRules> scenes = weak_scenes.lock();
        if (rules == nullptr || scenes == nullptr || now <= since) return;
        for (const auto& [id, guild] : rules->Guilds()) {
          // Several wars of one guild ending in the same turn cause one retelling. The other side
          // is found by its own war_ends when the loop reaches it.
          const bool ended = std::ranges::any_of(
              guild.war_ends, [&](const auto& war) { return war.second > since && war.second <= now; });
          if (ended)
            for (const GuildMemberState& member : guild.members) scenes->RetellNameColors(member.role_id);
        }
      })
      .Detach();
  // An id without a guild gives level 0. The rules number guilds from 1, so an id of 0, which a
  // role outside the guilds carries, finds none.
  game.guild_level_of = [rules](int32_t guild_id) {
    const auto& guilds = rules->Guilds();
    const auto found = guilds.find(guild_id);
    return found != guilds.end() ? found->second.level : 0;
  };
  game.role_entered
      .Connect([rules](Session* session, Role*) {
        // Enter goes first: it clears the guild attributes of a role that lost its guild while
        // away. The change told next then reaches only the members of a guild the role still
        // belongs to.
        rules->Enter(session->role_id);
        rules->TellMemberChange(session->role_id, true);
      })
      .Detach();
  // False is passed outright because MemberRecord would judge by the session, which may still be
  // found at this point. It also keeps the message from the one who leaves.
  game.leaving.Connect([rules](const Session* session) { rules->TellMemberChange(session->role_id, false); })
      .Detach();
  // A level, a contribution or a position moved by any road reaches the other members' pages.
  game.attrs_changed
      .Connect([rules](Role* role, const std::vector<AttrChange>& changes) {
        // Other attributes are left out, as each pass sends a message to every member in the
        // world. Several of these three changed in one batch still make one message.
        const bool shown = std::ranges::any_of(changes, [](const AttrChange& change) {
          return change.index == OBJ_ATTR::CREATURE_LEVEL || change.index == OBJ_ATTR::ACTOR_GUILD_CON ||
                 change.index == OBJ_ATTR::ACTOR_SOCIAL_MASK;
        });
        if (shown) rules->TellMemberChange(role->id);
      })
      .Detach();
  AddGuildControls(control, game, rules);
  // Gets a copy of `scenes`; the boss handlers after it take the pointer itself, so `scenes` must
  // not be used below them.
  AddGuildAffairsHandlers(game, control, rules, scenes);
  AddGuildBossHandlers(game, rules, std::move(scenes));

  OnGuildRequest<CSCreateGuildReq>(game, rules,
                                   [rules](Game&, Session& session, const CSCreateGuildReq& request) {
                                     // Checks VIP level and name first, then takes the ingots,
                                     // then founds, so a refused name costs nothing.
                                     rules->CreatePaid(session.role_id, request.guild_name);
                                   });
  OnGuildRequest<CSGetGuildList>(game, rules, [rules](Game&, Session& session, const CSGetGuildList&) {
    rules->SendList(session.role_id);
  });
  OnGuildRequest<CSGetGuildDetailedInfoReq>(
      game, rules, [rules](Game&, Session& session, const CSGetGuildDetailedInfoReq&) {
        rules->SendInfo(session.role_id);
      });
  OnGuildRequest<CSGetGuildMemberList>(
      game, rules,
      [rules](Game&, Session& session, const CSGetGuildMemberList&) { rules->SendMembers(session.role_id); });
  OnGuildRequest<CSSubmitJoinGuildReq>(game, rules,
                                       [rules](Game&, Session& session, const CSSubmitJoinGuildReq& request) {
                                         // May admit at once: with recruit_result 1 and a
                                         // recruit_power of 5000, a battle power of 5000 joins
                                         // without review. Otherwise the request is listed once,
                                         // however often it is sent.
                                         rules->Apply(session.role_id, request.guild_id);
                                       });
  OnGuildRequest<CSJoinGuildReqInfo>(
      game, rules,
      [rules](Game&, Session& session, const CSJoinGuildReqInfo&) { rules->SendRequests(session.role_id); });
  OnGuildRequest<CSGuildAuditingResult>(
      game, rules, [rules](Game&, Session& session, const CSGuildAuditingResult& request) {
        // The session's role is the officer, the request's role the applicant. A result of 1
        // admits; any other only strikes the application.
        rules->Audit(session.role_id, request.role_id, request.result);
      });
  OnGuildRequest<CSInviteJoinGuildReq>(game, rules,
                                       [rules](Game&, Session& session, const CSInviteJoinGuildReq& request) {
                                         rules->Invite(session.role_id, request.role_name);
                                       });
  OnGuildRequest<CSGuildInviteAnswer>(game, rules,
                                      [rules](Game&, Session& session, const CSGuildInviteAnswer& request) {
                                        // The answer must name the guild that invited last, since
                                        // a newer invitation replaces the older. A matching answer
                                        // uses the invitation up, whether it accepts or not.
                                        rules->Answer(session.role_id, request.answer, request.guild_id);
                                      });
  OnGuildRequest<CSLeaveGuild>(game, rules, [rules](Game&, Session& session, const CSLeaveGuild&) {
    // Keeps the apply cooldown before leaving; when the store does not take it, the member stays.
    // Leave and Expel set no cooldown.
    rules->LeaveByChoice(session.role_id);
  });
  OnGuildRequest<CSGuildExpelMember>(game, rules,
                                     [rules](Game&, Session& session, const CSGuildExpelMember& request) {
                                       rules->Expel(session.role_id, request.role_id);
                                     });
  OnGuildRequest<CSGuildPositionChange>(
      game, rules, [rules](Game&, Session& session, const CSGuildPositionChange& request) {
        // Cannot make a leader, as the position must lie below GUILD_LEADER; the lead passes on
        // request only through HandOver.
        rules->ChangePosition(session.role_id, request.role_id, request.position);
      });
  OnGuildRequest<CSGuildLeaderYield>(game, rules,
                                     [rules](Game&, Session& session, const CSGuildLeaderYield& request) {
                                       // The old leader is made a common member before the new one
                                       // is appointed, so the guild does not have two leaders at
                                       // any step.
                                       rules->HandOver(session.role_id, request.role_id);
                                     });
  OnGuildRequest<CSSetJoinHandle>(game, rules,
                                  [rules](Game&, Session& session, const CSSetJoinHandle& request) {
                                    // Sets the two values that Apply reads to decide between
                                    // joining at once and waiting for review.
                                    rules->SetRecruit(session.role_id, request.result, request.need_power);
                                  });
  return rules;
}

}  // namespace ostrel::testserver
