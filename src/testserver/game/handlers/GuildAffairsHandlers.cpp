/*
 * Carries out what guild members do together once they are in a guild: disbanding, notice,
 * upgrades, donations, wars, alliances, calls to a place, red envelopes and the event list.
 * Requests and control commands both end in one shared object, which takes the guilds from the
 * common guild rules, checks the role's rights, changes the guild in memory and tells the members.
 * Relations are written on both guilds' sides, so each change has to touch the two. Alliance
 * requests and calls wait in this object's own memory until they are answered, whereas daily
 * counts and payments go through the store. An envelope's shares are worked out from the guild's
 * envelope log, which ties sending, grabbing and logging together.
 */
#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Utf8.h"
#include "testserver/game/Price.h"
#include "testserver/game/handlers/GuildRules.h"
#include "testserver/game/handlers/GuildUndo.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr std::string_view GUILD_CONFIG = "server/config/guild/GuildConfig.json";
// An envelope can be grabbed for one day after it is sent.
constexpr int64_t ENVELOPE_SECONDS = 86400;
constexpr size_t MAX_NOTICE_CHARS = 360;  // As the client's editor cuts it.
constexpr size_t MAX_SEARCH_RESULTS = 20;
// A request for longer pages is refused, not cut down to this size.
constexpr int32_t MAX_EVENTS_PER_PAGE = 50;

// A place a role was called to. It carries no id: the answer is matched by scene and coordinates,
// so these must hold the same 16-bit values as the message sent to the client.
struct PendingCall {
  int32_t scene_id = 0;
  uint16_t x = 0;
  uint16_t y = 0;
};

// What the guilds do beyond membership. Rights: the leader and the assistant leader act for the guild.
class GuildAffairs {
 public:
  GuildAffairs(Game& game, std::shared_ptr<GuildRules> rules, std::shared_ptr<SceneRules> scenes)
      : game_(game), rules_(std::move(rules)), scenes_(std::move(scenes)) {}

  // Each declaration stores its own end, so a new value counts for later wars and leaves the
  // running ones alone.
  int64_t war_seconds = 3600;  // How long a declared war lasts; a test may shorten it.

  void Disband(uint32_t role_id) {
    Guild* guild = Officer(role_id, "disbanding the guild", SOCIAL_MASK_DEF::GUILD_LEADER);
    if (guild == nullptr) return;
    std::vector<uint32_t> members;
    // The ids are copied first because leaving takes members out of the very list this would walk.
    for (const GuildMemberState& member : guild->members) members.push_back(member.role_id);
    // Copied as well, since the guild pointer is no longer valid once the last member has left.
    const int32_t id = guild->id;
    for (const uint32_t member : members) rules_->Leave(member);  // The last one takes the guild away.
    // The other guilds hold their own side of each relation and war, which would otherwise go on
    // naming a guild that is gone.
    for (auto& [other_id, other] : rules_->Guilds()) {
      other.relations.erase(id);
      other.war_ends.erase(id);
    }
    league_requests_.erase(id);
  }

  void SetNotice(uint32_t role_id, uint8_t type, const std::string& content) {
    Guild* guild = Officer(role_id, "the notice");
    if (guild == nullptr) return;
    if (type != 1)
      return rules_->Refuse(role_id, "the notice", fmt::format("no type {}", type), TIP_NOT_POSSIBLE);
    // The length counts characters, not bytes: 360 Chinese characters pass although they take 1080
    // bytes in UTF-8.
    if (Utf8Length(content) > MAX_NOTICE_CHARS)
      return rules_->Refuse(role_id, "the notice", "too long", "公告内容过长");
    guild->notice = content;
    rules_->TellGuild(*guild, SCUpdateGuildInfo{});
  }

  void Upgrade(uint32_t role_id) {
    Guild* guild = Officer(role_id, "the upgrade");
    if (guild == nullptr) return;
    // The price of the next level stands under the current one: a level 3 guild pays the entry "3"
    // to reach level 4. The top level has no entry, which is how the code below knows it.
    const Json cost = game_.world.Table(
        std::string(GUILD_CONFIG))["guildUpgrade"][std::to_string(guild->level)]["needGuildCoin"];
    if (!cost.IsNumber())
      return rules_->Refuse(role_id, "the upgrade", "at the highest level", "行会已升到最高级");
    // Funds equal to the price are enough and leave the guild with 0.
    if (guild->funds < cost.AsInt())
      return rules_->Refuse(role_id, "the upgrade", "too few funds", "行会资金不足，无法升级");
    guild->funds -= cost.AsInt();
    // Raised before the event is written, whose text names the level reached.
    ++guild->level;
    rules_->AddEvent(*guild, fmt::format("行会升到了{}级", guild->level));
    rules_->TellGuild(*guild, SCUpdateGuildInfo{});
    // The level's welfare and flag change what every member's attributes count.
    for (const GuildMemberState& member : guild->members) game_.strength_changed.Emit(member.role_id);
  }

