/*
 * Runs two guild instances for the game server: a forbidden area that each role climbs floor by
 * floor, and a demon that a guild's members fight together. Requests to enter come in through the
 * message chain, are checked, and open or join a run held in memory. From there the kill signal,
 * the tick, scene changes and sessions leaving drive the run until it is erased and the role is
 * put at the exit. Daily counts record what has been cleared or beaten, so entry and awards depend
 * on them and not on the runs in memory. After most changes a run is told to the client as a
 * left-side panel.
 */
#include "testserver/game/handlers/GuildAreaHandlers.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/FubenMessages.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/HeldRunsCheck.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

const std::string AREA_TABLE = "server/config/GuildBoss/GuildForbAreaCfg.json";
const std::string DEMON_TABLE = "server/config/GuildBoss/GuildDemonCfg.json";
const std::string PANEL_TABLE = "server/config/fuben/CommonLeftViewConfig.json";
const std::string MONSTER_TABLE = "server/config/monster/StdMonster.json";
// The panel's view types.
constexpr uint8_t AREA_VIEW = 11, AREA_OVER_VIEW = 12, DEMON_VIEW = GUILD_DEMON_VIEW;
constexpr int MONSTER_TYPE_BOSS = 2;
constexpr const char* AREA_NAME = "行会禁地";
constexpr const char* DEMON_NAME = "行会除魔";
constexpr const char* TIP_AWARD_MAILED = "背包空间不足，奖励已通过邮件发放";
constexpr const char* MAIL_TITLE = "行会活动奖励";
constexpr const char* MAIL_CONTENT = "背包空间不足，未能放入背包的奖励随邮件附上。";

// One role's visit of the forbidden area.
struct AreaVisit {
  int floor = 1;  // From 1.
  // Ids still standing. AreaKill takes an id out as its kill arrives, so a `bosses` set that
  // becomes empty there is what clears the floor, whatever is left in `monsters`.
  std::set<int64_t> monsters;
  std::set<int64_t> bosses;
  int called = 0;         // The floor's monsters called up.
  int kills = 0;          // Of them, those killed.
  // Set once at entry and not renewed on later floors: the time covers the whole visit.
  int64_t ends_at = 0;    // Unix seconds: `lastTime` after the entry.
  // Zero until the last floor is cleared, so `leaves_at > 0` also serves throughout as the mark of
  // a passed visit.
  int64_t leaves_at = 0;  // Once the last floor is cleared: when the role is sent out.
  int64_t day = 0;        // The server day of its entry, whose floors cleared the store keeps.
};

// A guild's demon of the day while its members fight it.
struct DemonFight {
  int64_t descends_at = 0;  // Unix seconds.
  // Zero both before the descent and after the fall, so it has to be read together with `beaten`
  // to tell the two apart.
  int64_t boss_id = 0;      // The boss's object once it has descended.
  std::set<uint32_t> members;
  std::set<uint32_t> paid;  // The members paid at its fall.
  bool beaten = false;
  int64_t day = 0;  // The server day it was opened on, whose demon beaten the store keeps.
};

// The award rows of a panel row (by view type) that `keep` selects, as the awards' entries.
Json PanelAwards(const Json& panels, int view_type, const std::function<bool(const Json&)>& keep) {
  Json awards = Json::Array();
  for (const Json& row : panels["ViewConfig"].At(static_cast<size_t>(view_type - 1))["awards"].Items()) {
    if (!keep(row)) continue;
    awards.Push(Json::Object(
        {{"type", row["type"]}, {"id", row["id"]}, {"count", row["count"]}, {"bind", row["bind"]}}));
  }
  return awards;
}

// The panel's numbers are unsigned, so the value is clamped before the cast: a countdown of -5 is
// shown as 0 and does not wrap to 4294967291.
LeftViewParam Number(int64_t value) {
  return {.number = static_cast<uint32_t>(std::clamp<int64_t>(value, 0, UINT32_MAX))};
}

