#include "client/protocolcommon/protocol/PlayerStateMessages.h"
#include "testserver/game/handlers/Handlers.h"

namespace ostrel::testserver {

void AddBossHandlers(Game& game, ControlRegistry& control) {
  control.Add("game/scene/boss_owner", [&game](const Json& args) {
    const int64_t obj_id = args["obj_id"].AsInt64();
    if (obj_id <= 0) throw ControlError("the boss needs its obj_id");
    const int scene_id = args["scene_id"].AsInt();
    const SCBossAscriptionChange change{.obj_id = obj_id, .ascription = args["owner"].AsString()};
    for (Session* session : game.Sessions(Stage::IN_WORLD)) {
      const Role* role = game.world.FindRole(session->role_id);
      if (role != nullptr && (scene_id == 0 || role->scene_id == scene_id)) session->Send(change);
    }
    return Json::Object();
  });
}

}  // namespace ostrel::testserver