  // A donation gives `amount` of the kind's own money (bind coins first, then coins, for the coin kind).
  // It counts against the day's allowance of donateTimes x coinLimit bind coins, a gold piece as
  // floor(coinLimit / ybLimit) of them; funds, guild experience and contribution grow by the GXAward values
  // of one unit (coinLimit coins or ybLimit gold) in proportion.
  void Donate(uint32_t role_id, GUILD_DONATE_OPT kind, uint32_t amount) {
    // Works in this order: checks, growth figures, payment plan, then one transaction for all
    // changes. Nothing is altered before the transaction, so each early return leaves role and
    // guild as they were.
    Guild* guild = rules_->GuildOf(role_id);
    Role* role = game_.world.FindRole(role_id);
    if (guild == nullptr || role == nullptr)
      return rules_->Refuse(role_id, "a donation", "has no guild", GuildRules::NO_GUILD);
    // Stands before the check of kind and amount, so that asking for a reward gets its own answer
    // instead of being called a bad donation.
    if (kind == GUILD_DONATE_OPT::GET_REWARD) {
      rules_->Tell(role_id, SCGuildDonateVal{});
      return rules_->Refuse(role_id, "a donation reward", "this world gives none", "捐献没有可领取的奖励");
    }
    const Json config = game_.world.Table(std::string(GUILD_CONFIG));
    const int64_t coin_limit = config["global"]["coinLimit"].AsInt64();
    const int64_t yb_limit = config["global"]["ybLimit"].AsInt64();
    const int64_t allowance = config["global"]["donateTimes"].AsInt64() * coin_limit;
    const bool is_gold = kind == GUILD_DONATE_OPT::GOLD;
    // The two limits are divisors further down, so zero or a missing value has to be stopped here,
    // before the first division.
    if ((kind != GUILD_DONATE_OPT::BIND_COIN && !is_gold) || amount == 0 || coin_limit <= 0 || yb_limit <= 0)
      return rules_->Refuse(role_id, "a donation", "a bad donation", "捐献数额不正确");
    // The division comes first, so each gold piece counts as a whole number of coins. With a
    // coinLimit of 100000 and a ybLimit of 200 a piece counts 500, and 20 pieces count 10000.
    const int64_t counted = is_gold ? int64_t{amount} * (coin_limit / yb_limit) : int64_t{amount};
    GuildMemberState* member = GuildRules::MemberOf(*guild, role_id);
    const int64_t donated = rules_->DonatedToday(role_id);
    // The allowance may be used up exactly: with 300000 allowed and 290000 given, 10000 more pass
    // and 10001 are refused. A donation is refused whole, not cut to what is left.
    if (donated + counted > allowance)
      return rules_->Refuse(role_id, "a donation", "beyond the day's allowance", "今日捐献已达上限");
    const int64_t unit = is_gold ? yb_limit : coin_limit;
    const Json award = config["GXAward"];
    // Multiplied in 64 bits before dividing, so parts of a unit still count: 50 gold at a ybLimit
    // of 200 and an award of 30 give 1500 / 200 = 7. The fraction is dropped, so a very small
    // donation may add 0.
    const int64_t funds = int64_t{amount} * award["guildCion"].AsInt64() / unit;
    const int64_t exp = int64_t{amount} * award["exp"].AsInt64() / unit;
    const int64_t gain = int64_t{amount} * award["gx"].AsInt64() / unit;
    // Compares with the room left rather than with the sum, which also makes the narrowing to int
    // below fit. Funds of 2147483000 can take 647 more, but not 648.
    if (funds > INT32_MAX - guild->funds)
      return rules_->Refuse(role_id, "a donation", "the funds are full", "行会资金已满");
    // Bound coins first and coins for the rest, by the price rule.
    const Price price{.money = is_gold ? INGOTS : BOUND_COINS, .amount = amount};
    // Tried without a session first, because a role driven by a control command may have none. The
    // session is needed just to tell a player what is missing; without one the shortfall is
    // logged.
    std::optional<std::vector<AttrChange>> paid = Payment(*role, price);
    if (!paid) {
      Session* session = SessionOf(game_, role_id);
      if (session == nullptr) return Log(fmt::format("role {} cannot pay a donation of {}", role_id, amount));
      paid = PaymentOrRefuse(*session, *role, price, "a donation");
      if (!paid) return;
    }
    // The payment, the day's count, the guild's funds and the member's contribution are kept together; the
    // guild in memory comes back as it was when any of it fails.
    const bool kept = game_.world.Store().Transact("a guild donation", [&](SQLite::Database&) {
      // Throwing is how a step that fails ends the transaction and takes back the steps before it.
      if (!rules_->KeepDonatedToday(role_id, donated + counted) || !game_.SetAttrs(*role, *paid))
        throw std::runtime_error("the payment is not kept");
      // Set up before the first change to the guild, because it must hold the values from before
      // the donation.
      RestoreGuildOnUndo(game_, rules_, *guild);
      guild->funds += static_cast<int>(funds);
      guild->exp += static_cast<int>(exp);
      member->contribution += static_cast<int>(gain);
      if (!rules_->Save()) throw std::runtime_error("the guild's funds are not kept");
      // The contribution is held twice, in the guild's member entry and as an attribute of the
      // role. The attribute is set from the member's new total, so the two agree.
      if (!game_.SetAttrs(*role, {{OBJ_ATTR::ACTOR_GUILD_CON, static_cast<double>(member->contribution)}}))
        throw std::runtime_error("the contribution is not kept");
    });
    if (!kept) return rules_->Refuse(role_id, "a donation", "the store did not take it", TIP_TRY_AGAIN);
    // Reads the count back, so the client is told what was kept; the message after it gives the
    // funds added, not the amount paid.
    rules_->Tell(role_id, SCTodayMyDonateCount{.today_donate_val = rules_->DonatedToday(role_id)});
    rules_->Tell(role_id, SCGuildDonateVal{.donate_val = static_cast<int32_t>(funds)});
    rules_->TellGuild(*guild, SCUpdateGuildInfo{});
    // Emitted once the donation is kept, so a refused one does not count as a deed.
    game_.deed_done.Emit(role_id, Deed::DONATED_TO_GUILD, 1);
  }

