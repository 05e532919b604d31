#include "testserver/game/handlers/CampWarHandlers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "protocolcommon/protocol/NpcMessages.h"
#include "testserver/game/DailyCounts.h"
#include "testserver/game/KeptRecords.h"
#include "testserver/game/RoleProgress.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/camp/CampWarConfig.json";
constexpr std::string_view CAMP_ENTER = "campwar_enter";
constexpr std::string_view CLOSE_DIALOG = "CloseNpcDialog";
constexpr const char* TIP_AWARD_MAILED = "背包空间不足，阵营战奖励已通过邮件发放";
constexpr const char* MAIL_TITLE = "阵营战奖励";
constexpr const char* MAIL_CONTENT = "背包空间不足，未能放入背包的阵营战奖励随邮件附上。";
constexpr int ACTIVITY = DAILY_ACTIVITY_TYPE::ZHEN_YING;  // The battle's row of the activity calendar.
constexpr size_t BEST_SHOWN = 3;                          // The best points the activity's panel shows.
// The world's value of the last server day whose battle is settled, so that a restart settles what ended
// while the server was down, and nothing twice.
constexpr std::string_view SETTLED_DAY = "camp_war_settled_day";

// A role's part in the day's battle, as the store keeps it.
struct Score {
  int64_t day = -1;  // The server day (ServerDayOf) of the battle.
  int points = 0;
  int kills = 0;         // Players of the other camp killed.
  int camp = 0;          // BlueCamp or RedCamp; NoneCamp before the role first comes in.
  int64_t left_at = 0;   // Unix seconds the role last left the battle's scene; 0 while it has not.
  bool awarded = false;  // The battle's award is paid.

  Json ToJson() const {
    return Json::Object({{"day", day},
                         {"points", points},
                         {"kills", kills},
                         {"camp", camp},
                         {"left_at", left_at},
                         {"awarded", awarded}});
  }
  static Score FromJson(const Json& record) {
    return {.day = record["day"].AsInt64(-1),
            .points = record["points"].AsInt(),
            .kills = record["kills"].AsInt(),
            .camp = record["camp"].AsInt(),
            .left_at = record["left_at"].AsInt64(),
            .awarded = record["awarded"].AsBool()};
  }
};

class CampWar : public std::enable_shared_from_this<CampWar> {
 public:
  CampWar(Game& game, std::shared_ptr<SceneRules> scenes)
      : game_(game),
        scenes_(std::move(scenes)),
        scores_(game.world, "camp_war_scores"),
        records_(game.world, "camp_war_scores") {}

  const Json& Config() { return game_.world.Table(TABLE); }
  int SceneId() { return Config()["sceneId"].AsInt(); }
  int64_t Today() { return ServerToday(game_.world); }

  // When the day's battle opens and closes, in Unix seconds.
  int64_t Start() { return ReadServerClock(game_.world.Now()).midnight + Config()["openTime"].AsInt64(); }
  int64_t End() { return Start() + Config()["actTotalTime"].AsInt64(); }

  // The seconds the day's battle has left; 0 outside it.
  int64_t SecondsLeft() {
    const int64_t now = game_.world.Now();
    return now >= Start() && now < End() ? End() - now : 0;
  }

  // The role's part in today's battle; a part of an earlier day reads as none.
  Score ScoreOf(uint32_t role_id) { return PartOf(role_id, Today()); }
  // The role's part in the battle of `day`; none when its part kept is of another day.
  Score PartOf(uint32_t role_id, int64_t day) {
    const Score& kept = scores_.Of(role_id);
    return kept.day == day ? kept : Score{.day = day};
  }
  bool Keep(uint32_t role_id, const Score& score) {
    if (scores_.Keep(role_id, score)) return true;
    ErrorLog("camp battle: the store did not keep the part of role", role_id);
    return false;
  }

  // The NPC's page while the battle runs, and its entry button; false for what is not the battle's.
  bool Talk(Session& session, const CSNpcTalkReq& request, int npc_id) {
    if (npc_id != Config()["npcId"].AsInt()) return false;
    if (request.func_name.empty()) {
      if (SecondsLeft() <= 0) return false;  // Outside the battle the NPC serves its other roads.
      session.Send(SCNpcTalkAck{
          .is_open = 1,
          .obj_id = request.obj_id,
          .talk_str =
              fmt::format("npc{}<{}<#BN进入阵营战/b@{}><#BN离开/b@{}>", npc_id,
                          fmt::format("阵营战正在进行，还剩{}分钟。加入阵营作战赢取积分，战斗结束时积分前十名"
                                      "与所有参战者均可获得奖励。",
                                      (SecondsLeft() + 59) / 60),
                          CAMP_ENTER, CLOSE_DIALOG)});
      return true;
    }
    if (request.func_name != CAMP_ENTER) return false;
    session.Send(SCNpcTalkAck{.is_open = 0, .obj_id = request.obj_id});
    Enter(session);
    return true;
  }

