#include "testserver/game/scene/SceneRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "client/protocolcommon/protocol/FallItemMessages.h"
#include "client/protocolcommon/protocol/SceneActionMessages.h"
#include "client/protocolcommon/protocol/SceneEntityMessages.h"
#include "client/protocolcommon/protocol/SceneMoveMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/Game.h"

namespace ostrel::testserver {
namespace {

// Ids of NPCs and monsters lie above those of the roles, which are 32-bit.
constexpr int64_t FIRST_OBJ_ID = int64_t{1} << 40;
// How far from its tile a player sees, in tiles on either side, unless the world file says.
constexpr int VIEW_HALF_WIDTH = 10;
constexpr int VIEW_HALF_HEIGHT = 14;
constexpr int WANDER_INTERVAL_MS = 1500;
constexpr uint32_t WANDER_SEED = 25;
constexpr uint32_t WHITE = 0xFFFFFFFF;
// The name colour of a monster: only the low 24 bits count.
constexpr uint32_t MONSTER_NAME_COLOR = 0xFFFFFF;
// A bot player's name shows red: it attacks whoever it meets.
constexpr uint32_t BOT_NAME_COLOR = 0xFFFF0000;
// The item type of a drop that is an item, not money.
constexpr uint8_t DROP_ITEM_TYPE = 1;

Tile TileOf(const Role& role) {
  return {static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_X)),
          static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_Y))};
}

uint16_t Coordinate(int value) {
  return static_cast<uint16_t>(value);
}

template <class M>
M StepMessage(int64_t obj_id, Tile tile) {
  M message;
  message.obj_id = obj_id;
  message.pos_x = Coordinate(tile.x);
  message.pos_y = Coordinate(tile.y);
  return message;
}

std::vector<AreaPoint> PointsOf(const Json& points) {
  std::vector<AreaPoint> list;
  for (const Json& point : points.Items())
    list.push_back({Coordinate(point.At(0).AsInt()), Coordinate(point.At(1).AsInt())});
  return list;
}

// Whether a polygon holds a tile, by the crossings of a ray from it.
bool Holds(const std::vector<AreaPoint>& polygon, Tile tile) {
  bool is_inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const double xi = polygon[i].x, yi = polygon[i].y, xj = polygon[j].x, yj = polygon[j].y;
    if ((yi > tile.y) != (yj > tile.y) && tile.x < (xj - xi) * (tile.y - yi) / (yj - yi) + xi)
      is_inside = !is_inside;
  }
  return is_inside;
}

// A monster walks to its tile; an NPC, which the client does not walk, is put there.
void SendMove(Session& session, const SceneObject& object) {
  if (object.entity_type != EntityType::Npc)
    return session.Send(StepMessage<SCObjMove>(object.obj_id, object.tile));
  SCMomentMove placement = StepMessage<SCMomentMove>(object.obj_id, object.tile);
  placement.dir = static_cast<uint8_t>(object.dir);
  session.Send(placement);
}

SCVisibleObjEnter EnterOf(const SceneObject& object) {
  SCVisibleObjEnter enter{
      .entity_type = object.entity_type, .obj_id = object.obj_id, .all_name = object.name};
  AttrTable& attr = enter.attr;
  attr.Set(OBJ_ATTR::ENTITY_X, object.tile.x);
  attr.Set(OBJ_ATTR::ENTITY_Y, object.tile.y);
  attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, object.model_id);
  attr.Set(OBJ_ATTR::ENTITY_DIR, object.dir);
  if (object.entity_type == EntityType::Npc) {
    enter.npc_id = static_cast<uint8_t>(object.npc_id);
    return enter;
  }
  attr.Set(OBJ_ATTR::CREATURE_LEVEL, object.level);
  attr.Set(OBJ_ATTR::CREATURE_HP, object.hp);
  attr.Set(OBJ_ATTR::CREATURE_MAX_HP, object.max_hp);
  attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, object.move_speed);
  enter.name_color = MONSTER_NAME_COLOR;
  enter.monster_id = static_cast<uint16_t>(object.monster_id);
  enter.monster_type = static_cast<uint8_t>(object.monster_type);
  return enter;
}

