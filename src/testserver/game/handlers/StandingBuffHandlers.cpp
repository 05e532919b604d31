#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "testserver/game/handlers/RankingHandlers.h"
#include "testserver/game/handlers/StandingBuffHandlers.h"

namespace ostrel::testserver {
namespace {

constexpr int NEWBIE_LEVEL = 50;  // Below it a role in peace is not attacked by other players.
constexpr int PEACE_MODE = 0;

enum StandingBuff : uint8_t {
  CASTELLAN = 38,
  CASTLE_GUILD = 40,
  TOP_WARRIOR = 41,
  TOP_MAGE = 42,
  VIP = 45,
  GUILD = 46,
  BOSS_SOUL = 47,
  CIRCLE = 49,
  NEWBIE = 93,
};

struct Shown {
  StandingBuff id;
  uint8_t type;
  uint8_t icon;
  const char* name;
};
constexpr std::array<Shown, 9> SHOWN{{{CASTELLAN, 0, 11, "沙城城主"},
                                      {CASTLE_GUILD, 0, 12, "沙城成员"},
                                      {TOP_WARRIOR, 0, 18, "第一战士"},
                                      {TOP_MAGE, 0, 19, "第一法师"},
                                      {VIP, 0, 13, "VIP特权"},
                                      {GUILD, 0, 14, "行会福利"},
                                      {BOSS_SOUL, 0, 15, "BOSS之魂"},
                                      {CIRCLE, 0, 16, "转生加成"},
                                      {NEWBIE, 93, 17, "新手保护"}}};

// The attributes whose change may begin or end a standing buff.
constexpr std::array<uint8_t, 6> WATCHED{OBJ_ATTR::ACTOR_VIP_GRADE, OBJ_ATTR::ACTOR_GUILD_ID,
                                         OBJ_ATTR::ACTOR_SOUL1,     OBJ_ATTR::ACTOR_CIRCLE,
                                         OBJ_ATTR::CREATURE_LEVEL,  OBJ_ATTR::ACTOR_PK_MODE};

class StandingBuffs {
 public:
  StandingBuffs(Game& game, CastellanQuery castellan) : game_(game), castellan_(std::move(castellan)) {}

  // A role entering is told every buff it holds, whatever it was told before; its level may have moved the
  // first places of the professions' rankings.
  void Entered(Session& session, const Role& role) {
    told_.erase(role.id);
    levels_[role.id] = role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL);
    if (RefreshLeaders()) return TellAll();
    Tell(session, role);
  }
  void Left(uint32_t role_id) {
    told_.erase(role_id);
    levels_.erase(role_id);
  }

  // A watched attribute of the role was set. Its player is told its own buffs; a level that really moved
  // may move the first places of the rankings, and a move is told to every player.
  void Changed(Session* session, const Role& role, bool level_set) {
    if (level_set && LevelMoved(role) && RefreshLeaders()) return TellAll();
    if (session != nullptr) Tell(*session, role);
  }

  void TellAll() {
    const Leaders leaders = KnownLeaders();
    for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
      if (const Role* role = game_.world.FindRole(session->role_id); role != nullptr)
        Tell(*session, *role, leaders);
    }
  }

 private:
  // The first warrior and the first mage of their professions' level rankings.
  struct Leaders {
    std::optional<uint32_t> warrior;
    std::optional<uint32_t> mage;
  };
  // The leaders are worked out again only when a level moves or a role enters: a kill sets the level with
  // the experience, and most such sets leave it where it was.
  bool LevelMoved(const Role& role) {
    const int64_t level = role.attr.GetInt(OBJ_ATTR::CREATURE_LEVEL);
    const auto [known, added] = levels_.try_emplace(role.id, level);
    if (added) return true;
    if (known->second == level) return false;
    known->second = level;
    return true;
  }
  // True when the leaders are others than those known.
  bool RefreshLeaders() {
    const Leaders now{RankingLeader(game_, ProfessionRanking::WARRIOR),
                      RankingLeader(game_, ProfessionRanking::MAGE)};
    const bool moved = !leaders_ || now.warrior != leaders_->warrior || now.mage != leaders_->mage;
    leaders_ = now;
    return moved;
  }
  const Leaders& KnownLeaders() {
    if (!leaders_) RefreshLeaders();
    return *leaders_;
  }

