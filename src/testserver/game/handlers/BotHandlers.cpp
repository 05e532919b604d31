#include <memory>

#include "client/protocolcommon/ObjAttr.h"
#include "testserver/game/bots/Bots.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {
namespace {

Json Describe(Bots& bots, const Role& role) {
  return Json::Object({{"role_id", static_cast<int64_t>(role.id)},
                       {"name", role.name},
                       {"prof", static_cast<int64_t>(role.attr.Get(OBJ_ATTR::ACTOR_PROF))},
                       {"level", static_cast<int64_t>(role.attr.Get(OBJ_ATTR::CREATURE_LEVEL))},
                       {"online", bots.IsOnline(role.id)}});
}

}  // namespace

std::shared_ptr<Bots> AddBotHandlers(Game& game, ControlRegistry& control) {
  auto bots = std::make_shared<Bots>(game.world);
  control.Add("game/bots/list", [bots](const Json&) {
    Json list = Json::Array();
    for (const Role* role : bots->All()) list.Push(Describe(*bots, *role));
    return list;
  });
  control.Add("game/bots/online", [bots](const Json& args) {
    Role* role = bots->Find(args["name"].AsString());
    if (role == nullptr) throw ControlError("no bot has that name");
    bots->SetOnline(role->id, args["online"].AsBool(true));
    return Describe(*bots, *role);
  });
  return bots;
}

}  // namespace ostrel::testserver