// How a bot player comes into sight: as a player of its profession and level.
SCVisibleObjEnterRole RoleEnterOf(const SceneObject& bot) {
  SCVisibleObjEnterRole enter{.obj_id = bot.obj_id, .all_name = bot.name, .name_color = BOT_NAME_COLOR};
  AttrTable& attr = enter.attr;
  attr.Set(OBJ_ATTR::ENTITY_X, bot.tile.x);
  attr.Set(OBJ_ATTR::ENTITY_Y, bot.tile.y);
  attr.Set(OBJ_ATTR::ENTITY_DIR, bot.dir);
  attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, bot.model_id);
  attr.Set(OBJ_ATTR::ACTOR_PROF, bot.prof);
  attr.Set(OBJ_ATTR::CREATURE_LEVEL, bot.level);
  attr.Set(OBJ_ATTR::CREATURE_HP, bot.hp);
  attr.Set(OBJ_ATTR::CREATURE_MAX_HP, bot.max_hp);
  attr.Set(OBJ_ATTR::CREATURE_MOVE_SPEED, bot.move_speed);
  return enter;
}

// How a drop comes into sight: an item that anybody may pick up.
SCVisibleObjEnterFallItem FallItemEnterOf(const SceneObject& drop) {
  return {.obj_id = drop.obj_id,
          .item_name = drop.name,
          .item_id = static_cast<uint16_t>(drop.drop_item_id),
          .item_num = static_cast<uint16_t>(drop.drop_num),
          .item_type = static_cast<uint8_t>(drop.drop_item_type > 0 ? drop.drop_item_type : DROP_ITEM_TYPE),
          .level = static_cast<uint16_t>(std::clamp(drop.drop_level, 0, int{UINT16_MAX})),
          .pos_x = Coordinate(drop.tile.x),
          .pos_y = Coordinate(drop.tile.y),
          .icon_id = static_cast<uint16_t>(drop.model_id),
          .color = WHITE,
          .is_remind = static_cast<uint8_t>(drop.drop_remind ? 1 : 0)};
}

}  // namespace

SceneRules::SceneRules(Game& game) : game_(game) {}

Json SceneRules::Rules() const {
  return game_.world.Config()["scene_rules"];
}

Session* SceneRules::SessionOf(uint32_t role_id) const {
  for (Session* session : game_.Sessions(Stage::IN_WORLD)) {
    if (session->role_id == role_id) return session;
  }
  return nullptr;
}

Scene* SceneRules::FindScene(int scene_id) {
  if (const auto found = scenes_.find(scene_id); found != scenes_.end()) return found->second.get();
  // Only the scenes of the list are kept, loaded or not, so that requests naming any id fill no table.
  if (game_.world.Table("config_map.json")[std::to_string(scene_id)].IsNull()) {
    ErrorLog("no such scene in the scene list:", scene_id);
    return nullptr;
  }
  std::unique_ptr<Scene>& scene = scenes_[scene_id];
  if (std::optional<SceneMap> map = SceneMap::Load(game_.world, scene_id)) {
    const auto seed = static_cast<uint32_t>(Rules()["seed"].AsInt64(WANDER_SEED) + scene_id);
    scene = std::make_unique<Scene>(std::move(*map), seed);
    PlaceNpcs(*scene);
    PlaceMonsters(*scene);
  }
  return scene.get();
}

void SceneRules::PlaceNpcs(Scene& scene) {
  const int wander_radius =
      game_.world.Config()["scenes"][std::to_string(scene.Map().Id())]["npc_wander"].AsInt();
  for (const NpcPlace& npc : scene.Map().Npcs()) {
    if (npc.npc_id > std::numeric_limits<uint8_t>::max()) {
      ErrorLog("scene", scene.Map().Id(), "has an NPC id that does not fit its message:", npc.npc_id);
      continue;
    }
    scene.Add({.obj_id = FIRST_OBJ_ID + ++last_obj_id_,
               .entity_type = EntityType::Npc,
               .name = npc.name,
               .tile = npc.tile,
               .npc_id = npc.npc_id,
               .wander_radius = wander_radius});
  }
}