  // War needs no consent from the other side. A guild already at war may be declared on again,
  // which costs another of the day's declarations and sets a new end for both.
  void DeclareWar(uint32_t role_id, int32_t target_id) {
    Guild* guild = Officer(role_id, "a declaration of war");
    auto& guilds = rules_->Guilds();
    if (guild == nullptr) return;
    // The order matters: an unknown guild is caught before relations[] is read, which would add an
    // entry for it. An ally is refused too, so an alliance has to be ended before a war.
    if (target_id == guild->id || !guilds.contains(target_id) ||
        guild->relations[target_id] == GUILD_RELATIONSHIP::UNION) {
      return rules_->Refuse(role_id, fmt::format("war on guild {}", target_id), "not possible",
                            "不能向该行会宣战");
    }
    // The guild table's warMaxCount declarations a day; none when the table names no count.
    const int max_wars = game_.world.Table(std::string(GUILD_CONFIG))["guildRelation"]["warMaxCount"].AsInt();
    const int32_t declared = rules_->WarsDeclaredToday(guild->id);
    // With a warMaxCount of 2 the counts 0 and 1 pass and the third declaration is refused.
    if (declared >= max_wars) {
      return rules_->Refuse(role_id, fmt::format("war on guild {}", target_id),
                            fmt::format("{} of {} wars declared today", declared, max_wars),
                            "今日宣战次数已用完");
    }
    // The count is kept before any relation changes, so a store failure leaves both guilds as they
    // were.
    if (!rules_->KeepWarsDeclaredToday(guild->id, declared + 1))
      return rules_->Refuse(role_id, "a declaration of war", "the store did not take the count",
                            TIP_TRY_AGAIN);
    Guild& target = guilds.at(target_id);
    // The guild keeps the moment of the end, while the clients below are told the seconds left.
    const auto ends = static_cast<uint32_t>(game_.world.Now() + war_seconds);
    // The two passes do the same with the sides swapped, so each guild records the other as its
    // enemy and its members are told the other's name.
    for (auto [a, b] : {std::pair{guild, &target}, std::pair{&target, guild}}) {
      a->relations[b->id] = GUILD_RELATIONSHIP::ENEMY;
      a->war_ends[b->id] = ends;
      rules_->TellGuild(
          *a, SCOnWarGuildList{.on_war_list = {{.guild_name = b->name,
                                                .relationship = GUILD_RELATIONSHIP::ENEMY,
                                                .war_left_time = static_cast<uint32_t>(war_seconds)}}});
      rules_->TellGuild(*a, SCGuildListUpdate{});  // The members fetch the list with its war states.
    }
    // The hook is optional, and runs after both sides are at war so that it sees the finished
    // state.
    if (rules_->war_begun) rules_->war_begun(*guild, target);
  }