// Holds the runs of both instances. MayEnter keeps a role from starting a second run while it is
// in one, which lets the lookups by role stop at their first match. When a role is sent out, its
// run is erased before it is moved, so the scene change that follows finds nothing left to end.
class GuildAreas {
 public:
  GuildAreas(Game& game, std::shared_ptr<SceneRules> scenes)
      : game_(game),
        scenes_(std::move(scenes)),
        floors_cleared_(game.world, "role_guild_forbidden_floors", 0),
        demons_beaten_(game.world, "guild_demon_days", 0, "guild_id") {
    compared_ = game.world.CompareHeld([this](World& kept) { return RunsDifference(kept); });
  }

  Json Area() const { return game_.world.Table(AREA_TABLE); }
  Json Demon() const { return game_.world.Table(DEMON_TABLE); }
  // A table without a numeric `fubenId` claims no request, which then goes on to the handlers
  // chained earlier.
  bool IsArea(int fuben_id) const {
    return Area()["fubenId"].IsNumber() && Area()["fubenId"].AsInt() == fuben_id;
  }
  bool IsDemon(int fuben_id) const {
    return Demon()["fubenId"].IsNumber() && Demon()["fubenId"].AsInt() == fuben_id;
  }

  // Entries.

  void EnterArea(Session& session, Role& role) {
    const Json table = Area();
    if (!MayEnter(session, role, table, AREA_NAME)) return;
    const size_t floors = table["floor"].Size();
    const int64_t cleared = floors_cleared_.Of(role.id);
    if (floors == 0 || cleared >= static_cast<int64_t>(floors))
      return Refuse(session, "every floor is cleared today", "今日行会禁地已全部通关，请明日再来");
    const int floor = static_cast<int>(cleared) + 1;
    // Recorded before the teleport, because SceneChanged compares the role's scene with the floor
    // of its visit. The end lies at least one second ahead, even where `lastTime` is 0.
    AreaVisit& visit = areas_[role.id] =
        AreaVisit{.floor = floor,
                  .ends_at = game_.world.Now() + std::max<int64_t>(1, table["lastTime"].AsInt64()),
                  .day = ServerToday(game_.world)};
    const Tile entry{table["enterPos"].At(0).AsInt(), table["enterPos"].At(1).AsInt()};
    if (!scenes_->Teleport(role, FloorRow(floor)["sceneId"].AsInt(), entry)) {
      // The visit must not outlive a failed teleport, or MayEnter would refuse the role's next try
      // as already inside.
      areas_.erase(role.id);
      return Refuse(session, "the first floor cannot be entered", "现在不能进入行会禁地");
    }
    Log(fmt::format("role {} entered the forbidden area at floor {}", role.id, floor));
    session.Send(SCGEnterFubenReq{});  // The entry is answered: the guild window closes.
    // The monsters are called before the panel is told, since the panel shows their number and the
    // bosses left.
    CallFloor(role, visit);
    TellArea(session, visit);
  }

  // The first member to enter opens the guild's fight and starts the countdown to the descent;
  // those who come later join the same fight and the same countdown.
  void EnterDemon(Session& session, Role& role) {
    const Json table = Demon();
    if (!MayEnter(session, role, table, DEMON_NAME)) return;
    const auto guild_id = static_cast<int32_t>(role.attr.GetInt(OBJ_ATTR::ACTOR_GUILD_ID));
    const int need = table["NeedGuildLevel"].AsInt();
    // Without a source of guild levels the level counts as 0, so any table that asks for level 1
    // or more refuses the entry.
    const int level = game_.guild_level_of ? game_.guild_level_of(guild_id) : 0;
    if (level < need)
      return Refuse(session, fmt::format("guild level {} below {}", level, need),
                    fmt::format("行会等级达到{}级才能进入行会除魔", need));
    if (demons_beaten_.Of(guild_id) > 0)
      return Refuse(session, "the guild's demon is beaten today", "今日行会魔王已被击败，请明日再来");
    // Read before `demons_[guild_id]`, which creates a missing entry and would make each fight
    // look already open.
    const bool opens = !demons_.contains(guild_id);
    DemonFight& fight = demons_[guild_id];
    if (opens) {
      fight.descends_at = game_.world.Now() + GUILD_DEMON_DESCENT_SECONDS;
      fight.day = ServerToday(game_.world);
    }
    fight.members.insert(role.id);
    const Tile entry{table["enterPos"].At(0).AsInt(), table["enterPos"].At(1).AsInt()};
    // A failed teleport takes back what this entry did: the member goes, and so does the fight if
    // this role opened it. Otherwise a countdown would run on with nobody inside.
    if (!scenes_->Teleport(role, table["SceneID"].AsInt(), entry)) {
      fight.members.erase(role.id);
      if (opens) demons_.erase(guild_id);
      return Refuse(session, "the demon's scene cannot be entered", "现在不能进入行会除魔");
    }
    Log(fmt::format("role {} entered the demon of guild {}", role.id, guild_id));
    session.Send(SCGEnterFubenReq{});
    TellDemon(session, fight);
  }

