#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/CastleWarMessages.h"
#include "engine/base/Log.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/CastleWarStore.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/CastleWarHandlers.h"
#include "testserver/game/handlers/GuildRules.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/guild/HcCityWarConfig.json";
constexpr uint8_t AT_WAR = 1;
constexpr uint8_t AT_PEACE = 0;
constexpr int64_t HOUR = 3600;
// The world's values of the running war, so that a restart goes on with it.
constexpr std::string_view ENDS_AT = "castle_war_ends_at";
constexpr std::string_view OCCUPIER = "castle_war_occupier";
// The award lists of the table, by post.
constexpr size_t WIN = 0, LEADER = 1, DEPUTY_LEADER = 2, ZHANGLAO = 3, FAIL = 4, POSTS = 5;

// The castle war. It starts at the table's starHour on its starWeek weekdays and on each of the server's
// first days (or when a test starts one) and ends at the next full hour. While it runs, a guild whose members
// stand alone among the living players of the palace takes the city; the guild that holds it at the end wins,
// its leader being the castellan. A guild with a living member in the palace or the city has fought; at the
// end the winners' members are given the winners' awards and those of their posts, the other guilds that
// fought their members the losers' awards. What is owed is kept until it is in the bag: a member away or with
// a full bag is given it on entering.
class CastleWar : public std::enable_shared_from_this<CastleWar> {
 public:
  CastleWar(Game& game, std::shared_ptr<GuildRules> guilds)
      : game_(game), guilds_(std::move(guilds)), owed_(game) {}

  // The awards owed to the role go into its bag, or stay owed while they do not fit.
  void GiveOwed(uint32_t role_id) { owed_.Give(role_id); }

  void Tick() {
    Load();
    const int64_t now = game_.world.Now();
    if (ends_at_ == 0) {
      if (const std::optional<int64_t> slot = CalendarSlot(now); slot && *slot != last_slot_) {
        const int64_t previous = last_slot_;
        last_slot_ = *slot;
        if (!Start(*slot + HOUR)) last_slot_ = previous;  // Tried again at the next turn.
      }
      return;
    }
    // The end is one event of the world with what its winners gain: kept whole or, with a write the store
    // refuses, not at all and tried again at a later turn.
    if (now >= ends_at_) {
      game_.ServeEvent("end the castle war", [this] { End(); });
      return;
    }
    Occupy();
  }

  // Starts a war now, which ends at the next full hour of the server's clock.
  void StartNow() {
    Load();
    if (ends_at_ != 0) throw ControlError("a castle war runs already");
    const int64_t now = game_.world.Now();
    const ServerClockTime clock = ReadServerClock(now);
    if (!Start(clock.midnight + (clock.hour + 1) * HOUR))
      throw ControlError("the store did not take the war");
  }

  void Tell(Session& session) {
    Load();
    if (ends_at_ == 0 && !was_fought_) return;
    session.Send(SCGongChengWarState{.state = ends_at_ != 0 ? AT_WAR : AT_PEACE});
    if (ends_at_ != 0) session.Send(Info());
  }

  const SCGongChengWarWinInfo& Winners() {
    Load();
    return winners_;
  }

  Json State() {
    Load();
    return Json::Object({{"state", ends_at_ != 0 ? AT_WAR : AT_PEACE},
                         {"ends_at", ends_at_},
                         {"occupier", Occupier() != nullptr ? Occupier()->name : std::string()}});
  }

 private:
  // The start of the war hour that `now` falls in, on a war day; nothing outside. The table's starHour on its
  // starWeek weekdays, and on every one of the first openServerDay days of the server (or combineServerDay
  // days of its merge), as the players' start text says.
  std::optional<int64_t> CalendarSlot(int64_t now) const {
    const Json& table = game_.world.Table(TABLE);
    const ServerClockTime clock = ReadServerClock(now);
    if (clock.hour != table["starHour"].AsInt(-1)) return std::nullopt;
    if (IsFirstDay()) return clock.midnight + clock.hour * HOUR;
    for (const Json& day : table["starWeek"].Items())
      if (day.AsInt(-1) == clock.weekday) return clock.midnight + clock.hour * HOUR;
    return std::nullopt;
  }

  // One of the server's first days (or of its merge), which have a war each and the first award lists.
  bool IsFirstDay() const {
    const Json& table = game_.world.Table(TABLE);
    const int open_day = game_.world.OpenServerDay();
    const int combined_day = game_.world.CombinedServerDay();
    return (open_day >= 1 && open_day <= table["openServerDay"].AsInt()) ||
           (combined_day >= 1 && combined_day <= table["combineServerDay"].AsInt());
  }

  // The war, its hour and its empty city are kept before anyone is told.
  bool Start(int64_t ends_at) {
    const bool kept = game_.world.Store().Transact("start the castle war", [&](SQLite::Database&) {
      if (!Save() || !game_.world.SetValue(ENDS_AT, ends_at) || !game_.world.SetValue(OCCUPIER, 0) ||
          !Kept().ClearFought())
        throw std::runtime_error("the war is not kept");
    });
    if (!kept) {
      ErrorLog("castle war: the store did not take the start");
      return false;
    }
    ends_at_ = ends_at;
    occupier_id_ = 0;
    fought_.clear();
    was_fought_ = true;
    Log(fmt::format("the castle war begins, to end at {}", ends_at));
    ToEveryRole(SCGongChengWarState{.state = AT_WAR});
    ToEveryRole(Info());
    return true;
  }