  // Takes the role into the battle at its camp's place, or tells it why not.
  void Enter(Session& session) {
    Role* role = game_.world.FindRole(session.role_id);
    if (role == nullptr) return;
    const int level = Config()["openLv"].AsInt();
    if (SecondsLeft() <= 0) return Refuse(session, "the battle does not run", "阵营战尚未开启");
    if (role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < level)
      return Refuse(session, fmt::format("below level {}", level),
                    fmt::format("等级达到{}级才能参加阵营战", level));
    if (role->scene_id == SceneId()) return Refuse(session, "already in the battle", "你已经在阵营战场中");
    Score score = ScoreOf(role->id);
    const int64_t wait = Config()["reenterInterval"].AsInt64();
    if (score.left_at > 0 && game_.world.Now() < score.left_at + wait)
      return Refuse(session, "left the battle a moment ago",
                    fmt::format("离开战场{}秒后才能再次进入", score.left_at + wait - game_.world.Now()));
    const bool first_today = score.camp == 0;
    if (first_today) {
      score.camp = SmallerCamp();
      if (!Keep(role->id, score)) return Refuse(session, "the camp is not kept", TIP_TRY_AGAIN);
    }
    if (!scenes_->Teleport(*role, SceneId(), CampPlace(score.camp)))
      return Refuse(session, "the battle's scene is closed", "现在无法进入阵营战场");
    // The day's first entry is a taking part in one of the calendar's activities.
    if (first_today) game_.deed_done.Emit(role->id, Deed::TOOK_PART_IN_ACTIVITY, 1);
    Log(fmt::format("role {} entered the camp battle in camp {}", role->id, score.camp));
  }

  // A role in the battle revives at its camp's place there, and fights on; false outside the battle.
  bool Revive(Role& role) {
    if (role.scene_id != SceneId() || SecondsLeft() <= 0) return false;
    return scenes_->Teleport(role, SceneId(), CampPlace(ScoreOf(role.id).camp));
  }

  // A role comes into the scene: it takes the camp of its part, and its time awards count from now.
  void Arrive(Session& session, Role& role) {
    Score score = ScoreOf(role.id);
    if (score.camp == 0) {
      score.camp = SmallerCamp();
      Keep(role.id, score);
    }
    known_.insert(role.id);
    if (role.attr.GetInt(OBJ_ATTR::ACTOR_CAMP) != score.camp)
      game_.SetAttrs(role, {{OBJ_ATTR::ACTOR_CAMP, static_cast<double>(score.camp)}});
    const int64_t every = std::max<int64_t>(Config()["addPointTime"].AsInt64(), 1);
    next_award_[role.id] = SecondsLeft() > 0 ? game_.world.Now() + every : 0;
    Tell(session);
    if (SecondsLeft() > 0) TakePart(session);
  }

  // A role leaves the scene: it loses its camp until it comes back, and waits reenterInterval to.
  void Depart(Role& role) {
    if (next_award_.erase(role.id) == 0) return;
    Score score = ScoreOf(role.id);
    score.left_at = game_.world.Now();
    Keep(role.id, score);
    if (role.attr.GetInt(OBJ_ATTR::ACTOR_CAMP) != 0) game_.SetAttrs(role, {{OBJ_ATTR::ACTOR_CAMP, 0.0}});
    StopTakingPart(role.id);
  }

  // The calendar's activity of the battle, for a role in its scene while it runs: told once, then fed.
  void TakePart(Session& session) {
    if (!taking_part_.insert(session.role_id).second) return;
    session.Send(SCParticipateActivity{.act_id = ACTIVITY});
    TellActivity(session);
  }
  void StopTakingPart(uint32_t role_id) {
    if (taking_part_.erase(role_id) == 0) return;
    if (Session* session = game_.SessionOf(role_id)) session->Send(SCExitActivity{.act_id = ACTIVITY});
  }