  // An officer's guild asks `target` for an alliance; its leader is asked. False when it may not.
  bool AskLeague(uint32_t role_id, Guild& target) {
    Guild* guild = Officer(role_id, "an alliance request");
    const Role* role = game_.world.FindRole(role_id);
    // Just a guild with no relation yet can be asked, so neither an ally nor an enemy will do.
    if (guild == nullptr || role == nullptr || guild->id == target.id ||
        guild->relations[target.id] != GUILD_RELATIONSHIP::NONE) {
      // Without a guild here Officer has already told the role why, and a second refusal would
      // repeat it.
      if (guild != nullptr)
        rules_->Refuse(role_id, fmt::format("an alliance with guild {}", target.id), "not possible",
                       "不能与该行会结盟");
      return false;
    }
    // A set, so asking again leaves one open request, though the leader is told each time. The
    // request must be noted for AnswerLeague to accept an answer.
    league_requests_[guild->id].insert(target.id);
    rules_->Tell(GuildRules::LeaderOf(target),
                 SCGuildLeagueReq{.guild_id = guild->id,
                                  .role_id = static_cast<int32_t>(role_id),
                                  .guild_name = guild->name,
                                  .role_name = role->name,
                                  .cur_member_num = static_cast<int32_t>(guild->members.size()),
                                  .max_member_num = MAX_MEMBERS});
    return true;
  }

  void SetRelationship(uint32_t role_id, const CSSetGuildRelationship& request) {
    auto& guilds = rules_->Guilds();
    const auto target = guilds.find(request.guild_id);
    if (target == guilds.end()) {
      return rules_->Refuse(role_id, "a guild relation", fmt::format("no guild {}", request.guild_id),
                            GuildRules::NO_SUCH_GUILD);
    }
    // Asking for a union changes no relation yet; that waits for AnswerLeague. The result is
    // dropped because AskLeague tells the role of a refusal itself.
    if (request.relationship == GUILD_RELATIONSHIP_OPT::UNION)
      return void(AskLeague(role_id, target->second));
    Guild* guild = Officer(role_id, "ending an alliance");
    if (guild == nullptr) return;
    if (request.relationship != GUILD_RELATIONSHIP_OPT::CANCEL_UNION ||
        guild->relations[target->first] != GUILD_RELATIONSHIP::UNION) {
      return rules_->Refuse(role_id, fmt::format("a relation with guild {}", request.guild_id), "not allied",
                            "你们不是同盟行会");
    }
    // Ending an alliance takes one side's word. Both entries go, since one left behind would still
    // bar that guild from declaring war or asking anew.
    for (auto [a, b] : {std::pair{guild, &target->second}, std::pair{&target->second, guild}}) {
      a->relations.erase(b->id);
      rules_->TellGuild(*a, SCGuildListUpdate{});
    }
  }

  void AnswerLeague(uint32_t role_id, uint8_t answer, int32_t asking_id) {
    Guild* guild = Officer(role_id, "an alliance answer");
    if (guild == nullptr) return;
    auto asked = league_requests_.find(asking_id);
    // The erase both tests for the request and uses it up, so a request can be answered once,
    // whether the answer is yes or no.
    if (asked == league_requests_.end() || asked->second.erase(guild->id) == 0) {
      return rules_->Refuse(role_id, "an alliance answer", fmt::format("guild {} did not ask", asking_id),
                            "结盟请求已失效");
    }
    auto& guilds = rules_->Guilds();
    // An answer other than 1 declines, and nobody is told. The asking guild may also have gone
    // since it asked, which ends the matter in the same way.
    if (answer != 1 || !guilds.contains(asking_id)) return;
    Guild& asking = guilds.at(asking_id);
    guild->relations[asking_id] = GUILD_RELATIONSHIP::UNION;
    asking.relations[guild->id] = GUILD_RELATIONSHIP::UNION;
    rules_->TellGuild(*guild, SCGuildListUpdate{});
    rules_->TellGuild(asking, SCGuildListUpdate{});
  }

  // A member calls the others to where it stands.
  void Call(uint32_t role_id, uint8_t call_type, const std::string& scene_name) {
    Guild* guild = rules_->GuildOf(role_id);
    const Role* role = game_.world.FindRole(role_id);
    // A control command starts the call, so the failure goes back to it as an error instead of a
    // tip to a player.
    if (guild == nullptr || role == nullptr) throw ControlError("the caller has no guild");
    const PendingCall call{.scene_id = role->scene_id,
                           .x = static_cast<uint16_t>(role->attr.Get(OBJ_ATTR::ENTITY_X)),
                           .y = static_cast<uint16_t>(role->attr.Get(OBJ_ATTR::ENTITY_Y))};
    // Without a scene name the scene's number is shown as text, so a call from scene 12 reads
    // "12".
    const SCOpenCallGuildMember message{
        .call_type = call_type,
        .role_name = role->name,
        .scene_id = call.scene_id,
        .scene_name = scene_name.empty() ? std::to_string(call.scene_id) : scene_name,
        .x = call.x,
        .y = call.y};
    for (const GuildMemberState& member : guild->members) {
      if (member.role_id == role_id) continue;
      // Noted for each other member before it is told, because AnswerCall accepts just the places
      // found in this list.
      calls_[member.role_id].push_back(call);
      rules_->Tell(member.role_id, message);
    }
  }