  void Tell(Session& session, const Role& role) { Tell(session, role, KnownLeaders()); }

  void Tell(Session& session, const Role& role, const Leaders& leaders) {
    const std::set<uint8_t> held = Held(role, leaders);
    std::set<uint8_t>& told = told_[role.id];
    for (const Shown& buff : SHOWN) {
      const bool holds = held.contains(buff.id);
      if (holds == told.contains(buff.id)) continue;
      if (holds) {
        session.Send(SCAddBuff{.obj_id = role.ObjId(),
                               .buff_id = buff.id,
                               .buff_type = buff.type,
                               .buff_group = buff.id,
                               .buff_name = buff.name,
                               .buff_icon = buff.icon});
      } else {
        session.Send(SCDelBuff{.obj_id = role.ObjId(), .buff_type = buff.type, .buff_group = buff.id});
      }
    }
    told = held;
  }

  std::set<uint8_t> Held(const Role& role, const Leaders& leaders) const {
    std::set<uint8_t> held;
    if (leaders.warrior == role.id) held.insert(TOP_WARRIOR);
    if (leaders.mage == role.id) held.insert(TOP_MAGE);
    const auto& attr = role.attr;
    if (attr.GetInt(OBJ_ATTR::ACTOR_VIP_GRADE) > 0) held.insert(VIP);
    const int64_t guild_id = attr.GetInt(OBJ_ATTR::ACTOR_GUILD_ID);
    if (guild_id > 0) held.insert(GUILD);
    if (attr.GetInt(OBJ_ATTR::ACTOR_SOUL1) > 0) held.insert(BOSS_SOUL);
    if (attr.GetInt(OBJ_ATTR::ACTOR_CIRCLE) > 0) held.insert(CIRCLE);
    if (attr.GetInt(OBJ_ATTR::CREATURE_LEVEL) < NEWBIE_LEVEL &&
        attr.GetInt(OBJ_ATTR::ACTOR_PK_MODE) == PEACE_MODE)
      held.insert(NEWBIE);
    if (const std::optional<uint32_t> castellan = castellan_ ? castellan_() : std::nullopt; castellan) {
      const Role* lord = game_.world.FindRole(*castellan);
      if (*castellan == role.id) {
        held.insert(CASTELLAN);
      } else if (lord != nullptr && guild_id > 0 && lord->attr.GetInt(OBJ_ATTR::ACTOR_GUILD_ID) == guild_id) {
        held.insert(CASTLE_GUILD);
      }
    }
    return held;
  }

  Game& game_;
  CastellanQuery castellan_;
  std::map<uint32_t, std::set<uint8_t>> told_;  // By role id: the buffs its player was told it holds.
  std::map<uint32_t, int64_t> levels_;          // By role id: the level last seen of a role in the world.
  std::optional<Leaders> leaders_;
};

}  // namespace

void AddStandingBuffHandlers(Game& game, CastellanQuery castellan) {
  auto buffs = std::make_shared<StandingBuffs>(game, std::move(castellan));
  game.role_entered.Connect([buffs](Session* session, Role* role) { buffs->Entered(*session, *role); })
      .Detach();
  game.leaving.Connect([buffs](const Session* session) { buffs->Left(session->role_id); }).Detach();
  game.attrs_changed
      .Connect([buffs, &game](Role* role, const std::vector<AttrChange>& changes) {
        const bool watched = std::ranges::any_of(changes, [](const AttrChange& change) {
          return std::ranges::find(WATCHED, change.index) != WATCHED.end();
        });
        if (!watched || role == nullptr) return;
        const bool level_set = std::ranges::any_of(
            changes, [](const AttrChange& change) { return change.index == OBJ_ATTR::CREATURE_LEVEL; });
        buffs->Changed(game.SessionOf(role->id), *role, level_set);
      })
      .Detach();
  // The castellan and his guild change when a war ends: every player in the world is told anew.
  game.castle_war_won.Connect([buffs](uint32_t) { buffs->TellAll(); }).Detach();
}

}  // namespace ostrel::testserver
