#include "testserver/game/handlers/CampWarHandlers.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/ChallengeMessages.h"
#include "protocolcommon/protocol/DailyActivityMessages.h"
#include "testserver/game/ServerCalendar.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/camp/CampWarConfig.json";

struct Score {
  int64_t day = 0;  // The midnight of the battle the points belong to.
  int points = 0;
  int64_t next_award = 0;  // Unix seconds of the next time award.
};

class CampWar {
 public:
  explicit CampWar(Game& game) : game_(game) {}

  const Json& Config() { return game_.world.Table(TABLE); }
  int SceneId() { return Config()["sceneId"].AsInt(); }

  // When the day's battle opens, in Unix seconds.
  int64_t Start() { return ReadServerClock(game_.world.Now()).midnight + Config()["openTime"].AsInt64(); }

  // The seconds the day's battle has left; 0 outside it.
  int64_t SecondsLeft() {
    const int64_t now = game_.world.Now();
    const int64_t start = Start();
    const int64_t end = start + Config()["actTotalTime"].AsInt64();
    return now >= start && now < end ? end - now : 0;
  }

  Score& ScoreOf(uint32_t role_id) {
    Score& score = scores_[role_id];
    const int64_t today = ReadServerClock(game_.world.Now()).midnight;
    if (score.day != today) score = Score{.day = today};
    return score;
  }

  // A role comes into the scene: its time awards count from now.
  void Arrive(Session& session) {
    const int64_t every = std::max<int64_t>(Config()["addPointTime"].AsInt64(), 1);
    ScoreOf(session.role_id).next_award = SecondsLeft() > 0 ? game_.world.Now() + every : 0;
    Tell(session);
  }

  void Tell(Session& session) {
    const int points = ScoreOf(session.role_id).points;
    session.Send(SCCommonLeftViewInfo{
        .info = CommonLeftViewInfo{.viewType = CAMP_WAR_VIEW,
                                   .openState = 1,
                                   .remainTime = static_cast<uint32_t>(SecondsLeft()),
                                   .params = {LeftViewParam{.number = static_cast<uint32_t>(points)},
                                              LeftViewParam{.number = 0}},
                                   .otherParam = {LeftViewParam{.number = static_cast<uint32_t>(SecondsLeft())}}}});
  }

  // Each turn: the time awards of the roles in the scene while the battle runs.
  void Tick() {
    if (SecondsLeft() <= 0) return;
    const int64_t now = game_.world.Now();
    const int64_t every = std::max<int64_t>(Config()["addPointTime"].AsInt64(), 1);
    // Every role that came into the scene has a score.
    for (auto& [role_id, kept] : scores_) {
      const Role* role = game_.world.FindRole(role_id);
      Session* session = game_.SessionOf(role_id);
      if (role == nullptr || session == nullptr || role->scene_id != SceneId()) continue;
      Score& score = ScoreOf(role_id);
      // A role that came before the battle opened counts from its opening.
      if (score.next_award <= Start()) {
        score.next_award = now + every;
        continue;
      }
      if (now < score.next_award) continue;
      while (score.next_award <= now) {
        score.points += Config()["addPoint"].AsInt();
        score.next_award += every;
      }
      Tell(*session);
    }
  }

  void Killed(uint32_t role_id, int monster_id) {
    const Role* role = game_.world.FindRole(role_id);
    if (role == nullptr || role->scene_id != SceneId() || SecondsLeft() <= 0) return;
    for (const Json& monster : Config()["monster"].Items()) {
      if (monster["id"].AsInt() != monster_id) continue;
      ScoreOf(role_id).points += monster["point"].AsInt();
      if (Session* session = game_.SessionOf(role_id)) Tell(*session);
    }
  }

  SCFactionBattleList Ranking(uint32_t asker) {
    const int64_t today = ReadServerClock(game_.world.Now()).midnight;
    std::vector<std::pair<uint32_t, int>> ranked;
    for (const auto& [role_id, score] : scores_) {
      if (score.day == today && score.points > 0) ranked.emplace_back(role_id, score.points);
    }
    // More points first; equal points by the older role.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
      return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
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
                                              .camp = static_cast<uint8_t>(role->attr.GetInt(OBJ_ATTR::ACTOR_CAMP)),
                                              .name = role->name});
      }
    }
    return answer;
  }

 private:
  Game& game_;
  std::map<uint32_t, Score> scores_;  // By role id; one entry a role that was ever in the battle's scene.
};

}  // namespace

void AddCampWarHandlers(Game& game, const std::shared_ptr<SceneRules>& scenes) {
  auto war = std::make_shared<CampWar>(game);
  scenes->scene_changed
      .Connect([war](Session* session, const Role* role) {
        if (session != nullptr && role->scene_id == war->SceneId()) war->Arrive(*session);
      })
      .Detach();
  game.ticked.Connect([war](int64_t) { war->Tick(); }).Detach();
  game.monster_killed.Connect([war](uint32_t role_id, int monster_id, int64_t) { war->Killed(role_id, monster_id); })
      .Detach();
  // The battle panel's 退出 takes the role out of the battle's scene, to the world's starting place.
  game.Chain<CSComLeftViewOnClkBtn>(
      Stage::IN_WORLD, [war, scenes](Game& game, Session& session, const CSComLeftViewOnClkBtn& press,
                                     const Game::Earlier<CSComLeftViewOnClkBtn>& others) {
        if (press.viewType != CAMP_WAR_VIEW || press.btnIndex != 1) {
          if (others) others(session, press);
          return;
        }
        Role* role = game.world.FindRole(session.role_id);
        if (role == nullptr) return;
        if (role->scene_id != war->SceneId())
          return RefuseWithTip(session, "camp battle leave", "not in its scene", "你不在阵营战场中");
        const Json start = game.world.Config()["new_role"];
        if (!scenes->Teleport(*role, start["scene_id"].AsInt(1), {start["x"].AsInt(), start["y"].AsInt()}))
          RefuseWithTip(session, "camp battle leave", "the way out is closed", "现在无法离开战场");
      });
  game.Chain<CSFactionBattleList>(Stage::IN_WORLD, [war](Game&, Session& session, const CSFactionBattleList&,
                                                         const Game::Earlier<CSFactionBattleList>&) {
    session.Send(war->Ranking(session.role_id));
  });
}

}  // namespace ostrel::testserver
