#include <memory>
#include <optional>

#include "client/protocolcommon/ObjAttr.h"
#include "client/protocolcommon/protocol/CastleWarMessages.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

// What the test control has made of the war: its state and the last winners.
struct CastleWarState {
  std::optional<uint8_t> state;
  SCGongChengWarWinInfo winners;
};

void ToEveryRole(Game& game, const auto& message) {
  for (Session* session : game.Sessions(Stage::IN_WORLD)) session->Send(message);
}

CastleWarWinner ReadWinner(Game& game, const Json& member) {
  CastleWarWinner winner{.role_id = static_cast<uint32_t>(member["role_id"].AsInt64()),
                         .name = member["name"].AsString(),
                         .pos = static_cast<uint8_t>(member["pos"].AsInt()),
                         .sex = static_cast<uint8_t>(member["sex"].AsInt()),
                         .job = static_cast<uint8_t>(member["job"].AsInt(1)),
                         .model = static_cast<uint32_t>(member["model"].AsInt64()),
                         .wuqi = static_cast<uint32_t>(member["wuqi"].AsInt64())};
  // A member named by a role of the world takes that role's id, name, sex and profession.
  if (const Role* role = member.Has("role") ? game.world.FindRole(member["role"].AsString()) : nullptr) {
    winner.role_id = role->id;
    winner.name = role->name;
    winner.sex = static_cast<uint8_t>(role->attr.GetInt(OBJ_ATTR::ACTOR_SEX));
    winner.job = static_cast<uint8_t>(role->attr.GetInt(OBJ_ATTR::ACTOR_PROF));
  }
  return winner;
}

}  // namespace

CastellanQuery AddCastleWarHandlers(Game& game, ControlRegistry& control) {
  const auto war = std::make_shared<CastleWarState>();
  game.On<CSGetGcWinInfo>(
      Stage::IN_WORLD, [war](Game&, Session& session, const CSGetGcWinInfo&) { session.Send(war->winners); });
  game.role_entered
      .Connect([war](Session* session, Role*) {
        if (war->state) session->Send(SCGongChengWarState{.state = *war->state});
      })
      .Detach();
  control.Add("game/citywar/state", [&game, war](const Json& args) {
    war->state = static_cast<uint8_t>(args["state"].AsInt());
    ToEveryRole(game, SCGongChengWarState{.state = *war->state});
    return Json::Object();
  });
  control.Add("game/citywar/info", [&game](const Json& args) {
    SCGongChengWarInfo info{.occupy_name = args["occupy_name"].AsString()};
    for (const Json& name : args["guild_names"].Items()) info.guild_name_list.push_back(name.AsString());
    ToEveryRole(game, info);
    return Json::Object();
  });
  control.Add("game/citywar/winners", [&game, war](const Json& args) {
    SCGongChengWarWinInfo winners{.guild_name = args["guild_name"].AsString()};
    for (const Json& member : args["members"].Items())
      winners.win_guild_list.push_back(ReadWinner(game, member));
    if (winners.win_guild_list.size() > UINT8_MAX) throw ControlError("at most 255 members");
    war->winners = std::move(winners);
    ToEveryRole(game, war->winners);
    return Json::Object();
  });
  return [war]() -> std::optional<uint32_t> {
    for (const CastleWarWinner& winner : war->winners.win_guild_list)
      if (winner.pos == SOCIAL_MASK_DEF::GUILD_LEADER) return winner.role_id;
    return std::nullopt;
  };
}

}  // namespace ostrel::testserver
