#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/EquipmentItems.h"
#include "testserver/game/handlers/ExpFubenHandlers.h"
#include "testserver/game/handlers/FightUndo.h"
#include "testserver/game/handlers/HeldRunsCheck.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Must.h"
#include "testserver/game/handlers/PricedSale.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr uint8_t PANEL_VIEW = 1, LEAVE_BUTTON = 1;  // The experience dungeon's panel and its 退出.
constexpr std::string_view ENTER = "expfb_enter";
constexpr std::string_view CLOSE = "CloseNpcDialog";
constexpr int64_t EXP_UNIT = 10000;  // The panel shows the experience in 万.

void Tip(Session& session, std::string text) {
  session.Send(SCSystemTipsMsg{.tips_type = tagTipmsgType::ttTipmsgWindow, .content = std::move(text)});
}

// A visit under way, held while the server runs.
struct Visit {
  int64_t ends_at = 0;  // Unix time.
  int64_t day = 0;      // The server day of its entry.
  bool given = false;   // A monster of it has been killed: its entry is spent.
  // What the last mage summoned cost, while it has struck no monster.
  int64_t mage_ingots = 0;
  int64_t mage_tokens = 0;
  int wave = 0;         // 0 until the first wave is called up.
  int kills = 0;        // Of the wave under way.
  int64_t experience = 0;
  bool finished = false;
  std::set<int64_t> monsters;  // Those of the wave still standing.
  int mages_used = 0;
  int64_t mage_until = 0;  // Unix time; the mage fights while the clock is before it.
  int64_t next_strike = 0;

  // What the store keeps of it: what of it is paid back should the server lose it.
  Json Record() const {
    return Json::Object({{"day", day}, {"given", given}, {"ingots", mage_ingots}, {"tokens", mage_tokens}});
  }
};

using Visits = std::map<uint32_t, Visit>;

// The experience dungeon (the world file's exp_fuben): its envoy takes a role of its level in, a few times a
// server day (kept in the store); its start button calls up the first wave, and each wave killed calls up
// the next and is a deed that the achievements count (Game::deed_done); each kill pays the dungeon's
// experience at once; a summoned mage kills one monster of the wave
// every few seconds for a while. The time, the panel's 退出 and leaving the world end the visit, settled.
class ExpFuben {
 public:
  ExpFuben(Game& game, std::shared_ptr<SceneRules> scenes)
      : game_(game),
        scenes_(std::move(scenes)),
        days_(game.world, "role_exp_fuben_days", 0),
        paid_(game.world, "role_exp_fuben_visits"),
        items_(game),
        visits_(std::make_shared<Visits>()) {
    compared_ = game.world.CompareHeld([this](World& kept) { return VisitsDifference(kept); });
  }

  // The envoy's page and its button. False for another NPC.
  bool Talk(Session& session, int64_t obj_id, int npc_id, const std::string& func) {
    if (Rules().IsNull() || npc_id != Rules()["npc_id"].AsInt()) return false;
    if (func.empty()) {
      const std::string text = fmt::format(
          "经验副本中怪物一波接一波，击杀越多，获得的经验越多。进入后点击“开始刷怪”召唤第一波怪物。"
          "{}级可进入，今日已进入{}/{}次。",
          Rules()["level"].AsInt(), UsedToday(session.role_id), Rules()["entries"].AsInt());
      session.Send(SCNpcTalkAck{
          .is_open = 1,
          .obj_id = obj_id,
          .talk_str = fmt::format("npc{}<{}<#BN进入副本/b@{}><#BN离开/b@{}>", npc_id, text, ENTER, CLOSE)});
      return true;
    }
    session.Send(SCNpcTalkAck{.is_open = 0, .obj_id = obj_id});
    if (func == ENTER) {
      Enter(session);
    } else if (func != CLOSE) {
      RefuseWithTip(session, fmt::format("function {} of NPC {}", func, npc_id),
                    "the NPC has no such function", TIP_NOT_POSSIBLE);
    }
    return true;
  }