  // The activity's figures, in the order its panel reads them: the day's three best points, the role's own
  // and the seconds the battle has left.
  void TellActivity(Session& session) {
    const std::vector<std::pair<uint32_t, int>> ranked = Ranked();
    SCRefreActivityData refresh;
    refresh.act_data_t.act_id = ACTIVITY;
    for (size_t index = 0; index < BEST_SHOWN; ++index)
      refresh.act_data_t.params.push_back(index < ranked.size() ? ranked[index].second : 0);
    refresh.act_data_t.params.push_back(ScoreOf(session.role_id).points);
    refresh.act_data_t.params.push_back(static_cast<int32_t>(SecondsLeft()));
    session.Send(refresh);
  }
  // Points have moved: the best three may have too, for everyone in the battle.
  void TellEveryone() {
    for (const uint32_t role_id : taking_part_)
      if (Session* session = game_.SessionOf(role_id)) TellActivity(*session);
  }

  void Tell(Session& session) {
    const Score score = ScoreOf(session.role_id);
    session.Send(SCCommonLeftViewInfo{
        .info = CommonLeftViewInfo{
            .viewType = CAMP_WAR_VIEW,
            .openState = 1,
            .remainTime = static_cast<uint32_t>(SecondsLeft()),
            .params = {LeftViewParam{.number = static_cast<uint32_t>(score.points)},
                       LeftViewParam{.number = static_cast<uint32_t>(score.kills)}},
            .otherParam = {LeftViewParam{.number = static_cast<uint32_t>(SecondsLeft())}}}});
  }

  // Each turn: the awards of every battle that has ended unsettled (today's once it ends, and those that
  // ended while the server was down), then the time awards of the roles in the scene while the battle runs.
  void Tick() {
    // The settlement is one event of the world: what it pays, keeps and moves is kept whole or, with a write
    // the store refuses, not at all and done again at a later turn.
    if (!settled_day_ || *settled_day_ < LastEndedDay())
      game_.ServeEvent("settle the camp battle", [this] { SettleEnded(); });
    if (SecondsLeft() <= 0) return;
    const int64_t now = game_.world.Now();
    const int64_t every = std::max<int64_t>(Config()["addPointTime"].AsInt64(), 1);
    bool moved = false;
    for (auto& [role_id, next_award] : next_award_) {
      Role* role = game_.world.FindRole(role_id);
      Session* session = game_.SessionOf(role_id);
      if (role == nullptr || session == nullptr || role->scene_id != SceneId()) continue;
      // A role that came before the battle opened counts from its opening, and takes part from then.
      if (next_award <= Start()) {
        next_award = now + every;
        TakePart(*session);
        continue;
      }
      if (now < next_award) continue;
      int awards = 0;
      for (; next_award <= now; next_award += every) ++awards;
      Score score = ScoreOf(role_id);
      score.points += awards * Config()["addPoint"].AsInt();
      if (!Keep(role_id, score)) continue;
      // Each award also pays addExp, and addExpRate more for each of the role's levels.
      const int64_t experience =
          Config()["addExp"].AsInt64() +
          Config()["addExpRate"].AsInt64() * role->attr.GetInt(OBJ_ATTR::CREATURE_LEVEL);
      if (experience > 0) GainExperience(game_, *role, experience * awards);
      Tell(*session);
      moved = true;
    }
    if (moved) TellEveryone();
  }

  void Killed(uint32_t role_id, int monster_id) {
    const Role* role = game_.world.FindRole(role_id);
    if (role == nullptr || role->scene_id != SceneId() || SecondsLeft() <= 0) return;
    for (const Json& monster : Config()["monster"].Items()) {
      if (monster["id"].AsInt() != monster_id) continue;
      Score score = ScoreOf(role_id);
      score.points += monster["point"].AsInt();
      if (!Keep(role_id, score)) return;
      if (Session* session = game_.SessionOf(role_id)) Tell(*session);
      TellEveryone();
    }
  }

  // A player of one camp killed by one of the other in the battle: the killer scores killedPlayerPoint.
  void PlayerKilled(uint32_t victim_id, uint32_t killer_id) {
    const Role* victim = game_.world.FindRole(victim_id);
    const Role* killer = game_.world.FindRole(killer_id);
    if (victim == nullptr || killer == nullptr || SecondsLeft() <= 0) return;
    if (victim->scene_id != SceneId() || killer->scene_id != SceneId()) return;
    Score score = ScoreOf(killer_id);
    if (score.camp == 0 || score.camp == ScoreOf(victim_id).camp) return;
    score.points += Config()["killedPlayerPoint"].AsInt();
    ++score.kills;
    if (!Keep(killer_id, score)) return;
    if (Session* session = game_.SessionOf(killer_id)) Tell(*session);
    TellEveryone();
  }