  // The panels' leave.
  bool LeaveByPanel(Session& session, int view_type) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return true;
    if (view_type == AREA_VIEW || view_type == AREA_OVER_VIEW) {
      if (!areas_.contains(role->id)) {
        Refuse(session, "not in the forbidden area", "你不在行会禁地中");
        return true;
      }
      EndArea(*role, "its panel's leave");
      return true;
    }
    if (view_type == DEMON_VIEW) {
      if (DemonOf(role->id) == nullptr) {
        Refuse(session, "not in the guild demon", "你不在行会除魔中");
        return true;
      }
      LeaveDemon(*role);
      return true;
    }
    return false;
  }

  // What the game's signals bring.

  void Killed(uint32_t role_id, int64_t obj_id) {
    if (auto found = areas_.find(role_id); found != areas_.end()) AreaKill(role_id, found->second, obj_id);
    for (auto& [guild_id, fight] : demons_)
      if (fight.boss_id == obj_id && !fight.beaten) return DemonFell(guild_id, fight);
  }

  void Tick() {
    const int64_t now = game_.world.Now();
    // The visits that are over are gathered first and ended afterwards, because EndArea erases
    // from `areas_` and would invalidate the iterator of this loop.
    std::vector<std::pair<uint32_t, std::string>> over;
    for (const auto& [role_id, visit] : areas_) {
      // A passed visit ends quietly at `leaves_at`, and an empty tip marks that case. The time
      // limit still holds after the pass: if `ends_at` comes first, the visit ends then, with the
      // tip.
      if (visit.leaves_at > 0 && now >= visit.leaves_at)
        over.emplace_back(role_id, "");
      else if (now >= visit.ends_at)
        over.emplace_back(role_id, "行会禁地时间已到");
    }
    for (const auto& [role_id, tip] : over) {
      Role* role = game_.world.FindRole(role_id);
      // A visit whose role is not found stays in the map and is looked at again on the next tick.
      if (role == nullptr) continue;
      if (Session* session = SessionOf(role_id); session != nullptr && !tip.empty())
        TellRefusal(*session, tip);
      EndArea(*role, tip.empty() ? "its pass" : "its time");
    }
    for (auto& [guild_id, fight] : demons_) {
      // `beaten` is needed beside `boss_id`, which is 0 again after the fall; without it a beaten
      // demon would descend a second time.
      if (fight.boss_id != 0 || fight.beaten || now < fight.descends_at) continue;
      Descend(guild_id, fight);
    }
  }

  // A role that leaves a visit's scene by a road of its own has ended the visit.
  void SceneChanged(Session& session, const Role& role) {
    if (const auto found = areas_.find(role.id); found != areas_.end()) {
      if (role.scene_id != FloorRow(found->second.floor)["sceneId"].AsInt()) {
        // Picked before the erase: a passed visit has the closing panel open, a running one the
        // floor's panel, and the message has to close the one on show.
        const uint8_t shown = found->second.leaves_at > 0 ? AREA_OVER_VIEW : AREA_VIEW;
        ClearMonsters(found->second);
        areas_.erase(found);
        session.Send(SCCommonLeftViewInfo{.info = {.viewType = shown, .openState = 0}});
        Log(fmt::format("the forbidden area of role {} ended: it left for scene {}", role.id, role.scene_id));
      }
    }
    if (DemonOf(role.id) != nullptr && role.scene_id != Demon()["SceneID"].AsInt()) {
      DropMember(role.id);
      session.Send(SCCommonLeftViewInfo{.info = {.viewType = DEMON_VIEW, .openState = 0}});
    }
  }

  // A floor's doors open once it is cleared; a role on a floor outside a visit finds them shut.
  bool MayPassDoor(Session& session, const Role& role) {
    const Json floors = Area()["floor"];
    const auto on_floor = std::ranges::any_of(
        floors.Items(), [&](const Json& floor) { return floor["sceneId"].AsInt() == role.scene_id; });
    if (!on_floor) return true;
    TellRefusal(session, "击杀本层首领后才能前往下一层");
    return false;
  }

  // Ends the run of a role whose session is leaving. Its place is set directly at the exit,
  // without a teleport, so that it is not left standing in an instance whose run is gone.
  void Forget(const Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (const auto found = areas_.find(role->id); found != areas_.end()) {
      ClearMonsters(found->second);
      areas_.erase(found);
      PlaceAtExit(*role, Area(), false);
    }
    if (DemonOf(role->id) != nullptr) {
      DropMember(role->id);
      PlaceAtExit(*role, Demon(), false);
    }
  }

 private:
  Session* SessionOf(uint32_t role_id) { return game_.SessionOf(role_id); }
  static void Refuse(Session& session, std::string_view why, std::string tip) {
    RefuseWithTip(session, "a guild instance", why, std::move(tip));
  }

  bool MayEnter(Session& session, const Role& role, const Json& table, std::string_view name) {
    // Checked first, because the level test below and the callers' own steps read fields of this
    // table.
    if (!table.IsObject()) {
      Refuse(session, fmt::format("no table of {}", name), TIP_NOT_POSSIBLE);
      return false;
    }
    if (areas_.contains(role.id) || DemonOf(role.id) != nullptr) {
      Refuse(session, "already inside a guild instance", "你已经在行会活动中");
      return false;
    }
    if (role.attr.GetInt(OBJ_ATTR::ACTOR_GUILD_ID) <= 0) {
      Refuse(session, "has no guild", fmt::format("加入行会后才能进入{}", name));
      return false;
    }
    const int need = table["enterLevel"].AsInt();
    if (role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < need) {
      Refuse(session, fmt::format("below level {}", need), fmt::format("等级达到{}级才能进入{}", need, name));
      return false;
    }
    return true;
  }

  // In the check mode: each visit held fights the floor above those its day keeps cleared, and each demon
  // fight is beaten as its guild's day keeps it.
  std::optional<std::string> RunsDifference(World& kept) {
    // A running visit on floor 3 goes with 2 floors kept, but once floor 3 is passed as the last
    // one, 3 are kept while the visit still says 3. `passed` tells the comparison which of the two
    // holds.
    std::map<uint32_t, AreaFloor> floors;
    for (const auto& [role_id, visit] : areas_)
      floors.emplace(role_id,
                     AreaFloor{.floor = visit.floor, .passed = visit.leaves_at > 0, .day = visit.day});
    if (auto difference = GuildAreaFloorsDifference(floors, kept)) return difference;
    std::map<int32_t, DemonDay> fights;
    for (const auto& [guild_id, fight] : demons_)
      fights.emplace(guild_id, DemonDay{.beaten = fight.beaten, .day = fight.day});
    return GuildDemonsDifference(fights, kept);
  }

  // Floors count from 1 and the table's rows from 0; a visit's floor is therefore at least 1 and
  // at most the number of rows.
  Json FloorRow(int floor) const { return Area()["floor"].At(static_cast<size_t>(floor - 1)); }

  Json MonsterRow(int monster_id, int type) const {
    Json row = game_.world.Table(MONSTER_TABLE)[std::to_string(monster_id)];
    if (!row.IsObject()) {
      ErrorLog("guild instances: no monster row", monster_id);
      row = Json::Object({{"name", "禁地魔物"}, {"hp", 100}, {"level", 70}});
    }
    row.Set("monster_id", monster_id);
    row.Set("monster_type", type);
    return row;
  }

  // The floor's monsters and bosses round the role.
  void CallFloor(const Role& role, AreaVisit& visit) {
    const Json floor = FloorRow(visit.floor);
    const Tile here{static_cast<int>(role.attr.Get(OBJ_ATTR::ENTITY_X)),
                    static_cast<int>(role.attr.Get(OBJ_ATTR::ENTITY_Y))};
    const auto call = [&](const Json& rows, int type, std::set<int64_t>& into) {
      // Each entry is a pair of monster id and count: [7, 3] asks for three of monster 7. The ids
      // that come back are what is recorded, so if two were placed, `called` grows by two and the
      // panel does not wait for a third.
      for (const Json& entry : rows.Items())
        for (const int64_t id : scenes_->SpawnMonsters(
                 role.scene_id, here, MonsterRow(entry.At(0).AsInt(), type), entry.At(1).AsInt()))
          into.insert(id);
    };
    call(floor["monster"], MONSTER_TYPE_COMMON, visit.monsters);
    call(floor["boss"], MONSTER_TYPE_BOSS, visit.bosses);
    visit.called = static_cast<int>(visit.monsters.size());
    visit.kills = 0;
  }

  // Ordinary monsters only move the panel's counter; it is the last boss that clears the floor. An
  // object that belongs to neither set changes nothing.
  void AreaKill(uint32_t role_id, AreaVisit& visit, int64_t obj_id) {
    Session* session = SessionOf(role_id);
    Role* role = game_.world.FindRole(role_id);
    if (session == nullptr || role == nullptr) return;
    // A kill that the store undoes leaves its monster standing, with the scene, and the visit as it is now.
    if ((visit.monsters.contains(obj_id) || visit.bosses.contains(obj_id)) && game_.world.HasStore())
      game_.world.Store().OnUndo([this, role_id, before = visit] { areas_[role_id] = before; });
    if (visit.monsters.erase(obj_id) > 0) {
      ++visit.kills;
      return TellArea(*session, visit);
    }
    if (visit.bosses.erase(obj_id) == 0) return;
    if (!visit.bosses.empty()) return TellArea(*session, visit);
    // Nothing may use `visit` after this call: ClearFloor can end in EndArea, which erases it from
    // the map.
    ClearFloor(*session, *role, visit);
  }

  // The floor's bosses have fallen: its awards, once a server day, then the next floor, or the pass.
  void ClearFloor(Session& session, Role& role, AreaVisit& visit) {
    const Json table = Area();
    const int floor = visit.floor;
    // With 2 floors kept, clearing floor 3 passes (2 < 3), pays and keeps 3. A count already at 3
    // skips the awards, but the visit still moves on.
    if (floors_cleared_.Of(role.id) < floor) {
      const Json awards = PanelAwards(game_.world.Table(PANEL_TABLE), AREA_VIEW, [floor](const Json& row) {
        return row["awardIndex"].AsInt() == floor;
      });
      Pay(session, role, awards, fmt::format("the forbidden area's floor {}", floor), [&] {
        // Thrown so that a count that could not be kept fails the whole step: the awards must not
        // be given without the record that stops them from being given again.
        if (!floors_cleared_.Keep(role.id, floor)) throw std::runtime_error("the floor is not kept");
      });
    }
    Log(fmt::format("role {} cleared floor {} of the forbidden area", role.id, floor));
    const Json next_at = FloorRow(floor)["TeleportPos"];
    // On the last floor, 5 of 5 for instance, or where the row names no position to go on to, the
    // visit counts as passed. The role stays in the scene until Tick sees `leaves_at` come due.
    if (static_cast<size_t>(floor) >= table["floor"].Size() || next_at.Size() < 2) {
      visit.leaves_at = game_.world.Now() + std::max<int64_t>(0, table["passExitFbTime"].AsInt64());
      ClearMonsters(visit);
      return TellAreaOver(session, visit);
    }
    // What is left of the old floor goes before the new one is called, as CallFloor adds to the
    // same sets and counts them.
    ClearMonsters(visit);
    // Raised before the teleport, so that SceneChanged compares the new scene with the new floor
    // and does not take the move for a departure.
    ++visit.floor;
    if (!scenes_->Teleport(role, FloorRow(visit.floor)["sceneId"].AsInt(),
                           {next_at.At(0).AsInt(), next_at.At(1).AsInt()})) {
      TellRefusal(session, "无法前往下一层");
      return EndArea(role, "the next floor cannot be entered");
    }
    CallFloor(role, visit);
    TellArea(session, visit);
  }

  // Gives the awards with `keep` in one transaction; a bag without room has them mailed, with `keep`.
  void Pay(Session& session, Role& role, const Json& awards, std::string_view what,
           const std::function<void()>& keep) {
    // True means that the awards are in the bag and `keep` has run with them, so the mail below is
    // the second try and runs `keep` itself.
    if (GiveAwards(game_, role, awards, ItemGetType::AwardItem, what, keep)) return;
    std::vector<MailReward> rewards;
    for (const Json& award : awards.Items())
      rewards.push_back({.type = static_cast<uint8_t>(award["type"].AsInt()),
                         .id = static_cast<uint16_t>(award["id"].AsInt()),
                         .count = static_cast<uint32_t>(award["count"].AsInt64()),
                         .bind = TableFlag(award["bind"])});
    // `post_mail` may be unset, and is tested before the transaction begins. Inside it the count
    // comes first and the mail second; a mail that fails throws, so that the count does not stand
    // without its award.
    const bool mailed = game_.post_mail && game_.world.Store().Transact(what, [&](SQLite::Database&) {
      if (keep) keep();
      if (!game_.post_mail(role.id, MAIL_TITLE, MAIL_CONTENT, rewards))
        throw std::runtime_error("the award is not mailed");
    });
    if (mailed) return TellRefusal(session, TIP_AWARD_MAILED);
    Refuse(session, fmt::format("{}: its award is not given", what), "背包空间不足，奖励未能发放");
  }

  // The sets are emptied along with the despawning, so a second call on the same visit finds
  // nothing to remove.
  void ClearMonsters(AreaVisit& visit) {
    for (const int64_t id : visit.monsters) scenes_->Despawn(id, false);
    for (const int64_t id : visit.bosses) scenes_->Despawn(id, false);
    visit.monsters.clear();
    visit.bosses.clear();
  }

  // The four params are, in order, the floor, the kills, the monsters called and the bosses still
  // standing. The remaining time is floored at 0 before the unsigned cast, so a visit 3 seconds
  // past its end shows 0 and not a huge number.
  void TellArea(Session& session, const AreaVisit& visit) {
    session.Send(SCCommonLeftViewInfo{
        .info = {.viewType = AREA_VIEW,
                 .openState = 1,
                 .awardIndex = static_cast<uint8_t>(visit.floor),
                 .isShowGetAward = static_cast<uint8_t>(floors_cleared_.Of(session.role_id) >= visit.floor),
                 .remainTime = static_cast<uint32_t>(std::max<int64_t>(0, visit.ends_at - game_.world.Now())),
                 .params = {Number(visit.floor), Number(visit.kills), Number(visit.called),
                            Number(static_cast<int64_t>(visit.bosses.size()))}}});
  }

  // Two messages, since the floor's panel and the closing panel are separate views: the first is
  // closed, then the other opens with the seconds left until the role is sent out.
  void TellAreaOver(Session& session, const AreaVisit& visit) {
    session.Send(SCCommonLeftViewInfo{.info = {.viewType = AREA_VIEW, .openState = 0}});
    session.Send(SCCommonLeftViewInfo{.info = {.viewType = AREA_OVER_VIEW,
                                               .openState = 1,
                                               .remainTime = static_cast<uint32_t>(std::max<int64_t>(
                                                   0, visit.leaves_at - game_.world.Now()))}});
  }

  // The visit is over: its monsters go, the panel closes and the role is sent out.
  void EndArea(Role& role, std::string_view why) {
    // A role without a visit is left where it is, so a second call does no harm.
    const auto found = areas_.find(role.id);
    if (found == areas_.end()) return;
    // Whatever is needed from the visit is read before the erase, after which `found` is no longer
    // valid.
    const bool passed = found->second.leaves_at > 0;
    ClearMonsters(found->second);
    areas_.erase(found);
    Log(fmt::format("the forbidden area of role {} is over: {}", role.id, why));
    if (Session* session = SessionOf(role.id))
      session->Send(
          SCCommonLeftViewInfo{.info = {.viewType = passed ? AREA_OVER_VIEW : AREA_VIEW, .openState = 0}});
    PlaceAtExit(role, Area(), true);
  }

  void PlaceAtExit(Role& role, const Json& table, bool is_online) {
    const int scene_id = table["exitScene"].AsInt();
    const Json at = table["exitPos"];
    // An offline role has only its stored place changed; one that is online goes through Teleport,
    // which can fail, and is then told that it stays.
    if (!is_online) return void(game_.world.SetPlace(role, scene_id, at.At(0).AsInt(), at.At(1).AsInt()));
    if (!scenes_->Teleport(role, scene_id, {at.At(0).AsInt(), at.At(1).AsInt()}))
      RefuseWithTip(SessionOf(role.id), role.id, "a guild instance's exit", "the exit scene is closed",
                    "无法离开行会活动场景");
  }

  // The demon.

  DemonFight* DemonOf(uint32_t role_id) {
    for (auto& [guild_id, fight] : demons_)
      if (fight.members.contains(role_id)) return &fight;
    return nullptr;
  }

  void TellDemon(Session& session, const DemonFight& fight) {
    // The seconds to the descent, or 0 once the demon is down or beaten: with `descends_at` 60
    // seconds ahead the panel gets 60.
    const int64_t left = fight.boss_id != 0 || fight.beaten ? 0 : fight.descends_at - game_.world.Now();
    session.Send(SCCommonLeftViewInfo{
        .info = {.viewType = DEMON_VIEW,
                 .openState = 1,
                 .isShowGetAward = static_cast<uint8_t>(fight.paid.contains(session.role_id)),
                 .params = {Number(fight.beaten ? 1 : 0), Number(left)}}});
  }
  void TellMembers(const DemonFight& fight) {
    for (const uint32_t member : fight.members)
      if (Session* session = SessionOf(member)) TellDemon(*session, fight);
  }

  void Descend(int32_t guild_id, DemonFight& fight) {
    const Json table = Demon();
    const Tile at{table["enterPos"].At(0).AsInt(), table["enterPos"].At(1).AsInt()};
    const std::vector<int64_t> ids = scenes_->SpawnMonsters(
        table["SceneID"].AsInt(), at, MonsterRow(table["BossID"].AsInt(), MONSTER_TYPE_BOSS), 1);
    // With no boss placed, `boss_id` stays 0 and the descent is put off by the full countdown,
    // which keeps Tick from trying again at each call.
    if (ids.empty()) {
      fight.descends_at = game_.world.Now() + GUILD_DEMON_DESCENT_SECONDS;  // Tried again later.
      return ErrorLog("guild instances: the demon of guild", guild_id, "has no room to descend");
    }
    fight.boss_id = ids.front();
    Log(fmt::format("the demon of guild {} descended", guild_id));
    TellMembers(fight);
  }

  // The demon fell: the guild's day is kept, and every member in its scene is paid. A fall that the store
  // does not keep leaves the fight as it is now: the scene stands the demon again with it.
  void DemonFell(int32_t guild_id, DemonFight& fight) {
    const Json table = Demon();
    // Registered before anything changes, so the copy still holds the boss's id and an unbeaten
    // fight.
    if (game_.world.HasStore())
      game_.world.Store().OnUndo([this, guild_id, before = fight] { demons_[guild_id] = before; });
    // The day's count comes before the awards: if it is not kept, nobody is paid and the fight is
    // not marked as beaten.
    if (!demons_beaten_.Keep(guild_id, 1))
      return ErrorLog("guild instances: the store did not keep the demon of guild", guild_id);
    fight.beaten = true;
    fight.boss_id = 0;
    const Json awards =
        PanelAwards(game_.world.Table(PANEL_TABLE), DEMON_VIEW, [](const Json&) { return true; });
    for (const uint32_t member : fight.members) {
      Role* role = game_.world.FindRole(member);
      Session* session = SessionOf(member);
      // Members without a role or session, or standing in another scene, get no award and stay out
      // of `paid`, which the panel's award flag and the log's count are taken from.
      if (role == nullptr || session == nullptr || role->scene_id != table["SceneID"].AsInt()) continue;
      // No `keep` is passed, as the guild's count has been kept above for all members at once; Pay
      // tests for the empty function before calling it.
      Pay(*session, *role, awards, "the guild demon", {});
      fight.paid.insert(member);
    }
    Log(fmt::format("the demon of guild {} is beaten by {} members", guild_id, fight.paid.size()));
    TellMembers(fight);
  }

  // A member leaves the demon by its panel: it is sent out, and the panel closes as it leaves the scene.
  void LeaveDemon(Role& role) {
    // Dropped before the move, so SceneChanged no longer finds the role among the members and the
    // panel is not closed twice.
    DropMember(role.id);
    if (Session* session = SessionOf(role.id))
      session->Send(SCCommonLeftViewInfo{.info = {.viewType = DEMON_VIEW, .openState = 0}});
    PlaceAtExit(role, Demon(), true);
  }

  // The last member to leave an undefeated demon takes it away with it.
  void DropMember(uint32_t role_id) {
    for (auto it = demons_.begin(); it != demons_.end(); ++it) {
      if (it->second.members.erase(role_id) == 0) continue;
      if (it->second.members.empty()) {
        // After a fall `boss_id` is 0 and there is nothing to take away; before one, the next
        // member to enter opens a new fight with a new countdown.
        if (it->second.boss_id != 0) scenes_->Despawn(it->second.boss_id, false);
        // The erase invalidates `it`, so the loop must not go on; the return below sees to that.
        demons_.erase(it);
      }
      return;
    }
  }

  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
  DailyCounts floors_cleared_;  // By role: the floors of the forbidden area cleared on the server's day.
  DailyCounts demons_beaten_;   // By guild: 1 once its demon of the server's day is beaten.
  std::map<uint32_t, AreaVisit> areas_;   // By role.
  std::map<int32_t, DemonFight> demons_;  // By guild.
  // Declared last and so destroyed first, before the maps that its callback reads through `this`.
  Subscription compared_;                 // In the check mode.
};

}  // namespace