  void Request(Session& session, const CSExpFbReq& request) {
    auto found = visits_->find(session.role_id);
    if (found == visits_->end())
      return RefuseWithTip(session, "an experience dungeon request", "not in the dungeon",
                           "你不在经验副本中");
    Visit& visit = found->second;
    switch (request.request_type) {
      case EXP_FB_QEQ_TYPE::SUMMON_MAGE:
        return Summon(session, visit, true);
      case EXP_FB_QEQ_TYPE::BUY_MAGE:
        return Summon(session, visit, false);
      case EXP_FB_QEQ_TYPE::FLUSH_MONSTER:
        if (visit.finished)
          return RefuseWithTip(session, "a wave of the experience dungeon", "all waves are done",
                               "所有波次已完成");
        if (visit.wave > 0)
          return RefuseWithTip(session, "a wave of the experience dungeon", "the waves run already",
                               "怪物已经刷新，消灭本波怪物后自动刷新下一波");
        Remember(session.role_id);
        return NextWave(session, visit);
    }
    RefuseWithTip(session,
                  fmt::format("experience dungeon request {}", static_cast<int>(request.request_type)),
                  "no such request", TIP_NOT_POSSIBLE);
  }

  // The panel's 退出. False for another panel's button.
  bool Press(Session& session, const CSComLeftViewOnClkBtn& press) {
    if (press.viewType != PANEL_VIEW || press.btnIndex != LEAVE_BUTTON) return false;
    if (!visits_->contains(session.role_id))
      RefuseWithTip(session, "leaving the experience dungeon", "not in it", "你不在经验副本中");
    else if (!End(session, ""))
      RefuseWithTip(session, "leaving the experience dungeon", "it was not kept", TIP_TRY_AGAIN);
    return true;
  }

  // A monster killed by a role, or by its mage (`by_mage`).
  void Killed(uint32_t role_id, int64_t obj_id, bool by_mage) {
    auto found = visits_->find(role_id);
    if (found == visits_->end() || !found->second.monsters.contains(obj_id)) return;
    Remember(role_id);
    Visit& visit = found->second;
    visit.monsters.erase(obj_id);
    Session* session = SessionOf(game_, role_id);
    if (session == nullptr) return;
    ++visit.kills;
    const bool finishing = visit.monsters.empty() && visit.wave >= Rules()["waves"].AsInt();
    PayKill(role_id, visit, by_mage, finishing);
    if (!visit.monsters.empty()) return TellPanel(*session, visit);
    // A wave cleared is the dungeon's deed: the day's task of the dungeon asks for its ten waves.
    game_.deed_done.Emit(role_id, Deed::CLEARED_EXP_WAVE, 1);
    if (!finishing) return NextWave(*session, visit);
    visit.finished = true;
    TellPanel(*session, visit);
    Tip(*session, fmt::format("经验副本已完成，共获得经验{}", visit.experience));
  }

  // On the game's clock: the mages strike, visits whose time is up end, and a wave that has lost its monsters
  // without their kills being kept (a kill the store undid) is called up again.
  void Tick() {
    for (const uint32_t role_id : std::set<uint32_t>(left_unsettled_)) SettleLeft(role_id);
    const int64_t now = game_.world.Now();
    std::vector<uint32_t> over;
    std::vector<uint32_t> emptied;
    for (auto& [role_id, visit] : *visits_) {
      if (now >= visit.ends_at) {
        over.push_back(role_id);
        continue;
      }
      if (visit.wave > 0 && !visit.finished && visit.monsters.empty()) emptied.push_back(role_id);
      while (visit.mage_until > 0 && visit.next_strike <= std::min(now, visit.mage_until - 1) &&
             !visit.monsters.empty()) {
        Remember(role_id);
        visit.next_strike += StrikeSeconds();
        const int64_t target = *visit.monsters.begin();
        scenes_->Despawn(target, true);
        Killed(role_id, target, true);  // May call up the next wave, so the loop reads the visit again.
      }
      if (visit.mage_until > 0 && now >= visit.mage_until) {
        Remember(role_id);
        visit.mage_until = 0;
      }
    }
    for (const uint32_t role_id : emptied) {
      Session* session = SessionOf(game_, role_id);
      auto found = visits_->find(role_id);
      if (session == nullptr || found == visits_->end() || !found->second.monsters.empty()) continue;
      Remember(role_id);
      CallUp(*session, found->second);
    }
    for (const uint32_t role_id : over) {
      Session* session = SessionOf(game_, role_id);
      // One the store does not settle stays, to be settled at a later tick.
      if (session != nullptr ? !End(*session, "经验副本时间已到") : !Settle(role_id))
        ErrorLog("experience dungeon: the visit of role", role_id, "is not settled at its end");
    }
  }