  void AnswerCall(uint32_t role_id, const CSGuildCallAnswer& answer) {
    // A role that was not called gets an empty list here, and so falls into the refusal below.
    auto& calls = calls_[role_id];
    // The answer brings its own scene and coordinates. They must equal a call that is still open,
    // otherwise a client could name a place of its choice and be taken there.
    const auto found = std::ranges::find_if(calls, [&](const PendingCall& call) {
      return call.scene_id == answer.scene_id && call.x == answer.x && call.y == answer.y;
    });
    if (found == calls.end()) return rules_->Refuse(role_id, "a call's answer", "no such call", "召集已失效");
    // Used up before the teleport, so a call whose place cannot be reached is spent as well. Two
    // calls from the same spot are two entries, and one answer takes one of them.
    calls.erase(found);
    Role* role = game_.world.FindRole(role_id);
    if (role == nullptr || !scenes_->Teleport(*role, answer.scene_id, {answer.x, answer.y})) {
      return rules_->Refuse(
          role_id, "a call's answer",
          fmt::format("cannot go to scene {} ({}, {})", answer.scene_id, answer.x, answer.y),
          "无法前往召集地点");
    }
    Log(fmt::format("role {} answers the call to scene {} ({}, {})", role_id, answer.scene_id, answer.x,
                    answer.y));
  }

  void Search(uint32_t role_id, const std::string& name) {
    SCQualifiedInvitePlayer found;
    for (const Role* role : game_.world.AllRoles()) {
      // The limit counts roles found, not roles looked at, so the walk goes on until 20 match or
      // the roles run out.
      if (found.player_list.size() >= MAX_SEARCH_RESULTS) break;
      if (role->id == role_id || rules_->GuildOf(role->id) != nullptr) continue;
      // An empty name matches every role without a guild; otherwise any part of the name will do,
      // with upper and lower case told apart.
      if (!name.empty() && role->name.find(name) == std::string::npos) continue;
      found.player_list.push_back(
          {.role_name = role->name,
           .role_id = static_cast<int32_t>(role->id),
           .prof = static_cast<uint8_t>(role->attr.Get(OBJ_ATTR::ACTOR_PROF)),
           .level = static_cast<int32_t>(role->attr.Get(OBJ_ATTR::CREATURE_LEVEL)),
           .capacity = static_cast<uint32_t>(role->attr.Get(OBJ_ATTR::ACTOR_BATTLE_POWER))});
    }
    rules_->Tell(role_id, found);
  }

  // The sender pays the envelope's ingots; each grab pays its share to the one who grabs it.
  void SendEnvelope(uint32_t role_id, uint32_t gold, uint16_t count) {
    Guild* guild = rules_->GuildOf(role_id);
    Role* role = game_.world.FindRole(role_id);
    if (guild == nullptr || role == nullptr)
      return rules_->Refuse(role_id, "a red envelope", "has no guild", GuildRules::NO_GUILD);
    const Json limits = game_.world.Table(std::string(GUILD_CONFIG))["guildRed"];
    // A range without two numbers holds nothing, so a missing table entry refuses the envelope
    // instead of lifting the bounds.
    const auto within = [](const Json& range, int64_t value) {
      return range.At(0).IsNumber() && range.At(1).IsNumber() && value >= range.At(0).AsInt64() &&
             value <= range.At(1).AsInt64();
    };
    // There must be at least one ingot for each share: 10 gold in 10 shares pass, but 9 in 10
    // would make the rounded share 0.
    if (!within(limits["gold_limite"], gold) || !within(limits["count_limite"], count) || gold < count)
      return rules_->Refuse(role_id, "a red envelope", "out of bounds", "红包的元宝或份数不在范围内");
    // A new envelope would take the place of the running one, whose shares left would be lost.
    if (IsRunning(*guild))
      return rules_->Refuse(role_id, "a red envelope", "one is running", "行会的红包还没有抢完");
    const Price price{.money = INGOTS, .amount = gold};
    std::optional<std::vector<AttrChange>> paid = Payment(*role, price);
    if (!paid) {
      Session* session = SessionOf(game_, role_id);
      if (session == nullptr) return Log(fmt::format("role {} cannot pay an envelope of {}", role_id, gold));
      paid = PaymentOrRefuse(*session, *role, price, "a red envelope");
      if (!paid) return;
    }
    // The payment comes before the envelope, so a payment that fails leaves nothing to grab.
    if (!game_.SetAttrs(*role, *paid, Game::IngotFall::MOVED))
      return rules_->Refuse(role_id, "a red envelope", "the payment is not kept", TIP_TRY_AGAIN);
    const int64_t now = game_.world.Now();
    // An index above 0 marks that there is an envelope at all; IsOver and IsRunning rely on it.
    // The end is counted from MINI_TIME_BASE, as IsOver compares it.
    guild->envelope = {.index = 1,
                       .id = NextEnvelopeId(),
                       .left_num = count,
                       .over_time = static_cast<uint32_t>(now + ENVELOPE_SECONDS - MINI_TIME_BASE),
                       .sender_name = role->name};
    // The grabs of the last envelope must go: they would bar those roles from this one and be
    // counted among its shares.
    guild->grabbed.clear();
    // More than a record for the players: Share reads the envelope's gold from this line of kind
    // 0, so it has to be there before the first grab.
    AddRedLog(guild, {.log_type = 0,
                      .money = gold,
                      .time = static_cast<uint32_t>(now - MINI_TIME_BASE),
                      .name = role->name});
    rules_->TellGuild(*guild, guild->envelope);
  }

