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

  // A role entering is told every buff it holds, whatever it was told before.
  void Entered(Session& session, const Role& role) {
    told_.erase(role.id);
    Tell(session, role);
  }
  void Left(uint32_t role_id) { told_.erase(role_id); }

  // Tells the role's player the buffs that began and ended since it was last told.
  void Tell(Session& session, const Role& role) { Tell(session, role, CurrentLeaders()); }

  void TellAll() {
    const Leaders leaders = CurrentLeaders();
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
  Leaders CurrentLeaders() const {
    return {RankingLeader(game_, ProfessionRanking::WARRIOR), RankingLeader(game_, ProfessionRanking::MAGE)};
  }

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
        // A new level may move the first place of a profession's ranking from another player to this one.
        const bool levelled = std::ranges::any_of(
            changes, [](const AttrChange& change) { return change.index == OBJ_ATTR::CREATURE_LEVEL; });
        if (levelled) return buffs->TellAll();
        if (Session* session = game.SessionOf(role->id); session != nullptr) buffs->Tell(*session, *role);
      })
      .Detach();
  // The castellan and his guild change when a war ends: every player in the world is told anew.
  game.castle_war_won.Connect([buffs](uint32_t) { buffs->TellAll(); }).Detach();
}

}  // namespace ostrel::testserver
