#include <fmt/format.h>

#include <memory>
#include <set>

#include "protocolcommon/protocol/ChallengeMessages.h"
#include "engine/base/Log.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/TowerClimbs.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/handlers/RoleArgs.h"
#include "testserver/game/handlers/TowerHandlers.h"

namespace ostrel::testserver {
namespace {

const std::string TABLE = "server/config/tower/MonTowerConfig.json";

void Refuse(Session& session, std::string_view why, std::string tip) {
  RefuseWithTip(session, "tower option", why, std::move(tip));
}

class TowerRules {
 public:
  TowerRules(Game& game, std::shared_ptr<TowerClimbs> climbs) : game_(game), climbs_(std::move(climbs)) {}

  void Tell(Session& session) { session.Send(climbs_->Info(session.role_id)); }
  void LoseNext(uint32_t role_id) { losing_.insert(role_id); }

  void Serve(Session& session, TowerOption op) {
    TowerClimbs::Climb climb = climbs_->Of(session.role_id);
    const int floors = static_cast<int>(game_.world.Table(TABLE)["FloorConfig"].Size());
    switch (op) {
      case TowerOption::EnterTower:
      case TowerOption::ContinueTower: {
        if (climb.current >= floors) return Refuse(session, "the top floor is cleared", "已通过最高层");
        const int floor = climb.current + 1;
        const bool won = !losing_.contains(session.role_id);
        const bool first = won && floor > climb.best;
        if (won) {
          climb.current = floor;
          climb.best = std::max(climb.best, floor);
          if (!Keep(session, climb)) return;
        }
        losing_.erase(session.role_id);
        session.Send(SCTowerFightWin{.currTowerFloor = static_cast<uint8_t>(floor),
                                     .isWin = static_cast<uint8_t>(won),
                                     .isFirstWin = first});
        return Tell(session);
      }
      case TowerOption::QuickPassTower:
        if (climb.best <= climb.current) return Refuse(session, "nothing cleared above this climb to sweep", "没有可扫荡的层数");
        climb.current = climb.best;
        if (!Keep(session, climb)) return;
        return Tell(session);
      case TowerOption::ResetTower:
        if (climb.resets_left <= 0) return Refuse(session, "no resets left", "今日重置次数已用完");
        if (climb.current == 0) return Refuse(session, "the climb has not begun", "还没有开始挑战");
        climb.current = 0;
        --climb.resets_left;
        if (!Keep(session, climb)) return;
        return Tell(session);
      case TowerOption::CancelTower:
        return Tell(session);
    }
    Refuse(session, fmt::format("no option {}", static_cast<int>(op)), "没有这个操作");
  }

 private:
  bool Keep(Session& session, const TowerClimbs::Climb& climb) {
    if (climbs_->Keep(session.role_id, climb)) return true;
    Refuse(session, "the store did not take the climb", TIP_TRY_AGAIN);
    return false;
  }

  Game& game_;
  std::shared_ptr<TowerClimbs> climbs_;
  std::set<uint32_t> losing_;
};

}  // namespace

void AddTowerHandlers(Game& game, ControlRegistry& control, std::shared_ptr<TowerClimbs> climbs) {
  auto rules = std::make_shared<TowerRules>(game, climbs);
  game.On<CSGetTowerInfo>(Stage::IN_WORLD,
                          [rules](Game&, Session& session, const CSGetTowerInfo&) { rules->Tell(session); });
  game.On<CSGetTowerOption>(Stage::IN_WORLD,
                            [rules](Game&, Session& session, const CSGetTowerOption& request) {
                              rules->Serve(session, request.opType);
                            });
  game.role_entered.Connect([rules](Session* session, Role*) { rules->Tell(*session); }).Detach();
  // A floor is reached only by the fights won; the tests may script a loss.
  control.Add("game/tower/lose_next", [&game, rules](const Json& args) {
    rules->LoseNext(ControlSession(game, args).role_id);
    return Json::Object();
  });
  control.Add("game/tower/state", [&game, climbs](const Json& args) {
    const TowerClimbs::Climb& climb = climbs->Of(ControlSession(game, args).role_id);
    return Json::Object(
        {{"current", climb.current}, {"best", climb.best}, {"resets_left", climb.resets_left}});
  });
}

}  // namespace ostrel::testserver