  void Grab(uint32_t role_id, uint32_t envelope_id) {
    Guild* guild = rules_->GuildOf(role_id);
    Role* role = game_.world.FindRole(role_id);
    // The guild is tested first, as the later parts read through it. The id has to match too, so a
    // client that still shows an earlier envelope does not grab from the new one.
    if (guild == nullptr || role == nullptr || !IsRunning(*guild) || guild->envelope.id != envelope_id ||
        guild->grabbed.contains(role_id)) {
      rules_->Tell(role_id, SCRobGuildEnvelopeResult{.result = 0});
      if (guild == nullptr) return rules_->Refuse(role_id, "a grab", "has no guild", GuildRules::NO_GUILD);
      if (guild->grabbed.contains(role_id))
        return rules_->Refuse(role_id, "a grab", "grabbed before", "你已经抢过这个红包了");
      // Tells an envelope with shares left but no time from one that was emptied; the remaining
      // cases share the last answer.
      if (guild->envelope.left_num > 0 && IsOver(guild->envelope))
        return rules_->Refuse(role_id, "a grab", "its time is over", "红包已过期");
      return rules_->Refuse(role_id, "a grab", "no share left", "红包已被抢完");
    }
    // Worked out before the count falls, because the last share is known by left_num being 1.
    const uint32_t share = Share(*guild);
    --guild->envelope.left_num;
    // Moves one share from those left to those grabbed, so their sum, by which Share divides,
    // stays the same for the whole envelope.
    guild->grabbed.insert(role_id);
    if (!game_.SetAttrs(
            *role, {{.index = OBJ_ATTR::ACTOR_GOLD, .value = role->attr.Get(OBJ_ATTR::ACTOR_GOLD) + share}}))
      ErrorLog("guilds: the share of an envelope is not kept for role", role_id);
    AddRedLog(guild, {.log_type = 1,
                      .money = share,
                      .time = static_cast<uint32_t>(game_.world.Now() - MINI_TIME_BASE),
                      .name = role->name});
    rules_->Tell(role_id, SCRobGuildEnvelopeResult{.result = 1});
  }

  void SendEnvelopeInfo(uint32_t role_id) {
    const Guild* guild = rules_->GuildOf(role_id);
    // An envelope whose time is over is told as none.
    rules_->Tell(role_id,
                 guild != nullptr && !IsOver(guild->envelope) ? guild->envelope : SCGuildRedEnvelopeInfo{});
    // The log goes out even when the envelope is over, and a role without a guild gets an empty
    // one, so the client has an answer in each case.
    rules_->Tell(role_id,
                 SCSentRedAllLog{.red_log_list =
                                     guild != nullptr ? guild->red_log : std::vector<RedEnvelopeLogEntry>{}});
  }

  void SendEvents(uint32_t role_id, int32_t page, int32_t per_page) {
    const Guild* guild = rules_->GuildOf(role_id);
    // A page length of 0 has to be refused before it divides below.
    if (page < 1 || per_page < 1 || per_page > MAX_EVENTS_PER_PAGE)
      return rules_->Refuse(role_id, fmt::format("event page {} of {}", page, per_page), "no such page",
                            "没有这一页的行会事件");
    SCGuildEventList list{.page_index = page};
    if (guild != nullptr) {
      const auto total = static_cast<int32_t>(guild->events.size());
      // Rounds up: 101 events at 50 a page give 150 / 50 = 3 pages. No events still make one page,
      // an empty one.
      list.total_page_count = std::max(1, (total + per_page - 1) / per_page);
      // Taken in 64 bits, since a huge page number times the page length would overflow 32. Page 3
      // at 50 a page starts at entry 100; a page past the end starts beyond the total, so the loop
      // adds nothing.
      const int64_t first = static_cast<int64_t>(page - 1) * per_page;
      for (int64_t i = first; i < std::min<int64_t>(total, first + per_page); ++i)
        list.record_list.push_back(guild->events[static_cast<size_t>(i)]);
    }
    rules_->Tell(role_id, list);
  }