  // A role that comes into the dungeon's scene is told its panel; one taken out of it otherwise (a door, a
  // teleport of another feature) ends its visit.
  void SceneChanged(Session& session, const Role& role) {
    if (Rules().IsNull()) return;
    auto found = visits_->find(role.id);
    const bool inside = role.scene_id == Rules()["scene_id"].AsInt();
    if (found != visits_->end() && inside) return TellPanel(session, found->second);
    if (found != visits_->end()) Settle(role.id);
  }

  // A role that enters the world in the dungeon's scene without a visit (the server stopped during one) is
  // sent back beside the envoy.
  void Entered(Session* session, Role& role) {
    if (session != nullptr && !visits_->contains(role.id)) PayBackLost(*session, role);
    if (Rules().IsNull() || role.scene_id != Rules()["scene_id"].AsInt() || visits_->contains(role.id))
      return;
    if (!GoBack(role)) ErrorLog("experience dungeon: the way back is closed for role", role.id);
  }

  // A visit kept as under way that the server no longer holds (the server stopped during it) is lost, and
  // what it had not given goes back, together, the player told so: the day's entry (on the same server day)
  // when none of its monsters had been killed, and what its last mage cost (ingots, a token) when that mage
  // had struck no monster. A visit its player left or closed was settled at its end and is not kept.
  void PayBackLost(Session& session, Role& role) {
    if (left_unsettled_.contains(role.id)) return SettleLeft(role.id);
    const std::optional<Json> lost = paid_.Read(role.id);
    if (!lost) return;
    if ((*lost)["left"].AsBool()) {  // Left by its player, settled: erased, nothing paid back.
      if (!paid_.Erase(role.id))
        ErrorLog("experience dungeon: the left visit of role", role.id, "stays kept");
      return;
    }
    const bool entry_back =
        !(*lost)["given"].AsBool() && (*lost)["day"].AsInt64() == ServerToday(game_.world);
    const int used = UsedToday(role.id);
    const int64_t ingots = (*lost)["ingots"].AsInt64();
    const int64_t tokens = (*lost)["tokens"].AsInt64();
    const bool done =
        game_.world.Store().Transact("pay back a lost experience dungeon", [&](SQLite::Database&) {
          Must(paid_.Erase(role.id), "erase the lost visit");
          if (entry_back && used > 0) Must(days_.Keep(role.id, used - 1), "give the entry back");
          if (ingots > 0)
            Must(game_.SetAttrs(role, {{OBJ_ATTR::ACTOR_GOLD,
                                        role.attr.Get(OBJ_ATTR::ACTOR_GOLD) + static_cast<double>(ingots)}}),
                 "give the ingots back");
          if (tokens > 0)
            Must(items_
                     .Add(role.id,
                          {.item_id = static_cast<uint16_t>(Mage()["item_id"].AsInt()), .num = tokens},
                          ItemGetType::OtherGetItem)
                     .has_value(),
                 "give the tokens back");
        });
    if (!done) {
      items_.Forget();
      return ErrorLog("experience dungeon: the lost visit of role", role.id, "is not paid back");
    }
    items_.Tell();
    Log(fmt::format("the lost experience dungeon visit of role {} is paid back", role.id));
    std::string tip = entry_back && used > 0 ? "经验副本已中断，今日进入次数已返还" : "经验副本已中断";
    if (ingots > 0 || tokens > 0) tip += "，召唤守卫法师的花费已退还";
    Tip(session, std::move(tip));
  }