void SceneRules::PlaceMonsters(Scene& scene) {
  for (const Json& row :
       game_.world.Config()["scenes"][std::to_string(scene.Map().Id())]["monsters"].Items()) {
    const Tile tile{row["x"].AsInt(-1), row["y"].AsInt(-1)};
    if (!scene.Map().IsWalkable(tile)) {
      ErrorLog("scene", scene.Map().Id(), "has a monster off its walkable tiles:", row["name"].AsString());
      continue;
    }
    scene.Add({.obj_id = FIRST_OBJ_ID + ++last_obj_id_,
               .entity_type = EntityType::Monster,
               .name = row["name"].AsString(),
               .tile = tile,
               .monster_id = row["monster_id"].AsInt(),
               .monster_type = row["monster_type"].AsInt(MONSTER_TYPE_COMMON),
               .level = row["level"].AsInt(1),
               .hp = row["hp"].AsInt(100),
               .model_id = row["model_id"].AsInt(row["monster_id"].AsInt()),
               .move_speed = row["move_speed"].AsInt(MONSTER_MOVE_SPEED),
               .drop_item_id = row["drop_item_id"].AsInt(),
               .drop_num = row["drop_num"].AsInt(1),
               .drop_remind = row["drop_remind"].AsBool(true),
               .attack = row["attack"].AsInt(),
               .wander_radius = row["wander"].AsInt(),
               .respawn_ms = row["respawn_ms"].AsInt()});
  }
  for (const Json& row : game_.world.Config()["scenes"][std::to_string(scene.Map().Id())]["bots"].Items()) {
    const Tile tile{row["x"].AsInt(-1), row["y"].AsInt(-1)};
    if (!scene.Map().IsWalkable(tile)) {
      ErrorLog("scene", scene.Map().Id(), "has a bot player off its walkable tiles:", row["name"].AsString());
      continue;
    }
    scene.Add({.obj_id = FIRST_OBJ_ID + ++last_obj_id_,
               .entity_type = EntityType::Role,
               .name = row["name"].AsString(),
               .tile = tile,
               .prof = row["prof"].AsInt(1),
               .level = row["level"].AsInt(1),
               .hp = row["hp"].AsInt(100),
               .model_id = row["model_id"].AsInt()});
  }
}

void SceneRules::Arrive(Session& session, const Role& role) {
  if (FindScene(role.scene_id) == nullptr) ErrorLog("role", role.id, "is in a scene that does not exist");
  SendSceneChange(session, role);
}

void SceneRules::Enter(Session& session, const Role& role) {
  sights_[role.id] = {.scene_id = role.scene_id};
  ShowScene(session, role);
}

void SceneRules::SendSceneChange(Session& session, const Role& role, TeleportCause cause) {
  const Scene* scene = FindScene(role.scene_id);
  const std::string name = scene != nullptr ? scene->Map().Name() : "";
  const Tile tile = TileOf(role);
  session.Send(SCChangeScene{.scene_name = name,
                             .map_name = name,
                             .scene_id = Coordinate(role.scene_id),
                             .pos_x = Coordinate(tile.x),
                             .pos_y = Coordinate(tile.y),
                             .tele_port = cause.tele_port,
                             .tele_value = cause.tele_value});
  scene_changed.Emit(&session, &role);
}

void SceneRules::ShowScene(Session& session, const Role& role) {
  if (const auto areas = AreasOf(role.scene_id)) session.Send(*areas);
  SendArea(session, role, true);
  RefreshScene(role.scene_id);
}

void SceneRules::Leave(const Session& session) {
  const auto sight = sights_.find(session.role_id);
  if (sight == sights_.end()) return;
  const int scene_id = sight->second.scene_id;
  sights_.erase(sight);
  RefreshScene(scene_id);
}

void SceneRules::Step(Session& session, Role& role, Tile from, int dir) {
  Scene* scene = sights_.contains(role.id) ? FindScene(role.scene_id) : nullptr;
  const Tile known = TileOf(role);
  const std::optional<Tile> to = scene != nullptr ? scene->CheckStep(known, from, dir) : std::nullopt;
  // A step that cannot be written is refused like one onto a wall.
  if (!to || !game_.world.SetAttrs(role, {{OBJ_ATTR::ENTITY_X, static_cast<double>(to->x)},
                                          {OBJ_ATTR::ENTITY_Y, static_cast<double>(to->y)},
                                          {OBJ_ATTR::ENTITY_DIR, static_cast<double>(dir)}})) {
    session.Send(SCRestPos{.pos_x = Coordinate(known.x), .pos_y = Coordinate(known.y)});
    return;
  }
  if (const Door* door = scene->Map().DoorAt(*to)) {
    if (Teleport(role, door->to_scene_id, door->to_tile)) return;
    ErrorLog("scene", scene->Map().Id(), "has a door that leads nowhere:", to->x, to->y);
  }
  SendArea(session, role, false);
  RefreshScene(role.scene_id);
}