 private:
  // The role's guild when the role holds at least `lowest`; none, and the role told why, otherwise.
  Guild* Officer(uint32_t role_id, std::string_view what, int lowest = SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER) {
    // The gate for what officers may do. A caller just returns on null, because the role has been
    // told the reason here.
    Guild* guild = rules_->GuildOf(role_id);
    if (guild == nullptr) {
      rules_->Refuse(role_id, what, "has no guild", GuildRules::NO_GUILD);
      return nullptr;
    }
    // Positions compare as ranks, higher standing for more rights, so the default lets in the
    // assistant leader and the leader.
    if (GuildRules::MemberOf(*guild, role_id)->position < lowest) {
      rules_->Refuse(
          role_id, what, "not an officer",
          lowest == SOCIAL_MASK_DEF::GUILD_LEADER ? "只有会长才能这样做" : GuildRules::OFFICERS_ONLY);
      return nullptr;
    }
    return guild;
  }

  // Whether the envelope's time is over, by its end in mini time.
  bool IsOver(const SCGuildRedEnvelopeInfo& envelope) const {
    // No envelope counts as not over. The end itself is already over: an envelope that ends at
    // second 5000 can last be grabbed at 4999.
    return envelope.index > 0 && game_.world.Now() - MINI_TIME_BASE >= int64_t{envelope.over_time};
  }
  // Whether the guild's envelope has shares left to grab within its time.
  bool IsRunning(const Guild& guild) const {
    return guild.envelope.index > 0 && guild.envelope.left_num > 0 && !IsOver(guild.envelope);
  }

  // The share of the next grab, from what the guild keeps: the gold of the envelope's sending (the log's last
  // line of kind 0) over its shares, those left and those grabbed. The last share takes what the division
  // leaves over, so the grabs pay out all the gold sent.
  static uint32_t Share(const Guild& guild) {
    // Searched from the newest line backwards, because older envelopes have left sending lines of
    // their own in the log.
    const auto sent = std::ranges::find(guild.red_log.rbegin(), guild.red_log.rend(), uint8_t{0},
                                        &RedEnvelopeLogEntry::log_type);
    const size_t shares = guild.envelope.left_num + guild.grabbed.size();
    // Without a sending line, or with no shares to divide by, the share is 0.
    if (sent == guild.red_log.rend() || shares == 0) return 0;
    // For 100 gold in 3 shares this is 33 at every grab, as the sum of shares does not change. The
    // first two get 33 each, and the last gets 100 - 33 * 2 = 34.
    const uint32_t share = sent->money / static_cast<uint32_t>(shares);
    if (guild.envelope.left_num != 1) return share;
    return sent->money - share * static_cast<uint32_t>(shares - 1);
  }

  // Envelope ids go on from the guilds' latest, which they keep.
  uint32_t NextEnvelopeId() {
    uint32_t next = 1;
    // The highest id over all guilds counts, not just this guild's: with latest ids of 4 and 9 the
    // next is 10, so no two guilds' current envelopes share an id.
    for (const auto& [id, guild] : rules_->Guilds()) next = std::max(next, guild.envelope.id + 1);
    return next;
  }

  // The log keeps its newest lines, as many as its count, one byte on the wire and in the store, can say: a
  // longer one could be neither sent nor kept, and the guild's save would fail from then on.
  void AddRedLog(Guild* guild, const RedEnvelopeLogEntry& entry) {
    guild->red_log.push_back(entry);
    // Cuts from the front, where the oldest lines are, and leaves exactly the permitted number.
    if (guild->red_log.size() > Guild::MOST_RED_LOG_LINES)
      guild->red_log.erase(guild->red_log.begin(),
                           guild->red_log.end() - static_cast<std::ptrdiff_t>(Guild::MOST_RED_LOG_LINES));
    SCSentRedSingleLog single;
    // The message is a log entry by inheritance, so assigning to its base part fills in all the
    // entry's fields at once.
    static_cast<RedEnvelopeLogEntry&>(single) = entry;
    rules_->TellGuild(*guild, single);
  }

  Game& game_;
  std::shared_ptr<GuildRules> rules_;
  std::shared_ptr<SceneRules> scenes_;
  // Held in memory alone, like the calls below, so what is unanswered at a restart is gone.
  std::map<int32_t, std::set<int32_t>> league_requests_;  // Asking guild to the guilds it asked.
  std::map<uint32_t, std::vector<PendingCall>> calls_;    // The calls each role has not answered.
};

}  // namespace