void AddGuildAreaHandlers(Game& game, std::shared_ptr<SceneRules> scenes) {
  // A copy of its own, because `scenes` is moved into the object below and the scene callbacks are
  // still to be set.
  const std::shared_ptr<SceneRules> scene_rules = scenes;
  // The handlers chained and connected on the game share ownership of this object, which keeps it
  // alive after the function returns.
  auto areas = std::make_shared<GuildAreas>(game, std::move(scenes));
  game.Chain<CSGEnterFubenReq>(Stage::IN_WORLD,
                               [areas](Game& game, Session& session, const CSGEnterFubenReq& request,
                                       const Game::Earlier<CSGEnterFubenReq>& others) {
                                 Role* role = game.world.FindRole(session.role_id);
                                 if (role != nullptr && areas->IsArea(request.fuben_id))
                                   return areas->EnterArea(session, *role);
                                 if (role != nullptr && areas->IsDemon(request.fuben_id))
                                   return areas->EnterDemon(session, *role);
                                 // Reached for other instances' ids and when the session has no
                                 // role: the request passes to the handler chained before, if
                                 // there is one.
                                 if (others) others(session, request);
                               });
  game.Chain<CSComLeftViewOnClkBtn>(Stage::IN_WORLD,
                                    [areas](Game&, Session& session, const CSComLeftViewOnClkBtn& press,
                                            const Game::Earlier<CSComLeftViewOnClkBtn>& others) {
                                      // Only button 1 is taken as leaving; other buttons go to the
                                      // earlier handlers even on this code's own panels.
                                      if (press.btnIndex == 1 && areas->LeaveByPanel(session, press.viewType))
                                        return;
                                      if (others) others(session, press);
                                    });
  game.monster_killed
      .Connect([areas](uint32_t role_id, int, int64_t obj_id) { areas->Killed(role_id, obj_id); })
      .Detach();
  game.ticked.Connect([areas](int64_t) { areas->Tick(); }).Detach();
  game.leaving
      .Connect([areas](const Session* session) {
        // A session with role id 0 has no role whose run could be ended.
        if (session != nullptr && session->role_id != 0) areas->Forget(*session);
      })
      .Detach();
  scene_rules->scene_changed
      .Connect([weak = std::weak_ptr<GuildAreas>(areas)](Session* session, const Role* role) {
        if (const auto held = weak.lock(); held && session != nullptr) held->SceneChanged(*session, *role);
      })
      .Detach();
  scene_rules->door_guard = [weak = std::weak_ptr<GuildAreas>(areas)](Session& session, const Role& role,
                                                                      int) {
    const auto held = weak.lock();
    // Once the object is gone there are no floors to guard, and the door is open.
    return held == nullptr || held->MayPassDoor(session, role);
  };
}

}  // namespace ostrel::testserver