  SCFactionBattleList Ranking(uint32_t asker) {
    const std::vector<std::pair<uint32_t, int>> ranked = Ranked();
    SCFactionBattleList answer;
    const size_t shown = static_cast<size_t>(std::max(Config()["needShowRankCount"].AsInt(), 0));
    for (size_t index = 0; index < ranked.size(); ++index) {
      const auto [role_id, points] = ranked[index];
      const uint16_t rank = static_cast<uint16_t>(index + 1);
      if (role_id == asker) {
        answer.my_rank = rank;
        answer.my_point = points;
      }
      const Role* role = game_.world.FindRole(role_id);
      if (index < shown && role != nullptr) {
        answer.faction_battle_list.push_back({.rank = rank,
                                              .point = points,
                                              .camp = static_cast<uint8_t>(ScoreOf(role_id).camp),
                                              .name = role->name});
      }
    }
    return answer;
  }

  void SendOut(Role& role) {
    const Json at = Config()["exitXY"];
    if (!scenes_->Teleport(role, Config()["exitScene"].AsInt(), {at.At(0).AsInt(), at.At(1).AsInt()}))
      RefuseWithTip(game_.SessionOf(role.id), role.id, "camp battle leave", "the way out is closed",
                    "现在无法离开战场");
  }

 private:
  static void Refuse(Session& session, std::string_view why, std::string tip) {
    RefuseWithTip(session, "camp battle entry", why, std::move(tip));
  }

  // Every role with a part in today's battle, from the store at first use.
  std::set<uint32_t>& Known() {
    if (!is_loaded_) {
      is_loaded_ = true;
      for (const auto& [role_id, record] : records_.ReadAll()) known_.insert(static_cast<uint32_t>(role_id));
    }
    return known_;
  }

  // The parts of the day's battle (today's by default) with points, more points first and equal points by the
  // older role.
  std::vector<std::pair<uint32_t, int>> Ranked() { return Ranked(Today()); }
  std::vector<std::pair<uint32_t, int>> Ranked(int64_t day) {
    std::vector<std::pair<uint32_t, int>> ranked;
    for (const uint32_t role_id : Known())
      if (const Score score = PartOf(role_id, day); score.points > 0)
        ranked.emplace_back(role_id, score.points);
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
      return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return ranked;
  }

  // The camp with fewer roles in today's battle; the blue one when they are as many.
  int SmallerCamp() {
    const int blue = Config()["BlueCamp"].AsInt(1), red = Config()["RedCamp"].AsInt(2);
    int blues = 0, reds = 0;
    for (const uint32_t role_id : Known()) {
      const int camp = ScoreOf(role_id).camp;
      blues += camp == blue;
      reds += camp == red;
    }
    return reds < blues ? red : blue;
  }

  // A camp's place in the scene, by enterPos: blue the first pair, red the second.
  Tile CampPlace(int camp) {
    const Json at = Config()["enterPos"];
    const size_t first = camp == Config()["RedCamp"].AsInt() ? 2 : 0;
    return WalkableNear({at.At(first).AsInt(), at.At(first + 1).AsInt()});
  }