  // The living players of the palace, by guild; one guild alone there takes the city. Those of the palace
  // and the city fight for their guilds.
  void Occupy() {
    const int palace = game_.world.Table(TABLE)["huangGongId"].AsInt();
    const int city = game_.world.Table(TABLE)["shachengId"].AsInt();
    std::set<int32_t> present;
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      const Role* role = game_.world.FindRole(session->role_id);
      if (role == nullptr || (role->scene_id != palace && role->scene_id != city) ||
          role->attr.Get(OBJ_ATTR::CREATURE_HP) <= 0)
        continue;
      const Guild* guild = guilds_->GuildOf(role->id);
      if (guild != nullptr) Fought(guild->id);
      if (role->scene_id == palace) present.insert(guild != nullptr ? guild->id : 0);
    }
    if (present.size() != 1 || *present.begin() == 0 || *present.begin() == occupier_id_) return;
    if (!game_.world.SetValue(OCCUPIER, *present.begin()))
      return ErrorLog("castle war: the store did not take the occupier");
    occupier_id_ = *present.begin();
    Log(fmt::format("guild {} takes the city", occupier_id_));
    ToEveryRole(Info());
  }

  void Fought(int32_t guild_id) {
    if (fought_.contains(guild_id)) return;
    if (!Kept().AddFought(guild_id))
      return ErrorLog("castle war: the store did not take a guild that fought");
    fought_.insert(guild_id);
  }

  // The award lists in force: the first ones in the first days of the server (or of its merge).
  Json AwardLists() const { return game_.world.Table(TABLE)[IsFirstDay() ? "firstawards" : "afterawards"]; }

  // The rows of a list that fit the role (a job of 0 or less, a sex below 0, fit everybody).
  static void AddFitting(Json& awards, const Json& list, const Role& role) {
    const int job = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_PROF)) % 10;
    const int sex = static_cast<int>(role.attr.GetInt(OBJ_ATTR::ACTOR_SEX));
    for (const Json& row : list.Items()) {
      if (row["job"].AsInt() > 0 && row["job"].AsInt() != job) continue;
      if (row["sex"].AsInt(-1) >= 0 && row["sex"].AsInt(-1) != sex) continue;
      awards.Push(row);
    }
  }

  static size_t PostAwards(int position) {
    if (position == SOCIAL_MASK_DEF::GUILD_LEADER) return LEADER;
    if (position == SOCIAL_MASK_DEF::GUILD_ASSIST_LEADER) return DEPUTY_LEADER;
    if (position >= SOCIAL_MASK_DEF::GUILD_TANGEZHU) return ZHANGLAO;
    return POSTS;
  }

  // What each member of the guilds that fought is owed, by role; none with a table of fewer than five lists.
  std::map<uint32_t, Json> Owed(const Guild* winner) const {
    std::map<uint32_t, Json> owed;
    const Json lists = AwardLists();
    if (lists.Size() < POSTS) {
      ErrorLog("castle war: the table has no five award lists; nobody is awarded");
      return owed;
    }
    for (const auto& [id, guild] : guilds_->Guilds()) {
      const bool won = winner != nullptr && winner->id == id;
      if (!won && !fought_.contains(id)) continue;
      for (const GuildMemberState& member : guild.members) {
        const Role* role = game_.world.FindRole(member.role_id);
        if (role == nullptr) continue;
        Json awards = Json::Array();
        AddFitting(awards, lists.At(won ? WIN : FAIL), *role);
        if (won && PostAwards(member.position) < POSTS)
          AddFitting(awards, lists.At(PostAwards(member.position)), *role);
        if (awards.Size() > 0) owed.emplace(role->id, std::move(awards));
      }
    }
    return owed;
  }

  // The end, its winners and the awards owed are kept together before anyone is told; a store that cannot
  // take them has the war end at a later turn.
  void End() {
    const Guild* winner = Occupier();
    const SCGongChengWarWinInfo before = winners_;
    if (winner != nullptr) {
      winners_ = {.guild_name = winner->name};
      for (const GuildMemberState& member : winner->members) {
        const Role* role = game_.world.FindRole(member.role_id);
        if (role == nullptr || member.position < SOCIAL_MASK_DEF::GUILD_TANGEZHU) continue;
        winners_.win_guild_list.push_back(
            {.role_id = role->id,
             .name = role->name,
             .pos = static_cast<uint8_t>(member.position),
             .sex = static_cast<uint8_t>(role->attr.GetInt(OBJ_ATTR::ACTOR_SEX)),
             .job = static_cast<uint8_t>(role->attr.GetInt(OBJ_ATTR::ACTOR_PROF)),
             .model =
                 static_cast<uint32_t>(std::max<int64_t>(0, role->attr.GetInt(OBJ_ATTR::ENTITY_MODEL_ID))),
             .wuqi = static_cast<uint32_t>(
                 std::max<int64_t>(0, role->attr.GetInt(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE)))});
      }
    }
    const std::map<uint32_t, Json> owed = Owed(winner);
    const bool kept = game_.world.Store().Transact("end the castle war", [&](SQLite::Database&) {
      if ((winner != nullptr && !Save()) || !game_.world.SetValue(ENDS_AT, 0))
        throw std::runtime_error("the end is not kept");
      for (const auto& [role_id, awards] : owed) owed_.Owe(role_id, awards);
    });
    if (!kept) {
      winners_ = before;
      return ErrorLog("castle war: the store did not take the end");
    }
    // A turn undone later has the war end again.
    game_.world.Store().OnUndo([weak = weak_from_this(), before, ends_at = ends_at_] {
      if (const std::shared_ptr<CastleWar> war = weak.lock()) {
        war->winners_ = before;
        war->ends_at_ = ends_at;
      }
    });
    ends_at_ = 0;
    ToEveryRole(SCGongChengWarState{.state = AT_PEACE});
    for (const auto& [role_id, awards] : owed) GiveOwed(role_id);
    if (winner == nullptr) return Log("the castle war ends with the city held by nobody");
    Log(fmt::format("the castle war ends: guild {} holds the city", winner->name));
    ToEveryRole(winners_);
    for (const CastleWarWinner& member : winners_.win_guild_list) game_.castle_war_won.Emit(member.role_id);
    for (const CastleWarWinner& member : winners_.win_guild_list)
      if (member.pos == SOCIAL_MASK_DEF::GUILD_LEADER) game_.castellan_crowned.Emit(member.role_id);
    std::vector<uint32_t> members;
    for (const GuildMemberState& member : winner->members) members.push_back(member.role_id);
    game_.castle_war_guild_won.Emit(members);
  }

  // The last winners and war hour, read from the store when first needed: it opens after the rules are made.
  void Load() {
    if (is_loaded_) return;
    is_loaded_ = true;
    ends_at_ = game_.world.Value(ENDS_AT).value_or(0);
    occupier_id_ = static_cast<int32_t>(game_.world.Value(OCCUPIER).value_or(0));
    was_fought_ = ends_at_ != 0;
    fought_ = Kept().FoughtGuilds();
    const std::optional<KeptCastleWar> war = Kept().War();
    if (!war) return;
    winners_ = war->winners;
    last_slot_ = war->last_slot;
    was_fought_ = true;
  }

  // False, logged, when the store cannot take the winners and the war hour.
  bool Save() {
    if (!Kept().SaveWar({.winners = winners_, .last_slot = last_slot_})) {
      ErrorLog("castle war: the store did not take the war");
      return false;
    }
    return true;
  }

  // Asked for at each use: the world's store opens after the rules are made.
  CastleWarStore Kept() { return CastleWarStore(game_.world.Store()); }

  const Guild* Occupier() const {
    const auto found = guilds_->Guilds().find(occupier_id_);
    return found != guilds_->Guilds().end() ? &found->second : nullptr;
  }

  SCGongChengWarInfo Info() const {
    SCGongChengWarInfo info{.occupy_name = Occupier() != nullptr ? Occupier()->name : std::string()};
    for (const auto& [id, guild] : guilds_->Guilds()) info.guild_name_list.push_back(guild.name);
    return info;
  }

  void ToEveryRole(const auto& message) {
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) session->Send(message);
  }

  Game& game_;
  std::shared_ptr<GuildRules> guilds_;
  int64_t ends_at_ = 0;    // Unix time the running war ends; 0 while none runs.
  int64_t last_slot_ = 0;  // The calendar's last war hour, which a war has had.
  int32_t occupier_id_ = 0;
  bool was_fought_ = false;
  bool is_loaded_ = false;
  SCGongChengWarWinInfo winners_;
  std::set<int32_t> fought_;  // The guilds that have fought in the war under way.
  OwedAwards owed_;
};

}  // namespace

CastellanQuery AddCastleWarHandlers(Game& game, ControlRegistry& control,
                                    std::shared_ptr<GuildRules> guilds) {
  const auto war = std::make_shared<CastleWar>(game, std::move(guilds));
  game.On<CSGetGcWinInfo>(Stage::IN_WORLD, [war](Game&, Session& session, const CSGetGcWinInfo&) {
    session.Send(war->Winners());
  });
  game.role_entered
      .Connect([war](Session* session, Role*) {
        war->Tell(*session);
        war->GiveOwed(session->role_id);
      })
      .Detach();
  game.ticked.Connect([war](int64_t) { war->Tick(); }).Detach();
  control.Add("game/citywar/start", [war](const Json&) {
    war->StartNow();
    return Json::Object();
  });
  control.Add("game/citywar/state", [war](const Json&) { return war->State(); });
  return [war]() -> std::optional<uint32_t> {
    for (const CastleWarWinner& winner : war->Winners().win_guild_list)
      if (winner.pos == SOCIAL_MASK_DEF::GUILD_LEADER) return winner.role_id;
    return std::nullopt;
  };
}

}  // namespace ostrel::testserver