  // Leaving the world (a logout, a closed client) ends the visit, settled; the role is kept beside the envoy.
  // One the server's stop ends is lost, its record kept to pay back what it had not given.
  void Forget(const Session& session) {
    if (!visits_->contains(session.role_id)) return;
    // The role leaves all the same: a record the store keeps pays back at its next entry only what the
    // visit had not given.
    if (game_.is_stopping) {
      Drop(session.role_id);
    } else if (!Settle(session.role_id)) {
      // Left all the same, never paid back: its record is marked left where the store takes that, so that a
      // restart settles it too, and is erased at the role's next entry; else a later turn erases it.
      Drop(session.role_id);
      if (!paid_.Write(session.role_id, Json::Object({{"left", true}})))
        left_unsettled_.insert(session.role_id);
    }
    const Json back = Rules()["leave_to"];
    if (Role* role = game_.world.FindRole(session.role_id))
      game_.world.SetPlace(*role, back["scene_id"].AsInt(), back["x"].AsInt(), back["y"].AsInt());
  }

  Json State(uint32_t role_id) {
    auto found = visits_->find(role_id);
    Json state = Json::Object(
        {{"used", static_cast<int64_t>(UsedToday(role_id))}, {"inside", found != visits_->end()}});
    if (found == visits_->end()) return state;
    const Visit& visit = found->second;
    state.Set("wave", visit.wave);
    state.Set("kills", visit.kills);
    state.Set("experience", visit.experience);
    state.Set("finished", visit.finished);
    state.Set("monsters", static_cast<int64_t>(visit.monsters.size()));
    state.Set("mages_used", visit.mages_used);
    state.Set("mage_until", visit.mage_until);
    state.Set("ends_at", visit.ends_at);
    return state;
  }

 private:
  Json Rules() const { return game_.world.Config()["exp_fuben"]; }
  Json Mage() const { return Rules()["mage"]; }
  int64_t StrikeSeconds() const { return std::max<int64_t>(1, Mage()["strike_seconds"].AsInt64(1)); }

  int UsedToday(uint32_t role_id) { return static_cast<int>(days_.Of(role_id)); }

  void Enter(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const Json rules = Rules();
    const int level = rules["level"].AsInt();
    const int used = UsedToday(role->id);
    if (visits_->contains(role->id))
      return RefuseWithTip(session, "an experience dungeon entry", "already inside", "你已经在经验副本中");
    if (role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < level)
      return RefuseWithTip(session, "an experience dungeon entry", "below its level",
                           fmt::format("{}级才能进入经验副本", level));
    if (used >= rules["entries"].AsInt())
      return RefuseWithTip(session, "an experience dungeon entry", "no entries left today",
                           "今日经验副本次数已用完");
    // The visit is there before the scene change, which tells its panel.
    Remember(role->id);
    const Visit& visit = (*visits_)[role->id] =
        Visit{.ends_at = game_.world.Now() + rules["seconds"].AsInt64(), .day = ServerToday(game_.world)};
    const Json place = rules["place"];
    const bool kept = game_.world.Store().Transact("an experience dungeon entry", [&](SQLite::Database&) {
      Must(days_.Keep(role->id, used + 1), "count the entry");
      Must(paid_.Write(role->id, visit.Record()), "keep the visit");
      Must(scenes_->Teleport(*role, rules["scene_id"].AsInt(), {place["x"].AsInt(), place["y"].AsInt()}),
           "take the role into the dungeon's scene");
    });
    if (!kept) {
      visits_->erase(role->id);
      return RefuseWithTip(session, "an experience dungeon entry", "it was not kept", "进入失败，请稍后再试");
    }
    Log(fmt::format("role {} enters the experience dungeon ({} of {} today)", role->id, used + 1,
                    rules["entries"].AsInt()));
    session.Send(SCExpFbSummonCount{.remain_count = MagesLeft(visits_->at(role->id))});
  }