  Tile WalkableNear(Tile tile) {
    const Scene* scene = scenes_->FindScene(SceneId());
    if (scene == nullptr) return tile;
    for (int reach = 0; reach <= 8; ++reach)
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
          const Tile near{tile.x + dx, tile.y + dy};
          if (std::max(std::abs(dx), std::abs(dy)) == reach && scene->Map().IsWalkable(near)) return near;
        }
    return tile;
  }

  // The last server day whose battle has ended: today's once its end has come, else yesterday's.
  int64_t LastEndedDay() { return game_.world.Now() >= End() ? Today() : Today() - 1; }

  // Settles, in day order, each battle that has ended since the last one settled (the kept day, read at first
  // use: the world's store opens after the handlers are made) and of which a part is kept, then keeps the
  // last ended day as settled. The day is kept after the payments, so a server stopped between them settles
  // the rest after its restart; a part once paid is marked so, and is not paid again.
  void SettleEnded() {
    if (!settled_day_) settled_day_ = game_.world.Value(SETTLED_DAY).value_or(-1);
    const int64_t ended = LastEndedDay();
    if (*settled_day_ >= ended) return;
    std::set<int64_t> days;
    for (const uint32_t role_id : Known()) {
      const int64_t day = scores_.Of(role_id).day;
      if (day > *settled_day_ && day <= ended) days.insert(day);
    }
    bool all_paid = true;
    for (const int64_t day : days) all_paid = Settle(day) && all_paid;
    // A part the store did not take is paid at a later turn: the day stays unsettled until every part is.
    if (!all_paid) {
      ErrorLog("camp battle: a part of day", ended, "is not paid; a later turn pays it");
    } else if (!game_.world.SetValue(SETTLED_DAY, ended)) {
      ErrorLog("camp battle: the store did not keep day", ended, "as settled; a later turn settles it");
    } else {
      const std::optional<int64_t> before = settled_day_;
      settled_day_ = ended;
      game_.world.Store().OnUndo([weak = weak_from_this(), before] {
        if (const std::shared_ptr<CampWar> war = weak.lock()) war->settled_day_ = before;
      });
    }
    // Those still in the scene at a battle's end go out, unless a battle runs again.
    if ((ended == Today() || !days.empty()) && SecondsLeft() <= 0) SendEveryoneOut();
  }

  // The battle of `day` is over: its first ten by points are paid topTenAward of their rank, every other role
  // that took part partakeAward, each once, kept with the part. False when a part is not paid.
  bool Settle(int64_t day) {
    const std::vector<std::pair<uint32_t, int>> ranked = Ranked(day);
    const Json top = Config()["topTenAward"];
    std::map<uint32_t, Json> awards;
    for (size_t index = 0; index < ranked.size() && index < top.Size(); ++index)
      awards[ranked[index].first] = top.At(index);
    for (const uint32_t role_id : Known()) {
      const Score score = PartOf(role_id, day);
      if (score.camp == 0 || score.awarded) continue;
      if (!awards.contains(role_id)) awards[role_id] = Config()["partakeAward"];
    }
    size_t paid = 0;
    bool all_paid = true;
    for (const auto& [role_id, award] : awards) {
      Role* role = game_.world.FindRole(role_id);
      Score score = PartOf(role_id, day);
      if (role == nullptr || score.awarded) continue;
      score.awarded = true;
      if (Pay(*role, award, score)) {
        ++paid;
      } else {
        all_paid = false;
      }
    }
    Log(fmt::format("the camp battle of day {} is settled: {} roles paid", day, paid));
    return all_paid;
  }

  // No battle runs: those still in its scene are told so and sent out.
  void SendEveryoneOut() {
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      Role* role = game_.world.FindRole(session->role_id);
      if (role == nullptr || role->scene_id != SceneId()) continue;
      Tell(*session);  // No time left: the bar closes.
      SendOut(*role);  // Which ends its taking part.
    }
    for (const uint32_t role_id : std::vector<uint32_t>(taking_part_.begin(), taking_part_.end()))
      StopTakingPart(role_id);
  }

  // The award with its part marked as paid, into the bag, or by mail when the bag has no room. False when
  // the store takes neither.
  bool Pay(Role& role, const Json& award, const Score& score) {
    const auto keep = [&] {
      if (!scores_.Keep(role.id, score)) throw std::runtime_error("the part is not kept");
    };
    if (GiveAwards(game_, role, award, ItemGetType::AwardItem, "the camp battle's award", keep)) return true;
    std::vector<MailReward> rewards;
    for (const Json& row : award.Items())
      rewards.push_back({.type = static_cast<uint8_t>(row["type"].AsInt()),
                         .id = static_cast<uint16_t>(row["id"].AsInt()),
                         .count = static_cast<uint32_t>(row["count"].AsInt64()),
                         .bind = TableFlag(row["bind"])});
    const bool mailed =
        game_.post_mail && game_.world.Store().Transact("the camp battle's award", [&](SQLite::Database&) {
          keep();
          if (!game_.post_mail(role.id, MAIL_TITLE, MAIL_CONTENT, rewards))
            throw std::runtime_error("the award is not mailed");
        });
    if (mailed) {
      if (Session* session = game_.SessionOf(role.id)) TellRefusal(*session, TIP_AWARD_MAILED);
      return true;
    }
    ErrorLog("camp battle: the award of role", role.id, "is neither given nor mailed");
    return false;
  }

  Game& game_;
  std::shared_ptr<SceneRules> scenes_;
  KeptStates<Score> scores_;  // By role.
  KeptRecords records_;       // The same table, read whole for the ranking's roles.
  std::set<uint32_t> known_;  // The roles with a part kept; more join as they come in.
  bool is_loaded_ = false;
  std::map<uint32_t, int64_t> next_award_;  // By role in the scene: Unix seconds of its next time award.
  std::set<uint32_t> taking_part_;          // The roles told they take part in the calendar's activity.
  std::optional<int64_t> settled_day_;      // The last server day whose battle is settled; read at first use.
};

}  // namespace