bool SceneRules::Teleport(Role& role, int scene_id, Tile tile, TeleportCause cause) {
  const Scene* scene = FindScene(scene_id);
  if (scene == nullptr || !scene->Map().IsOnMap(tile) ||
      !game_.world.SetPlace(role, scene_id, tile.x, tile.y))
    return false;
  const auto sight = sights_.find(role.id);
  Session* session = SessionOf(role.id);
  if (sight == sights_.end() || session == nullptr) return true;
  const int old_scene_id = sight->second.scene_id;
  // The client clears its scene on a scene change, so what it saw is forgotten.
  sight->second = {.scene_id = scene_id};
  if (old_scene_id != scene_id) RefreshScene(old_scene_id);
  SendSceneChange(*session, role, cause);
  // Those who still see it see it jump, not run.
  jumping_role_id_ = role.id;
  ShowScene(*session, role);
  jumping_role_id_ = 0;
  return true;
}

std::optional<int64_t> SceneRules::Spawn(int scene_id, SceneObject object) {
  Scene* scene = FindScene(scene_id);
  if (scene == nullptr || !scene->Map().IsWalkable(object.tile)) return std::nullopt;
  object.obj_id = FIRST_OBJ_ID + ++last_obj_id_;
  const int64_t obj_id = scene->Add(std::move(object)).obj_id;
  RefreshScene(scene_id);
  return obj_id;
}

bool SceneRules::Despawn(int64_t obj_id, bool dies) {
  for (auto& [scene_id, scene] : scenes_) {
    if (scene == nullptr || scene->Find(obj_id) == nullptr) continue;
    if (dies) {
      respawns_.Died(scene_id, *scene->Find(obj_id), now_ms_);
      for (const auto& [role_id, sight] : sights_) {
        Session* session = sight.seen.contains(obj_id) ? SessionOf(role_id) : nullptr;
        if (session != nullptr) session->Send(SCEntityDie{.obj_id = obj_id});
      }
    }
    scene->Remove(obj_id);
    RefreshScene(scene_id);
    return true;
  }
  return false;
}

std::optional<SCSceneAreaInfo> SceneRules::AreasOf(int scene_id) {
  const Scene* scene = FindScene(scene_id);
  if (scene == nullptr) return std::nullopt;
  const Json rules = Rules();
  SCSceneAreaInfo info{.scene_id = scene_id};
  std::vector<AreaPoint> default_points = PointsOf(rules["default_area_points"]);
  if (default_points.empty()) default_points.resize(3);
  info.area_list.push_back({.area_name = scene->Map().Name(), .point_list = std::move(default_points)});
  for (const Json& area : game_.world.Config()["scenes"][std::to_string(scene_id)]["areas"].Items()) {
    info.area_list.push_back({.area_name = area["name"].AsString(),
                              .point_list = PointsOf(area["points"]),
                              .center_x = Coordinate(area["center"].At(0).AsInt()),
                              .center_y = Coordinate(area["center"].At(1).AsInt())});
  }
  return info;
}

void SceneRules::SendArea(Session& session, const Role& role, bool is_new_scene) {
  Sight& sight = sights_[role.id];
  const Scene* scene = FindScene(sight.scene_id);
  if (scene == nullptr) return;
  const Tile tile = TileOf(role);
  std::string name = scene->Map().Name();
  if (const auto areas = AreasOf(sight.scene_id)) {
    for (size_t i = 1; i < areas->area_list.size(); ++i) {
      if (Holds(areas->area_list[i].point_list, tile)) {
        name = areas->area_list[i].area_name;
        break;
      }
    }
  }
  const bool is_safe = scene->Map().IsSafe(tile);
  if (!is_new_scene && name == sight.area_name && is_safe == sight.is_safe) return;
  sight.area_name = name;
  sight.is_safe = is_safe;
  SCAreaAttr area{.area_name = name};
  if (is_safe) area.flags.push_back(int32_t{1} << (MapAreaAttribute::aaSaft - 1));
  session.Send(area);
}

