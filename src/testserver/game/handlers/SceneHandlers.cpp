/*
 * Ties one shared SceneRules to the game: the signals of roles entering and leaving and of the
 * clock, the clients' steps and area requests, and the control commands all end in calls on it or
 * on its scenes. The code here keeps no scene state of its own; it resolves names, ids and tiles
 * and hands them over. On entry, Arrive hangs on role_entering and Enter on role_entered, so new
 * entry work must be put on the signal it has to follow. Commands report failure by throwing
 * ControlError.
 */
#include <memory>

#include "protocolcommon/protocol/MoveMessages.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/handlers/SceneHandlers.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

// The game stands still while a command runs.
constexpr int MAX_WANDERS_AT_ONCE = 10'000;

// Goes by the name alone and asks for no session, unlike ControlSession.
Role& NamedRole(Game& game, const Json& args) {
  Role* role = game.world.FindRole(args["role"].AsString());
  if (role == nullptr) throw ControlError("no such role");
  return *role;
}

Tile RoleTile(const Role& role) {
  return {static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_X)),
          static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_Y))};
}

Json Listed(const SceneObject& object) {
  // Whatever is not an NPC, role or fallen item is listed as a monster, so a new entity type would
  // show up as one too.
  const char* kind = object.entity_type == EntityType::Npc        ? "npc"
                     : object.entity_type == EntityType::Role     ? "bot"
                     : object.entity_type == EntityType::FallItem ? "drop"
                                                                  : "monster";
  return Json::Object({{"obj_id", object.obj_id},
                       {"kind", kind},
                       {"name", object.name},
                       {"npc_id", object.npc_id},
                       {"monster_id", object.monster_id},
                       {"hp", object.hp},
                       {"item_id", object.drop_item_id},
                       {"x", object.tile.x},
                       {"y", object.tile.y}});
}

void AddPlaceCommands(Game& game, const std::shared_ptr<SceneRules>& rules, ControlRegistry& control) {
  control.Add("game/scene/teleport", [&game, rules](const Json& args) {
    Role& role = NamedRole(game, args);
    // A coordinate left out becomes -1, so that it does not pass for one that was given.
    if (!rules->Teleport(role, args["scene_id"].AsInt(), {args["x"].AsInt(-1), args["y"].AsInt(-1)}))
      throw ControlError("no such scene or tile, or the store cannot take the place");
    return Json::Object();
  });
  control.Add("game/scene/block", [&game, rules](const Json& args) {
    // A named role decides the scene, and scene_id is then ignored.
    const int scene_id = args.Has("role") ? NamedRole(game, args).scene_id : args["scene_id"].AsInt();
    Scene* scene = rules->FindScene(scene_id);
    if (scene == nullptr) throw ControlError("no such scene");
    scene->SetBlocked({args["x"].AsInt(-1), args["y"].AsInt(-1)}, args["blocked"].AsBool(true));
    return Json::Object();
  });
  control.Add("game/scene/objects", [&game, rules](const Json& args) {
    const int scene_id = args.Has("role") ? NamedRole(game, args).scene_id : args["scene_id"].AsInt();
    const Scene* scene = rules->FindScene(scene_id);
    if (scene == nullptr) throw ControlError("no such scene");
    Json list = Json::Array();
    for (const SceneObject& object : scene->Objects()) list.Push(Listed(object));
    return list;
  });
}

void AddObjectCommands(Game& game, const std::shared_ptr<SceneRules>& rules, ControlRegistry& control) {
  control.Add("game/scene/spawn", [&game, rules](const Json& args) {
    int scene_id = args["scene_id"].AsInt();
    Tile tile{args["x"].AsInt(-1), args["y"].AsInt(-1)};
    // With a role the scene is always its own, and the presence of x decides how the tile is read:
    // if given, x and y stay absolute, else dx and dy count from the role. A role at (50, 60) with
    // dx 2 and dy -1 gets its monster at (52, 59).
    if (args.Has("role")) {
      const Role& role = NamedRole(game, args);
      scene_id = role.scene_id;
      const Tile at = RoleTile(role);
      if (!args.Has("x")) tile = {at.x + args["dx"].AsInt(), at.y + args["dy"].AsInt()};
    }
    // Defaults are filled into a copy, as args is const. The tile goes to MonsterOf separately,
    // since the row may hold only offsets.
    Json row = args;
    if (!row.Has("name")) row.Set("name", "怪物");
    if (!row.Has("monster_id")) row.Set("monster_id", 1);
    const auto obj_id = rules->Spawn(scene_id, MonsterOf(row, tile, game.world));
    if (!obj_id) throw ControlError("no such scene, or the tile is not walkable");
    return Json::Object({{"obj_id", *obj_id}});
  });
  control.Add("game/scene/despawn", [rules](const Json& args) {
    if (!rules->Despawn(args["obj_id"].AsInt64(), args["die"].AsBool())) throw ControlError("no such object");
    return Json::Object();
  });
  control.Add("game/scene/wander", [rules](const Json& args) {
    rules->is_wandering = args["enabled"].AsBool(true);
    return Json::Object();
  });
  control.Add("game/scene/wander_step", [rules](const Json& args) {
    const int times = args["times"].AsInt(1);
    // Both 0, which does nothing, and the limit itself are accepted.
    if (times < 0 || times > MAX_WANDERS_AT_ONCE) throw ControlError("too many wanders at once");
    for (int turn = 0; turn < times; ++turn) rules->WanderOnce();
    return Json::Object();
  });
}

// Move and run requests share this path through their common position and direction fields; a step
// whose role is not found is dropped without an answer.
template <class Step>
void ServeStep(Game& game, SceneRules& rules, Session& session, const Step& step) {
  if (Role* role = game.world.FindRole(session.role_id))
    rules.Step(session, *role, {step.pos_x, step.pos_y}, step.dir);
}

}  // namespace

std::shared_ptr<SceneRules> AddSceneHandlers(Game& game, ControlRegistry& control) {
  // Each handler holds a share of the rules, so they live on even if the caller drops the result.
  // The signal connections are detached because no handle to them is kept here.
  const auto rules = std::make_shared<SceneRules>(game);
  game.role_entering.Connect([rules](Session* session, Role* role) { rules->Arrive(*session, *role); })
      .Detach();
  game.role_entered.Connect([rules](Session* session, Role* role) { rules->Enter(*session, *role); })
      .Detach();
  game.leaving.Connect([rules](const Session* session) { rules->Leave(*session); }).Detach();
  game.ticked.Connect([rules](int64_t now_ms) { rules->Tick(now_ms); }).Detach();
  game.On<CSMoveReq>(Stage::IN_WORLD, [rules](Game& game, Session& session, const CSMoveReq& step) {
    ServeStep(game, *rules, session, step);
  });
  game.On<CSRunReq>(Stage::IN_WORLD, [rules](Game& game, Session& session, const CSRunReq& step) {
    ServeStep(game, *rules, session, step);
  });
  game.On<CSSceneAreaInfoReq>(Stage::IN_WORLD,
                              [rules](Game&, Session& session, const CSSceneAreaInfoReq& request) {
                                // When the rules have no areas for the scene, the client gets no
                                // answer.
                                if (const auto areas = rules->AreasOf(request.scene_id)) session.Send(*areas);
                              });
  AddPlaceCommands(game, rules, control);
  AddObjectCommands(game, rules, control);
  return rules;
}

}  // namespace ostrel::testserver