CampWarEntry AddCampWarHandlers(Game& game, const std::shared_ptr<SceneRules>& scenes) {
  auto war = std::make_shared<CampWar>(game, scenes);
  scenes->scene_changed
      .Connect([&game, weak = std::weak_ptr<CampWar>(war)](Session* session, const Role* changed) {
        const auto held = weak.lock();
        Role* role = changed != nullptr ? game.world.FindRole(changed->id) : nullptr;
        if (held == nullptr || session == nullptr || role == nullptr) return;
        if (role->scene_id == held->SceneId()) return held->Arrive(*session, *role);
        held->Depart(*role);
      })
      .Detach();
  // A role back in the world inside the scene is there again.
  game.role_entered
      .Connect([war](Session* session, Role* role) {
        if (session != nullptr && role != nullptr && role->scene_id == war->SceneId())
          war->Arrive(*session, *role);
      })
      .Detach();
  game.ticked.Connect([war](int64_t) { war->Tick(); }).Detach();
  game.revive_at_own_point = [war](Role& role) { return war->Revive(role); };
  game.role_killed_by_role
      .Connect([war](uint32_t victim_id, uint32_t killer_id) { war->PlayerKilled(victim_id, killer_id); })
      .Detach();
  game.monster_killed
      .Connect([war](uint32_t role_id, int monster_id, int64_t) { war->Killed(role_id, monster_id); })
      .Detach();
  game.leaving
      .Connect([&game, war](const Session* session) {
        if (session == nullptr || session->role_id == 0) return;
        if (Role* role = game.world.FindRole(session->role_id)) war->Depart(*role);
      })
      .Detach();
  // The battle's NPC takes a role in while it runs.
  game.Chain<CSNpcTalkReq>(
      Stage::IN_WORLD, [war, scenes](Game& game, Session& session, const CSNpcTalkReq& request,
                                     const Game::Earlier<CSNpcTalkReq>& talk) {
        const Role* role = game.world.FindRole(session.role_id);
        const Scene* scene = role != nullptr ? scenes->FindScene(role->scene_id) : nullptr;
        const SceneObject* object = scene != nullptr ? scene->Find(request.obj_id) : nullptr;
        const int npc_id = object != nullptr && object->entity_type == EntityType::Npc ? object->npc_id : 0;
        if (npc_id != 0 && war->Talk(session, request, npc_id)) return;
        if (talk) talk(session, request);
      });
  // The battle panel's 退出 takes the role out of the battle's scene, to the table's exit.
  game.Chain<CSComLeftViewOnClkBtn>(
      Stage::IN_WORLD, [war](Game& game, Session& session, const CSComLeftViewOnClkBtn& press,
                             const Game::Earlier<CSComLeftViewOnClkBtn>& others) {
        if (press.viewType != CAMP_WAR_VIEW || press.btnIndex != 1) {
          if (others) others(session, press);
          return;
        }
        Role* role = game.world.FindRole(session.role_id);
        if (role == nullptr) return;
        if (role->scene_id != war->SceneId())
          return RefuseWithTip(session, "camp battle leave", "not in its scene", "你不在阵营战场中");
        war->SendOut(*role);
      });
  game.Chain<CSFactionBattleList>(Stage::IN_WORLD, [war](Game&, Session& session, const CSFactionBattleList&,
                                                         const Game::Earlier<CSFactionBattleList>&) {
    session.Send(war->Ranking(session.role_id));
  });
  // The calendar activity's leave, from its panel, is the battle's 退出.
  game.Chain<CSExitActivity>(Stage::IN_WORLD,
                             [war](Game& game, Session& session, const CSExitActivity& request,
                                   const Game::Earlier<CSExitActivity>& others) {
                               Role* role = game.world.FindRole(session.role_id);
                               if (request.act_id == static_cast<uint32_t>(ACTIVITY) && role != nullptr &&
                                   role->scene_id == war->SceneId())
                                 return war->SendOut(*role);
                               if (others) return others(session, request);
                               RefuseActivityLeave(session, request.act_id);
                             });
  return [war](Session& session) { war->Enter(session); };
}

}  // namespace ostrel::testserver