void SceneRules::Refresh(Session& session, const Role& role) {
  Sight& sight = sights_[role.id];
  Scene* scene = FindScene(sight.scene_id);
  if (scene == nullptr) return;
  const Json rules = Rules();
  const int half_width = rules["view_x"].AsInt(VIEW_HALF_WIDTH);
  const int half_height = rules["view_y"].AsInt(VIEW_HALF_HEIGHT);
  const Tile centre = TileOf(role);
  const auto is_in_view = [&](Tile tile) {
    return std::abs(tile.x - centre.x) <= half_width && std::abs(tile.y - centre.y) <= half_height;
  };
  std::map<int64_t, Tile> now_seen;
  // Comes into sight, or moves in it.
  const auto show = [&](int64_t obj_id, Tile tile, auto send_enter, auto send_move) {
    if (!is_in_view(tile)) return;
    now_seen[obj_id] = tile;
    const auto seen = sight.seen.find(obj_id);
    if (seen == sight.seen.end()) {
      send_enter();
    } else if (seen->second != tile) {
      send_move();
    }
  };
  for (const SceneObject& object : scene->Objects()) {
    show(
        object.obj_id, object.tile,
        [&] {
          if (object.entity_type == EntityType::Role) return session.Send(RoleEnterOf(object));
          if (object.entity_type == EntityType::FallItem) return session.Send(FallItemEnterOf(object));
          session.Send(EnterOf(object));
        },
        [&] { SendMove(session, object); });
  }
  for (const auto& [other_id, other_sight] : sights_) {
    const Role* other = other_id != role.id && other_sight.scene_id == sight.scene_id
                            ? game_.world.FindRole(other_id)
                            : nullptr;
    if (other == nullptr) continue;
    const Tile tile = TileOf(*other);
    show(
        other->ObjId(), tile,
        [&] {
          session.Send(SCVisibleObjEnterRole{
              .obj_id = other->ObjId(), .all_name = other->name, .attr = other->attr, .name_color = WHITE});
        },
        [&] {
          if (other->id != jumping_role_id_) return session.Send(StepMessage<SCObjRun>(other->ObjId(), tile));
          SCTransmitRole jump = StepMessage<SCTransmitRole>(other->ObjId(), tile);
          jump.dir = static_cast<uint8_t>(other->attr.GetInt(OBJ_ATTR::ENTITY_DIR));
          session.Send(jump);
        });
  }
  for (const auto& [obj_id, tile] : sight.seen) {
    if (!now_seen.contains(obj_id)) session.Send(SCVisibleObjLeave{.obj_id = obj_id});
  }
  sight.seen = std::move(now_seen);
}

void SceneRules::RefreshScene(int scene_id) {
  for (auto& [role_id, sight] : sights_) {
    if (sight.scene_id != scene_id) continue;
    Session* session = SessionOf(role_id);
    const Role* role = game_.world.FindRole(role_id);
    if (session != nullptr && role != nullptr) Refresh(*session, *role);
  }
}

void SceneRules::Tick(int64_t now_ms) {
  now_ms_ = now_ms;
  for (auto& [scene_id, object] : respawns_.Due(now_ms)) {
    if (!Spawn(scene_id, std::move(object))) ErrorLog("scene", scene_id, "cannot take back a monster");
  }
  if (!is_wandering) return;
  if (last_wander_ms_ == 0) last_wander_ms_ = now_ms;
  if (now_ms - last_wander_ms_ < Rules()["wander_ms"].AsInt(WANDER_INTERVAL_MS)) return;
  last_wander_ms_ = now_ms;
  WanderOnce();
}

void SceneRules::WanderOnce() {
  for (auto& [scene_id, scene] : scenes_) {
    if (scene != nullptr && scene->Wander()) RefreshScene(scene_id);
  }
}

}  // namespace ostrel::testserver