void AddGuildAffairsHandlers(Game& game, ControlRegistry& control, const std::shared_ptr<GuildRules>& rules,
                             std::shared_ptr<SceneRules> scenes) {
  auto affairs = std::make_shared<GuildAffairs>(game, rules, std::move(scenes));

  AddGuildControl(control, rules, "game/guild/league", [rules, affairs](const Json& args) {
    Guild* target = rules->Find(args["to_guild"].AsString());
    if (target == nullptr) throw ControlError("no such guild");
    // AskLeague reports a refusal to the role; the error here tells the one who runs the command.
    if (!affairs->AskLeague(rules->RoleNamed(args, "from")->id, *target))
      throw ControlError("that role may not ask that guild for an alliance");
    return Json::Object();
  });
  AddGuildControl(control, rules, "game/guild/war_seconds", [affairs](const Json& args) {
    // A missing number becomes -1 and fails the range check, so it cannot set a war of no length.
    const int64_t seconds = args["seconds"].AsInt(-1);
    if (seconds < 1 || seconds > 7 * 86400) throw ControlError("a war lasts 1 second to 7 days");
    affairs->war_seconds = seconds;
    return Json::Object();
  });
  AddGuildControl(control, rules, "game/guild/call", [rules, affairs](const Json& args) {
    const int call_type = args["call_type"].AsInt(1);
    // Checked before the cast to one byte, which would turn 256 into 0.
    if (call_type < 0 || call_type > UINT8_MAX) throw ControlError("call_type is one byte");
    affairs->Call(rules->RoleNamed(args, "from")->id, static_cast<uint8_t>(call_type),
                  args["scene_name"].AsString());
    return Json::Object();
  });

  // A bot of a guild grabs a share of the guild's running envelope.
  AddGuildControl(control, rules, "game/guild/grab", [rules, affairs](const Json& args) {
    const Role* role = rules->RoleNamed(args, "role");
    const Guild* guild = rules->GuildOf(role->id);
    if (guild == nullptr) throw ControlError("that role has no guild");
    // Takes the id from the guild itself, so the bot aims at the current envelope. Grab's other
    // checks still hold, and a refusal goes to the role while the command returns an empty object.
    affairs->Grab(role->id, guild->envelope.id);
    return Json::Object();
  });

  // Here and in the requests below the acting role is the session's own, not one named in the
  // message, so a client can act for no other role.
  OnGuildRequest<CSDeleteGuildReq>(game, rules, [affairs](Game&, Session& session, const CSDeleteGuildReq&) {
    affairs->Disband(session.role_id);
  });
  OnGuildRequest<CSSetGuildAffiche>(game, rules,
                                    [affairs](Game&, Session& session, const CSSetGuildAffiche& request) {
                                      affairs->SetNotice(session.role_id, request.type, request.content);
                                    });
  OnGuildRequest<CSUpgradeGuild>(game, rules, [affairs](Game&, Session& session, const CSUpgradeGuild&) {
    affairs->Upgrade(session.role_id);
  });
  OnGuildRequest<CSDonateGuildBankroll>(
      game, rules, [affairs](Game&, Session& session, const CSDonateGuildBankroll& request) {
        affairs->Donate(session.role_id, request.opt_type, request.donate_num);
      });
  OnGuildRequest<CSGuildDeclarationWar>(
      game, rules, [affairs](Game&, Session& session, const CSGuildDeclarationWar& request) {
        affairs->DeclareWar(session.role_id, request.guild_id);
      });
  OnGuildRequest<CSSetGuildRelationship>(
      game, rules, [affairs](Game&, Session& session, const CSSetGuildRelationship& request) {
        affairs->SetRelationship(session.role_id, request);
      });
  OnGuildRequest<CSGuildLeaguesAnswer>(
      game, rules, [affairs](Game&, Session& session, const CSGuildLeaguesAnswer& request) {
        affairs->AnswerLeague(session.role_id, request.answer, request.guild_id);
      });
  OnGuildRequest<CSGuildCallAnswer>(game, rules,
                                    [affairs](Game&, Session& session, const CSGuildCallAnswer& request) {
                                      affairs->AnswerCall(session.role_id, request);
                                    });
  OnGuildRequest<CSSearchGuildQualifiedPlayer>(
      game, rules, [affairs](Game&, Session& session, const CSSearchGuildQualifiedPlayer& request) {
        affairs->Search(session.role_id, request.player_name);
      });
  OnGuildRequest<CSSentRedEnvelope>(game, rules,
                                    [affairs](Game&, Session& session, const CSSentRedEnvelope& request) {
                                      affairs->SendEnvelope(session.role_id, request.gold_num, request.num);
                                    });
  OnGuildRequest<CSRobRedEnvelope>(game, rules,
                                   [affairs](Game&, Session& session, const CSRobRedEnvelope& request) {
                                     affairs->Grab(session.role_id, request.red_id);
                                   });
  OnGuildRequest<CSGetGuildRedEnvelopeInfo>(
      game, rules, [affairs](Game&, Session& session, const CSGetGuildRedEnvelopeInfo&) {
        affairs->SendEnvelopeInfo(session.role_id);
      });
  OnGuildRequest<CSGetGuildEvents>(
      game, rules, [affairs](Game&, Session& session, const CSGetGuildEvents& request) {
        affairs->SendEvents(session.role_id, request.page_index, request.page_item_count);
      });
  // The depot's handlers get the same rules object, so they work on the same guilds as those
  // above.
  AddGuildDepotHandlers(game, control, rules);
}

}  // namespace ostrel::testserver
