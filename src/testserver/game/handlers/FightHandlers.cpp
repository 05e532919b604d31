#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "protocolcommon/AwardType.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/BagMessages.h"
#include "protocolcommon/protocol/BuffMessages.h"
#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SkillMessages.h"
#include "testserver/ControlRegistry.h"
#include "testserver/game/ItemStore.h"
#include "testserver/game/handlers/Awards.h"
#include "testserver/game/handlers/FightHandlers.h"
#include "testserver/game/handlers/Items.h"
#include "testserver/game/handlers/Refusals.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

// A plain attack's own force, to which the fight rule adds the attacker's attack, and how far it reaches.
constexpr int MELEE_FORCE = 50;
constexpr int MELEE_RANGE = 1;
constexpr uint8_t MELEE_LEVEL = 1;

Tile TileOf(const Role& role) {
  return {static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_X)),
          static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_Y))};
}

Role& NamedRole(Game& game, const Json& args) {
  Role* role = game.world.FindRole(args["role"].AsString());
  if (role == nullptr) throw ControlError("no such role");
  return *role;
}

// The swing is seen by the scene, facing the target when it stands there, and the blow lands when the target
// is within reach.
void NearAttack(Game& game, SceneRules& rules, const Session& session, const CSNearAttackReq& request) {
  const Role* role = game.world.FindRole(session.role_id);
  if (role == nullptr) return;
  auto dir = static_cast<int>(role->attr.GetInt(OBJ_ATTR::ENTITY_DIR));
  Scene* scene = rules.FindScene(role->scene_id);
  const SceneObject* target = request.obj_id != 0 && scene != nullptr ? scene->Find(request.obj_id) : nullptr;
  if (target != nullptr) dir = DirTowards(TileOf(*role), target->tile).value_or(dir);
  rules.Fight().Broadcast(
      role->scene_id,
      SCNearAtk{.obj_id = role->ObjId(), .skill_level = MELEE_LEVEL, .dir = static_cast<uint8_t>(dir)});
  if (request.obj_id != 0) rules.Fight().Strike(*role, request.obj_id, MELEE_FORCE, MELEE_RANGE);
}

void AddFightCommands(Game& game, const std::shared_ptr<SceneRules>& rules, ControlRegistry& control) {
  control.Add("game/fight/blows", [rules](const Json& args) {
    std::deque<Blow> blows;
    for (const Json& name : args["blows"].Items()) {
      const std::optional<Blow> blow = BlowNamed(name.AsString());
      if (!blow) throw ControlError("a blow is hit, dodge or crit");
      blows.push_back(*blow);
    }
    const std::string by = args["by"].AsString("players");
    if (by != "players" && by != "monsters") throw ControlError("blows are by players or monsters");
    rules->Fight().Script(std::move(blows),
                          by == "players" ? FightRules::Striker::PLAYERS : FightRules::Striker::MONSTERS);
    return Json::Object();
  });
  control.Add("game/fight/buff", [&game, rules](const Json& args) {
    const Role& role = NamedRole(game, args);
    const int64_t obj_id = args["obj_id"].AsInt64(role.ObjId());
    const auto type = static_cast<uint8_t>(args["type"].AsInt());
    const auto group = static_cast<uint8_t>(args["group"].AsInt());
    if (args["remove"].AsBool()) {
      rules->Fight().Broadcast(role.scene_id,
                               SCDelBuff{.obj_id = obj_id, .buff_type = type, .buff_group = group});
      return Json::Object();
    }
    rules->Fight().Broadcast(role.scene_id,
                             SCAddBuff{.obj_id = obj_id,
                                       .buff_id = static_cast<uint16_t>(args["buff_id"].AsInt()),
                                       .buff_type = type,
                                       .buff_group = group,
                                       .buff_time = {args["seconds"].AsInt()},
                                       .buff_name = args["name"].AsString(),
                                       .buff_value = args["value"].AsInt()});
    return Json::Object();
  });
}

// A drop within the role's reach goes into its bag (coins into its money) and leaves the scene; nothing
// changes when there is no such drop, it is another role's or the bag has no room for it, and the player is
// told why: a full bag by SCBagIsNotEnough, anything else by a tip.
void PickUp(Game& game, SceneRules& rules, Session& session, Role& role, int64_t obj_id) {
  std::string refusal;
  const SceneObject* drop = rules.Fight().DropInReach(role, obj_id, &refusal);
  if (drop == nullptr) return TellRefusal(session, refusal);
  if (drop->drop_coins > 0) {
    const Json coins = Json::Array(
        {Json::Object({{"type", tagAwardType::qatMoney}, {"id", 0}, {"count", drop->drop_coins}})});
    if (!GiveAwards(game, role, coins, ItemGetType::ScenePickup, "dropped coins"))
      return RefuseWithTip(session, "a pick-up", "the store cannot take the coins", TIP_TRY_AGAIN);
  } else if (!PutIntoBag(game, role.id,  // Onto the role's stacks of the drop first, then into free cells.
                         {.item_id = static_cast<uint16_t>(drop->drop_item_id), .num = drop->drop_num},
                         ItemGetType::ScenePickup)) {
    // Put refuses a drop that neither the stacks nor a free cell take; with a free cell left, the store
    // failed.
    if (!Store(game).FreeCell(role.id, ItemStore::BAG, 0, BagCells(game, session))) {
      Log("fight: the bag has no room for the drop", obj_id);
      return session.Send(SCBagIsNotEnough{});
    }
    return RefuseWithTip(session, "a pick-up", "the store cannot take the drop", TIP_TRY_AGAIN);
  }
  rules.Despawn(obj_id, false);
}

}  // namespace

void AddFightHandlers(Game& game, ControlRegistry& control, std::shared_ptr<SceneRules> rules) {
  game.On<CSNearAttackReq>(Stage::IN_WORLD,
                           [rules](Game& game, Session& session, const CSNearAttackReq& request) {
                             NearAttack(game, *rules, session, request);
                           });
  game.On<CSPickUpItemReq>(Stage::IN_WORLD,
                           [rules](Game& game, Session& session, const CSPickUpItemReq& request) {
                             if (Role* role = game.world.FindRole(session.role_id))
                               PickUp(game, *rules, session, *role, request.obj_id);
                           });
  AddFightCommands(game, rules, control);
}

}  // namespace ostrel::testserver