  uint8_t MagesLeft(const Visit& visit) const {
    return static_cast<uint8_t>(std::clamp(Mage()["per_visit"].AsInt() - visit.mages_used, 0, 255));
  }

  // A mage for a summoning token of the bag when `token` and the bag holds one, else for the mage's ingots.
  void Summon(Session& session, Visit& visit, bool token) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    if (MagesLeft(visit) == 0)
      return RefuseWithTip(session, "a mage of the experience dungeon", "none left",
                           "本次副本召唤次数已用完");
    if (visit.mage_until > game_.world.Now())
      return RefuseWithTip(session, "a mage of the experience dungeon", "one fights already",
                           "守卫法师正在作战");
    const int item_id = Mage()["item_id"].AsInt();
    const bool by_token = token && items_.Count(role->id, item_id) > 0;
    const int64_t price = by_token ? 0 : Mage()["ingots"].AsInt64();
    const std::optional<std::vector<AttrChange>> paid = PaymentOrRefuse(
        session, *role, Price{.money = INGOTS, .amount = price}, "a mage of the experience dungeon");
    if (!paid) return;
    // What the mage cost is kept with the visit, to be paid back should the server lose the visit before the
    // mage strikes; an earlier mage's time is over, and its cost spent.
    Visit summoned = visit;
    summoned.mage_ingots = price;
    summoned.mage_tokens = by_token ? 1 : 0;
    const bool kept =
        game_.world.Store().Transact("a mage of the experience dungeon", [&](SQLite::Database&) {
          if (by_token) Must(items_.Consume(role->id, item_id, 1), "take the token");
          if (price > 0) Must(game_.SetAttrs(*role, *paid), "take the ingots");
          Must(paid_.Write(role->id, summoned.Record()), "keep the mage's cost");
        });
    if (!kept) {
      items_.Forget();
      return RefuseWithTip(session, "a mage of the experience dungeon", "it was not kept", TIP_TRY_AGAIN);
    }
    items_.Tell();
    Remember(role->id);
    const int64_t now = game_.world.Now();
    visit.mage_ingots = summoned.mage_ingots;
    visit.mage_tokens = summoned.mage_tokens;
    ++visit.mages_used;
    visit.mage_until = now + Mage()["seconds"].AsInt64();
    visit.next_strike = now + StrikeSeconds();
    session.Send(SCExpFbSummonCount{.remain_count = MagesLeft(visit)});
    Tip(session, fmt::format("守卫法师已召唤，将协助作战{}秒", Mage()["seconds"].AsInt64()));
  }

  void NextWave(Session& session, Visit& visit) {
    ++visit.wave;
    CallUp(session, visit);
  }

  // Calls up the monsters of the visit's wave.
  void CallUp(Session& session, Visit& visit) {
    const Json rules = Rules();
    visit.kills = 0;
    // A mage summoned while no monster stood has had nothing to strike: it turns on the new wave a strike's
    // time after the wave stands, rather than felling at once the monsters of the strikes it could not make.
    if (visit.mage_until > 0)
      visit.next_strike = std::max(visit.next_strike, game_.world.Now() + StrikeSeconds());
    const Json centre = rules["monster_centre"];
    for (const int64_t id :
         scenes_->SpawnMonsters(rules["scene_id"].AsInt(), {centre["x"].AsInt(), centre["y"].AsInt()},
                                rules["monster"], rules["wave_monsters"].AsInt()))
      visit.monsters.insert(id);
    Log(fmt::format("experience dungeon of role {}: wave {} of {} monsters", session.role_id, visit.wave,
                    visit.monsters.size()));
    TellPanel(session, visit);
  }

  void TellPanel(Session& session, const Visit& visit) {
    const int64_t left = std::max<int64_t>(0, visit.ends_at - game_.world.Now());
    session.Send(SCCommonLeftViewInfo{
        .info = {.viewType = PANEL_VIEW,
                 .openState = 1,
                 .remainTime = static_cast<uint32_t>(std::min<int64_t>(left, UINT32_MAX)),
                 .params = {{.number = static_cast<uint32_t>(visit.kills)},
                            {.number = static_cast<uint32_t>(visit.wave)},
                            {.number = static_cast<uint32_t>(visit.experience / EXP_UNIT)}}}});
  }

  void Clear(Visit& visit) {
    for (const int64_t id : visit.monsters) scenes_->Despawn(id, false);
    visit.monsters.clear();
  }

  bool GoBack(Role& role) {
    const Json back = Rules()["leave_to"];
    return scenes_->Teleport(role, back["scene_id"].AsInt(), {back["x"].AsInt(), back["y"].AsInt()});
  }

  // The kill's experience, and what the visit has given with it, kept together: its entry is spent, and a
  // mage's cost with its first strike. A visit whose waves are all done and whose mage has struck has given
  // all it was for, and its record goes.
  void PayKill(uint32_t role_id, Visit& visit, bool by_mage, bool finishing) {
    Role* role = game_.world.FindRole(role_id);
    if (role == nullptr) return;
    Visit paid = visit;
    paid.given = true;
    if (by_mage) paid.mage_ingots = paid.mage_tokens = 0;
    const bool erased = finishing && paid.mage_ingots == 0 && paid.mage_tokens == 0;
    const int64_t gained = std::max<int64_t>(0, Rules()["exp_per_kill"].AsInt64());
    const bool kept = game_.world.Store().Transact("an experience dungeon kill", [&](SQLite::Database&) {
      Must(GainExperience(game_, *role, gained), "give the experience");
      if (erased)
        Must(paid_.Erase(role_id), "erase the finished visit");
      else if (paid.Record() != visit.Record())
        Must(paid_.Write(role_id, paid.Record()), "keep the visit");
    });
    if (!kept) return ErrorLog("experience dungeon: the kill of role", role_id, "pays nothing");
    visit.experience += gained;
    visit.given = paid.given;
    visit.mage_ingots = paid.mage_ingots;
    visit.mage_tokens = paid.mage_tokens;
  }

  // The visit ends: its monsters go and the role goes back beside the envoy, told `why` when there is a why.
  // False, with the visit as it was, when the store does not take the way back or the settlement.
  bool End(Session& session, const std::string& why) {
    const uint32_t role_id = session.role_id;
    if (!visits_->contains(role_id)) return true;
    Role* role = game_.world.FindRole(role_id);
    if (role != nullptr && IsWayBackOpen()) {
      // The scene change settles the visit (SceneChanged).
      if (!GoBack(*role) || visits_->contains(role_id)) return false;
    } else {
      if (!Settle(role_id)) return false;
      if (role != nullptr)
        RefuseWithTip(session, "leaving the experience dungeon", "the way back is closed",
                      "无法返回原来的地方");
    }
    if (!why.empty()) Tip(session, why);
    return true;
  }

  // Whether the world file's way back names a tile of a scene.
  bool IsWayBackOpen() {
    const Json back = Rules()["leave_to"];
    const Scene* scene = scenes_->FindScene(back["scene_id"].AsInt());
    return scene != nullptr && scene->Map().IsOnMap({back["x"].AsInt(), back["y"].AsInt()});
  }

  // Ends the visit as a normal one: its record goes first, so that nothing of it is paid back, and only then
  // the visit and its monsters. False, logged, with the visit as it was, when the store keeps the record.
  bool Settle(uint32_t role_id) {
    if (!paid_.Erase(role_id)) {
      ErrorLog("experience dungeon: the ended visit of role", role_id, "stays kept");
      return false;
    }
    Drop(role_id);
    return true;
  }

  // Erases the record of a visit its player left while the store refused its settlement; one of a new visit
  // under way has taken its place.
  void SettleLeft(uint32_t role_id) {
    if (visits_->contains(role_id) || paid_.Erase(role_id)) left_unsettled_.erase(role_id);
  }

  // Takes the visit and its monsters away.
  void Drop(uint32_t role_id) {
    const auto found = visits_->find(role_id);
    if (found == visits_->end()) return;
    Remember(role_id);
    Clear(found->second);
    visits_->erase(found);
  }

  // Puts the role's visit back as it is now when the transaction under way is undone (KeptStates does the
  // same for the store's caches), its wave's monsters standing again with the scene; called before each
  // change of it.
  void Remember(uint32_t role_id) { RestoreFightOnUndo(game_.world.Store(), visits_, role_id); }

  // In the check mode: each visit held has its kept record, with the same counts; a kept record with no visit
  // held is a visit lost, which its role's next entry pays back, and is a difference only while its role is
  // in the world, past that entry.
  std::optional<std::string> VisitsDifference(World& kept) {
    std::map<int64_t, Json> held;
    for (const auto& [role_id, visit] : *visits_) held.emplace(role_id, visit.Record());
    return HeldRecordsDifference(kept, "role_exp_fuben_visits", "role_id", held, LostWhileAway(game_));
  }

  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
  DailyCounts days_;  // By role: the entries made today.
  // By role: the visit under way (Visit::Record), kept from its entry to its end.
  KeptRecords paid_;
  BagEquipmentItems items_;
  std::shared_ptr<Visits> visits_;
  // The roles whose left visit's record the store has not yet erased: it is settled, not paid back.
  std::set<uint32_t> left_unsettled_;
  Subscription compared_;  // In the check mode.
};

}  // namespace

void AddExpFubenHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> scenes) {
  const auto fuben = std::make_shared<ExpFuben>(game, scenes);
  game.Chain<CSNpcTalkReq>(
      Stage::IN_WORLD, [fuben, scenes](Game& game, Session& session, const CSNpcTalkReq& request,
                                       const Game::Earlier<CSNpcTalkReq>& talk) {
        const Role* role = game.world.FindRole(session.role_id);
        Scene* scene = role != nullptr ? scenes->FindScene(role->scene_id) : nullptr;
        const SceneObject* object = scene != nullptr ? scene->Find(request.obj_id) : nullptr;
        const int npc_id = object != nullptr && object->entity_type == EntityType::Npc ? object->npc_id : 0;
        if (fuben->Talk(session, request.obj_id, npc_id, request.func_name)) return;
        if (talk) talk(session, request);
      });
  game.Chain<CSComLeftViewOnClkBtn>(Stage::IN_WORLD,
                                    [fuben](Game&, Session& session, const CSComLeftViewOnClkBtn& request,
                                            const Game::Earlier<CSComLeftViewOnClkBtn>& press) {
                                      if (!fuben->Press(session, request) && press) press(session, request);
                                    });
  game.On<CSExpFbReq>(Stage::IN_WORLD, [fuben](Game&, Session& session, const CSExpFbReq& request) {
    fuben->Request(session, request);
  });
  // The scenes own their signal: it holds the rules weakly, as the rules hold the scenes.
  scenes->scene_changed
      .Connect([weak = std::weak_ptr<ExpFuben>(fuben)](Session* session, const Role* role) {
        if (const auto rules = weak.lock()) rules->SceneChanged(*session, *role);
      })
      .Detach();
  game.role_entered.Connect([fuben](Session* session, Role* role) { fuben->Entered(session, *role); })
      .Detach();
  game.leaving.Connect([fuben](const Session* session) { fuben->Forget(*session); }).Detach();
  game.monster_killed
      .Connect([fuben](uint32_t role_id, int, int64_t obj_id) { fuben->Killed(role_id, obj_id, false); })
      .Detach();
  game.ticked.Connect([fuben](int64_t) { fuben->Tick(); }).Detach();
  control.Add("game/exp_fuben/state",
              [&game, fuben](const Json& args) { return fuben->State(ControlSession(game, args).role_id); });
}

}  // namespace ostrel::testserver
