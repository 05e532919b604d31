#include "testserver/game/scene/SceneRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "engine/base/Log.h"
#include "testserver/game/Game.h"
#include "testserver/game/Looks.h"

namespace ostrel::testserver {
namespace {

// Ids of NPCs and monsters lie above those of the roles, which are 32-bit.
constexpr int64_t FIRST_OBJ_ID = int64_t{1} << 40;
// How far from its tile a player sees, in tiles on either side, unless the world file says.
constexpr int VIEW_HALF_WIDTH = 10;
constexpr int VIEW_HALF_HEIGHT = 14;
constexpr int WANDER_INTERVAL_MS = 1500;
// The farthest a monster's blow reaches, in tiles, whatever its row says.
constexpr int MAX_MONSTER_RANGE = 8;
// How often the monsters look for a player to strike: a blow comes at most this late.
constexpr int64_t MONSTER_LOOK_MS = 100;
constexpr uint32_t WANDER_SEED = 25;
// Monsters called up round a tile stand on rings this far from it, two tiles apart.
constexpr int SPAWN_RING_FIRST = 2;
constexpr int SPAWN_RING_LAST = 12;
constexpr int SPAWN_SPACING = 2;
// The guard of a dungeon whose monsters the world file does not name: one plain attack or two kill it.
constexpr int GUARD_MONSTER_ID = 201;
constexpr int GUARD_HP = 20;
constexpr int GUARD_ATTACK = 5;  // A guard strikes back as the dungeons' own monsters do.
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

template <class M>
M PushMessage(int64_t obj_id, Tile tile, Push push) {
  M message = StepMessage<M>(obj_id, tile);
  message.move_speed = push.ms_per_tile;
  return message;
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
  enter.owner_obj_id = object.owner_obj_id;
  if (object.monster_id == TOMBSTONE_MONSTER_ID)
    enter.monster_live_time = static_cast<int32_t>(object.live_until - MINI_TIME_BASE);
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

// How a drop comes into sight: an item that anybody may pick up, or coins (item type 0).
SCVisibleObjEnterFallItem FallItemEnterOf(const SceneObject& drop) {
  if (drop.drop_coins > 0) {
    return {.obj_id = drop.obj_id,
            .item_name = drop.name,
            .item_id = 0,
            .item_num = static_cast<uint16_t>(std::clamp(drop.drop_coins, 1, int{UINT16_MAX})),
            .item_type = 0,
            .pos_x = Coordinate(drop.tile.x),
            .pos_y = Coordinate(drop.tile.y),
            .icon_id = static_cast<uint16_t>(drop.model_id),
            .color = WHITE,
            .is_remind = 1};
  }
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

namespace {

// A row's bounds: [low, high], or one number for both.
Span SpanOf(const Json& value) {
  if (value.IsArray()) return {value.At(0).AsInt(), value.At(1).AsInt()};
  return {value.AsInt(), value.AsInt()};
}

}  // namespace

SceneObject MonsterOf(const Json& row, Tile tile, World& world) {
  const Span attack = SpanOf(row["attack"]);
  const Span defence = SpanOf(row["defence"]);
  return {.entity_type = EntityType::Monster,
          .name = row["name"].AsString(),
          .tile = tile,
          .monster_id = row["monster_id"].AsInt(),
          .monster_type = row["monster_type"].AsInt(MONSTER_TYPE_COMMON),
          .level = row["level"].AsInt(1),
          .hp = row["hp"].AsInt(100),
          .model_id = MonsterModel(world, row),
          .move_speed = row["move_speed"].AsInt(MONSTER_MOVE_SPEED),
          .drop_item_id = row["drop_item_id"].AsInt(),
          .drop_num = row["drop_num"].AsInt(1),
          .drop_remind = row["drop_remind"].AsBool(true),
          .drop_coins = row["drop_coins"].AsInt(),
          .attack = attack.min,
          .attack_max = attack.max,
          .defence = defence.min,
          .defence_max = defence.max,
          .hit = row["hit"].AsInt(),
          .dodge = row["dodge"].AsInt(),
          .crit_rate = row["crit_rate"].AsInt(),
          .crit_power = row["crit_power"].AsInt(),
          .attack_ms = row["attack_ms"].AsInt(),
          .attack_range = row["range"].AsInt(1),
          .wander_radius = row["wander"].AsInt(),
          .respawn_ms = row["respawn_ms"].AsInt()};
}

SceneRules::SceneRules(Game& game) : game_(game) {}

Json SceneRules::Rules() const {
  return game_.world.Config()["scene_rules"];
}

const SceneRules::ViewRules& SceneRules::View() {
  if (!view_) {
    const Json rules = Rules();
    view_ = ViewRules{.half_width = rules["view_x"].AsInt(VIEW_HALF_WIDTH),
                      .half_height = rules["view_y"].AsInt(VIEW_HALF_HEIGHT),
                      .wander_ms = rules["wander_ms"].AsInt(WANDER_INTERVAL_MS)};
  }
  return *view_;
}

Session* SceneRules::SessionOf(uint32_t role_id) const { return game_.SessionOf(role_id); }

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
    LoadAreas(scene_id);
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
               .model_id = npc.model_id > 0 ? npc.model_id : NpcModel(game_.world, npc.npc_id),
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
    SceneObject monster = MonsterOf(row, tile, game_.world);
    monster.obj_id = FIRST_OBJ_ID + ++last_obj_id_;
    scene.Add(std::move(monster));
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
               .model_id = row["model_id"].AsInt(DefaultBody(row["prof"].AsInt(1), row["sex"].AsInt()))});
  }
}

void SceneRules::LoadAreas(int scene_id) {
  const Scene& scene = *scenes_.at(scene_id);
  SCSceneAreaInfo info{.scene_id = scene_id};
  std::vector<AreaPoint> default_points = PointsOf(Rules()["default_area_points"]);
  if (default_points.empty()) default_points.resize(3);
  info.area_list.push_back({.area_name = scene.Map().Name(), .point_list = std::move(default_points)});
  for (const Json& area : game_.world.Config()["scenes"][std::to_string(scene_id)]["areas"].Items()) {
    info.area_list.push_back({.area_name = area["name"].AsString(),
                              .point_list = PointsOf(area["points"]),
                              .center_x = Coordinate(area["center"].At(0).AsInt()),
                              .center_y = Coordinate(area["center"].At(1).AsInt())});
  }
  areas_[scene_id] = std::move(info);
}

void SceneRules::Arrive(Session& session, const Role& role) {
  if (FindScene(role.scene_id) == nullptr) ErrorLog("role", role.id, "is in a scene that does not exist");
  SendSceneChange(session, role);
}

void SceneRules::Enter(Session& session, const Role& role) {
  Sight& sight = sights_[role.id];
  UnplaceRole(role.id, sight);
  sight = {.scene_id = role.scene_id};
  PlaceRole(role, sight, TileOf(role));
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
  if (const auto areas = areas_.find(role.scene_id); areas != areas_.end()) session.Send(areas->second);
  SendArea(session, role, true);
  ShowAround(session, sights_[role.id]);
}

void SceneRules::Leave(const Session& session) {
  Forget(session.role_id);
}

void SceneRules::Forget(uint32_t role_id) {
  const auto sight = sights_.find(role_id);
  if (sight == sights_.end()) return;
  UnplaceRole(role_id, sight->second);
  sights_.erase(sight);
}

void SceneRules::ShowBot(const Role& bot) {
  Sight& sight = sights_[bot.id];
  UnplaceRole(bot.id, sight);
  sight = {.scene_id = bot.scene_id};
  PlaceRole(bot, sight, TileOf(bot));
}

void SceneRules::HideBot(uint32_t role_id) {
  Forget(role_id);
}

bool SceneRules::WalkBot(Role& bot, Tile to) {
  const auto sight = sights_.find(bot.id);
  const Scene* scene =
      sight != sights_.end() && sight->second.is_filed ? FindScene(sight->second.scene_id) : nullptr;
  const Tile from = TileOf(bot);
  const std::optional<int> dir = DirTowards(from, to);
  if (scene == nullptr || !dir || StepFrom(from, *dir) != to || scene->CheckStep(from, from, *dir) != to ||
      scene->Map().DoorAt(to) != nullptr)
    return false;
  bot.attr.Set(OBJ_ATTR::ENTITY_X, to.x);
  bot.attr.Set(OBJ_ATTR::ENTITY_Y, to.y);
  bot.attr.Set(OBJ_ATTR::ENTITY_DIR, *dir);
  PlaceRole(bot, sight->second, to);
  return true;
}

std::vector<Session*> SceneRules::Watchers(uint32_t role_id) const {
  std::vector<Session*> watchers;
  const auto sight = sights_.find(role_id);
  if (sight == sights_.end() || !sight->second.is_filed) return watchers;
  for (const int64_t viewer_id : RolesNear(sight->second.scene_id, sight->second.tile)) {
    const Sight& viewer = sights_.at(static_cast<uint32_t>(viewer_id));
    if (!viewer.seen.contains(role_id)) continue;
    if (Session* session = SessionOf(static_cast<uint32_t>(viewer_id))) watchers.push_back(session);
  }
  return watchers;
}

void SceneRules::RetellNameColors(uint32_t role_id) {
  if (!name_color_of) return;
  const auto sight = sights_.find(role_id);
  if (sight == sights_.end() || !sight->second.is_filed) return;
  for (Session* watcher : Watchers(role_id))
    watcher->Send(
        SCChangeRoleNameColor{.obj_id = role_id, .name_color = name_color_of(watcher->role_id, role_id)});
  Session* own = SessionOf(role_id);
  if (own == nullptr) return;
  for (const auto& [seen_id, tile] : sight->second.seen) {
    const auto seen_sight = sights_.find(static_cast<uint32_t>(seen_id));
    if (seen_id <= 0 || seen_id > std::numeric_limits<uint32_t>::max() || seen_sight == sights_.end())
      continue;
    own->Send(SCChangeRoleNameColor{.obj_id = seen_id,
                                    .name_color = name_color_of(role_id, static_cast<uint32_t>(seen_id))});
  }
}

void SceneRules::Step(Session& session, Role& role, Tile from, int dir) {
  const auto sight = sights_.find(role.id);
  Scene* scene = sight != sights_.end() ? FindScene(role.scene_id) : nullptr;
  const Tile known = TileOf(role);
  const std::optional<Tile> to = scene != nullptr ? scene->CheckStep(known, from, dir) : std::nullopt;
  // A step that cannot be written is refused like one onto a wall.
  if (!to || !game_.world.SetAttrs(role, {{OBJ_ATTR::ENTITY_X, static_cast<double>(to->x)},
                                          {OBJ_ATTR::ENTITY_Y, static_cast<double>(to->y)},
                                          {OBJ_ATTR::ENTITY_DIR, static_cast<double>(dir)}})) {
    session.Send(SCRestPos{.pos_x = Coordinate(known.x), .pos_y = Coordinate(known.y)});
    return;
  }
  const Door* door = scene->Map().DoorAt(*to);
  if (door != nullptr && (!door_guard || door_guard(session, role, door->to_scene_id))) {
    if (Teleport(role, door->to_scene_id, door->to_tile)) return;
    ErrorLog("scene", scene->Map().Id(), "has a door that leads nowhere:", to->x, to->y);
  }
  SendArea(session, role, false);
  PlaceRole(role, sight->second, *to);
  ShowAround(session, sight->second);
}

bool SceneRules::Teleport(Role& role, int scene_id, Tile tile, TeleportCause cause) {
  const Scene* scene = FindScene(scene_id);
  if (scene == nullptr || !scene->Map().IsOnMap(tile) ||
      !game_.world.SetPlace(role, scene_id, tile.x, tile.y))
    return false;
  const auto found = sights_.find(role.id);
  Session* session = SessionOf(role.id);
  if (found == sights_.end() || session == nullptr) return true;
  Sight& sight = found->second;
  // The client clears its scene on a scene change, so what it saw is forgotten.
  sight.seen.clear();
  sight.npc_marks.clear();
  sight.area_name.clear();
  sight.is_safe = false;
  if (sight.scene_id != scene_id) {
    UnplaceRole(role.id, sight);
    sight.scene_id = scene_id;
  }
  // Those who still see it see it jump, not run.
  jumping_role_id_ = role.id;
  PlaceRole(role, sight, tile);
  jumping_role_id_ = 0;
  SendSceneChange(*session, role, cause);
  ShowScene(*session, role);
  return true;
}

std::optional<int64_t> SceneRules::Spawn(int scene_id, SceneObject object) {
  Scene* scene = FindScene(scene_id);
  if (scene == nullptr || !scene->Map().IsWalkable(object.tile)) return std::nullopt;
  object.obj_id = FIRST_OBJ_ID + ++last_obj_id_;
  // A monster that its caller made without a model (a cart, a called-up guard) wears its kind's.
  if (object.entity_type == EntityType::Monster && object.model_id == 0)
    object.model_id = MonsterModel(game_.world, Json::Object({{"monster_id", object.monster_id}}));
  const SceneObject& added = scene->Add(std::move(object));
  if (added.entity_type == EntityType::FallItem)
    vanishing_.push_back({now_ms_ != 0 ? now_ms_ + DROP_LIFETIME_MS : 0, added.obj_id});
  TellObjectMoved(scene_id, added, std::nullopt);
  return added.obj_id;
}

bool SceneRules::StepObject(int scene_id, int64_t obj_id, int dir) {
  Scene* scene = FindScene(scene_id);
  const SceneObject* object = scene != nullptr ? scene->Find(obj_id) : nullptr;
  if (object == nullptr) return false;
  const Tile from = object->tile;
  if (!scene->Step(obj_id, dir)) return false;
  TellObjectMoved(scene_id, *scene->Find(obj_id), from);
  return true;
}

bool SceneRules::SendPush(Session& session, int64_t obj_id, Tile tile) const {
  if (!pushing_ || pushing_->obj_id != obj_id) return false;
  if (pushing_->push.is_forward)
    session.Send(PushMessage<SCObjMoveForward>(obj_id, tile, pushing_->push));
  else
    session.Send(PushMessage<SCObjMoveBack>(obj_id, tile, pushing_->push));
  return true;
}

Tile SceneRules::PushRole(Role& role, int dir, int tiles, Push push) {
  const Tile from = TileOf(role);
  const auto sight = sights_.find(role.id);
  const Scene* scene = sight != sights_.end() ? FindScene(role.scene_id) : nullptr;
  if (scene == nullptr) return from;
  const Tile to = scene->PushEnd(from, dir, tiles);
  if (to == from || !game_.world.SetAttrs(role, {{OBJ_ATTR::ENTITY_X, static_cast<double>(to.x)},
                                                 {OBJ_ATTR::ENTITY_Y, static_cast<double>(to.y)}}))
    return from;
  pushing_ = Pushing{.obj_id = role.ObjId(), .push = push};
  if (Session* session = SessionOf(role.id)) {
    SendPush(*session, role.ObjId(), to);
    SendArea(*session, role, false);
    PlaceRole(role, sight->second, to);
    ShowAround(*session, sight->second);
  } else {
    PlaceRole(role, sight->second, to);
  }
  pushing_.reset();
  return to;
}

std::optional<Tile> SceneRules::PushObject(int scene_id, int64_t obj_id, int dir, int tiles, Push push) {
  Scene* scene = FindScene(scene_id);
  SceneObject* object = scene != nullptr ? scene->Find(obj_id) : nullptr;
  if (object == nullptr ||
      (object->entity_type != EntityType::Monster && object->entity_type != EntityType::Role))
    return std::nullopt;
  const Tile from = object->tile;
  const Tile to = scene->PushEnd(from, dir, tiles);
  const int facing = object->dir;
  // Every tile on the way is open, so each step is taken.
  while (object->tile != to && scene->Step(obj_id, dir)) object = scene->Find(obj_id);
  object->dir = facing;
  if (object->tile == from) return from;
  pushing_ = Pushing{.obj_id = obj_id, .push = push};
  TellObjectMoved(scene_id, *object, from);
  pushing_.reset();
  return object->tile;
}

std::vector<int64_t> SceneRules::SpawnMonsters(int scene_id, Tile centre, const Json& kind, int count) {
  std::vector<int64_t> spawned;
  const Scene* scene = FindScene(scene_id);
  if (scene == nullptr) return spawned;
  // Ring by ring round the centre, leaving its next tiles free for the role that stands there.
  for (int ring = SPAWN_RING_FIRST; ring <= SPAWN_RING_LAST && std::ssize(spawned) < count; ++ring) {
    for (int dy = -ring; dy <= ring && std::ssize(spawned) < count; ++dy) {
      for (int dx = -ring; dx <= ring && std::ssize(spawned) < count; dx += SPAWN_SPACING) {
        const Tile tile{centre.x + dx, centre.y + dy};
        if (StepsApart(tile, centre) != ring || (dy + ring) % SPAWN_SPACING != 0) continue;
        if (!scene->Map().IsWalkable(tile) || scene->Map().IsSafe(tile)) continue;
        if (const auto id = Spawn(scene_id, MonsterOf(kind, tile, game_.world))) spawned.push_back(*id);
      }
    }
  }
  if (std::ssize(spawned) < count)
    ErrorLog("scene", scene_id, "has room for", spawned.size(), "of", count, "monsters round", centre.x,
             centre.y);
  return spawned;
}

Json SceneRules::DungeonMonster(int fuben_id) const {
  const Json kind = game_.world.Config()["dungeon_monsters"][std::to_string(fuben_id)];
  if (!kind.IsNull()) return kind;
  return Json::Object(
      {{"monster_id", GUARD_MONSTER_ID}, {"name", "守卫"}, {"hp", GUARD_HP}, {"attack", GUARD_ATTACK}});
}

bool SceneRules::Despawn(int64_t obj_id, bool dies) {
  for (auto& [scene_id, scene] : scenes_) {
    const SceneObject* object = scene != nullptr ? scene->Find(obj_id) : nullptr;
    if (object == nullptr) continue;
    const Tile tile = object->tile;
    if (dies) respawns_.Died(scene_id, *object, now_ms_);
    scene->Remove(obj_id);
    // Whoever saw it stands within sight of its tile.
    for (const int64_t viewer_id : RolesNear(scene_id, tile)) {
      Sight& viewer = sights_.at(static_cast<uint32_t>(viewer_id));
      const auto seen = viewer.seen.find(obj_id);
      Session* session = seen != viewer.seen.end() ? SessionOf(static_cast<uint32_t>(viewer_id)) : nullptr;
      if (session == nullptr) continue;
      if (dies) session->Send(SCEntityDie{.obj_id = obj_id});
      session->Send(SCVisibleObjLeave{.obj_id = obj_id});
      viewer.seen.erase(seen);
    }
    return true;
  }
  return false;
}

std::optional<SCSceneAreaInfo> SceneRules::AreasOf(int scene_id) {
  if (FindScene(scene_id) == nullptr) return std::nullopt;
  return areas_.at(scene_id);
}

void SceneRules::SendArea(Session& session, const Role& role, bool is_new_scene) {
  Sight& sight = sights_[role.id];
  const Scene* scene = FindScene(sight.scene_id);
  if (scene == nullptr) return;
  const Tile tile = TileOf(role);
  std::string name = scene->Map().Name();
  const auto& areas = areas_.at(sight.scene_id).area_list;
  for (size_t i = 1; i < areas.size(); ++i) {
    if (Holds(areas[i].point_list, tile)) {
      name = areas[i].area_name;
      break;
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

bool SceneRules::IsInView(Tile centre, Tile tile) {
  const ViewRules& view = View();
  return std::abs(tile.x - centre.x) <= view.half_width && std::abs(tile.y - centre.y) <= view.half_height;
}

std::vector<int64_t> SceneRules::RolesNear(int scene_id, Tile tile, std::optional<Tile> also) const {
  const auto grid = role_grids_.find(scene_id);
  if (grid == role_grids_.end()) return {};
  const ViewRules& view = *view_;
  std::vector<int64_t> ids = grid->second.Near(tile, view.half_width, view.half_height);
  if (also && *also != tile) {
    const std::vector<int64_t> more = grid->second.Near(*also, view.half_width, view.half_height);
    ids.insert(ids.end(), more.begin(), more.end());
  }
  std::ranges::sort(ids);
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

void SceneRules::PlaceRole(const Role& role, Sight& sight, Tile tile) {
  // A role in a scene that cannot be loaded sees nothing and is seen by nobody.
  if (FindScene(sight.scene_id) == nullptr) return;
  View();
  SceneGrid& grid = role_grids_[sight.scene_id];
  std::optional<Tile> from;
  if (sight.is_filed) {
    from = sight.tile;
    grid.Move(role.id, sight.tile, tile);
  } else {
    grid.Add(role.id, tile);
  }
  sight.tile = tile;
  sight.is_filed = true;
  TellOthers(role.id, sight.scene_id, from, tile);
}

void SceneRules::UnplaceRole(uint32_t role_id, Sight& sight) {
  if (!sight.is_filed) return;
  role_grids_[sight.scene_id].Remove(role_id, sight.tile);
  sight.is_filed = false;
  TellOthers(role_id, sight.scene_id, sight.tile, std::nullopt);
}

void SceneRules::TellOthers(uint32_t role_id, int scene_id, std::optional<Tile> from,
                            std::optional<Tile> to) {
  const Role* role = to ? game_.world.FindRole(role_id) : nullptr;
  const Tile near = to ? *to : *from;
  for (const int64_t viewer_id : RolesNear(scene_id, near, from)) {
    if (viewer_id == role_id) continue;
    Sight& viewer = sights_.at(static_cast<uint32_t>(viewer_id));
    if (Session* session = SessionOf(static_cast<uint32_t>(viewer_id)))
      TellRole(*session, viewer, role_id, role, to);
  }
}

void SceneRules::TellObjectMoved(int scene_id, const SceneObject& object, std::optional<Tile> from) {
  if (!view_) return;  // Nobody has looked at any scene yet.
  for (const int64_t viewer_id : RolesNear(scene_id, object.tile, from)) {
    Sight& viewer = sights_.at(static_cast<uint32_t>(viewer_id));
    if (Session* session = SessionOf(static_cast<uint32_t>(viewer_id))) TellObject(*session, viewer, object);
  }
}

SceneRules::Sighting SceneRules::Notice(Sight& viewer, int64_t obj_id, std::optional<Tile> tile) {
  const auto seen = viewer.seen.find(obj_id);
  if (!tile || !IsInView(viewer.tile, *tile)) {
    if (seen == viewer.seen.end()) return Sighting::NONE;
    viewer.seen.erase(seen);
    return Sighting::LEAVES;
  }
  if (seen == viewer.seen.end()) {
    viewer.seen.emplace(obj_id, *tile);
    return Sighting::ENTERS;
  }
  if (seen->second == *tile) return Sighting::NONE;
  seen->second = *tile;
  return Sighting::MOVES;
}

void SceneRules::TellRole(Session& session, Sight& viewer, int64_t obj_id, const Role* other,
                          std::optional<Tile> tile) {
  switch (Notice(viewer, obj_id, other != nullptr ? tile : std::nullopt)) {
    case Sighting::NONE:
      return;
    case Sighting::LEAVES:
      return session.Send(SCVisibleObjLeave{.obj_id = obj_id});
    case Sighting::ENTERS:
      return session.Send(SCVisibleObjEnterRole{
          .obj_id = obj_id,
          .all_name = other->name,
          .attr = other->attr,
          .name_color = name_color_of ? name_color_of(session.role_id, other->id) : WHITE});
    case Sighting::MOVES:
      break;
  }
  if (SendPush(session, obj_id, *tile)) return;
  if (other->id != jumping_role_id_) return session.Send(StepMessage<SCObjRun>(obj_id, *tile));
  SCTransmitRole jump = StepMessage<SCTransmitRole>(obj_id, *tile);
  jump.dir = static_cast<uint8_t>(other->attr.GetInt(OBJ_ATTR::ENTITY_DIR));
  session.Send(jump);
}

void SceneRules::TellObject(Session& session, Sight& viewer, const SceneObject& object) {
  switch (Notice(viewer, object.obj_id, object.tile)) {
    case Sighting::NONE:
      return;
    case Sighting::LEAVES:
      return session.Send(SCVisibleObjLeave{.obj_id = object.obj_id});
    case Sighting::ENTERS:
      if (object.entity_type == EntityType::Role) return session.Send(RoleEnterOf(object));
      if (object.entity_type == EntityType::FallItem) return session.Send(FallItemEnterOf(object));
      if (object.entity_type == EntityType::Npc) {
        SCVisibleObjEnter enter = EnterOf(object);
        enter.task_state = NpcMark(session.role_id, object.npc_id);
        viewer.npc_marks[object.obj_id] = enter.task_state;
        return session.Send(enter);
      }
      return session.Send(EnterOf(object));
    case Sighting::MOVES:
      if (SendPush(session, object.obj_id, object.tile)) return;
      return SendMove(session, object);
  }
}

uint8_t SceneRules::NpcMark(uint32_t role_id, int npc_id) const {
  return game_.npc_task_state ? static_cast<uint8_t>(game_.npc_task_state(role_id, npc_id)) : 0;
}

void SceneRules::TellNpcMarks(Session& session) {
  const auto sight = sights_.find(session.role_id);
  if (sight == sights_.end()) return;
  Sight& viewer = sight->second;
  // The marks of NPCs gone out of sight are forgotten: one that comes back is told its mark as it enters.
  std::erase_if(viewer.npc_marks, [&](const auto& entry) { return !viewer.seen.contains(entry.first); });
  const Scene* scene = FindScene(viewer.scene_id);
  if (scene == nullptr) return;
  for (const auto& [obj_id, tile] : viewer.seen) {
    const SceneObject* object = scene->Find(obj_id);
    if (object == nullptr || object->entity_type != EntityType::Npc) continue;
    const uint8_t mark = NpcMark(session.role_id, object->npc_id);
    const auto told = viewer.npc_marks.find(obj_id);
    if (told != viewer.npc_marks.end() && told->second == mark) continue;
    viewer.npc_marks[obj_id] = mark;
    session.Send(SCNpcTaskState{.obj_id = obj_id, .task_state = mark});
  }
}

void SceneRules::ShowAround(Session& session, Sight& sight) {
  const Scene* scene = FindScene(sight.scene_id);
  if (scene == nullptr || !sight.is_filed) return;
  const ViewRules& view = View();
  for (const SceneObject* object : scene->ObjectsNear(sight.tile, view.half_width, view.half_height))
    TellObject(session, sight, *object);
  for (const int64_t other_id : RolesNear(sight.scene_id, sight.tile)) {
    const Sight& other = sights_.at(static_cast<uint32_t>(other_id));
    if (other_id == session.role_id || !IsInView(sight.tile, other.tile)) continue;
    if (const Role* role = game_.world.FindRole(static_cast<uint32_t>(other_id)))
      TellRole(session, sight, other_id, role, other.tile);
  }
  // What it saw and sees no more, now that it stands elsewhere.
  for (auto seen = sight.seen.begin(); seen != sight.seen.end();) {
    if (IsInView(sight.tile, seen->second)) {
      ++seen;
      continue;
    }
    session.Send(SCVisibleObjLeave{.obj_id = seen->first});
    seen = sight.seen.erase(seen);
  }
}

void SceneRules::Tick(int64_t now_ms) {
  now_ms_ = now_ms;
  for (auto& [scene_id, object] : respawns_.Due(now_ms)) {
    if (!Spawn(scene_id, std::move(object))) ErrorLog("scene", scene_id, "cannot take back a monster");
  }
  EndTombstones(now_ms);
  for (Vanishing& drop : vanishing_) {
    if (drop.at_ms != 0) break;
    drop.at_ms = now_ms + DROP_LIFETIME_MS;
  }
  while (!vanishing_.empty() && vanishing_.front().at_ms <= now_ms) {
    Despawn(vanishing_.front().obj_id, false);  // False for a drop picked up before.
    vanishing_.pop_front();
  }
  if (last_monster_look_ms_ == 0 || now_ms - last_monster_look_ms_ >= MONSTER_LOOK_MS) {
    last_monster_look_ms_ = now_ms;
    MonstersAttack();
  }
  if (!is_wandering) return;
  if (last_wander_ms_ == 0) last_wander_ms_ = now_ms;
  if (now_ms - last_wander_ms_ < View().wander_ms) return;
  last_wander_ms_ = now_ms;
  WanderOnce();
}

std::optional<int64_t> SceneRules::RaiseTombstone(int scene_id, Tile tile, std::string name, int64_t until) {
  SceneObject tombstone{.name = std::move(name),
                        .tile = tile,
                        .monster_id = TOMBSTONE_MONSTER_ID,
                        .hp = 1,
                        .live_until = until};
  const std::optional<int64_t> obj_id = Spawn(scene_id, std::move(tombstone));
  if (obj_id) tombstones_.push_back({.obj_id = *obj_id, .scene_id = scene_id, .until = until});
  return obj_id;
}

void SceneRules::EndTombstones(int64_t now_ms) {
  const int64_t now = game_.world.Now();
  for (auto tombstone = tombstones_.begin(); tombstone != tombstones_.end();) {
    Scene* scene = FindScene(tombstone->scene_id);
    const SceneObject* object = scene != nullptr ? scene->Find(tombstone->obj_id) : nullptr;
    if (object == nullptr) {
      tombstone = tombstones_.erase(tombstone);
      continue;
    }
    if (tombstone->gone_ms == 0 && now >= tombstone->until) {
      // Its end is seen by whoever sees it; it goes once the end has played.
      for (const int64_t viewer_id : RolesNear(tombstone->scene_id, object->tile)) {
        const Sight& viewer = sights_.at(static_cast<uint32_t>(viewer_id));
        Session* session =
            viewer.seen.contains(tombstone->obj_id) ? SessionOf(static_cast<uint32_t>(viewer_id)) : nullptr;
        if (session != nullptr) session->Send(SCTombstoneDieEffDieEff{.obj_id = tombstone->obj_id});
      }
      tombstone->gone_ms = now_ms + TOMBSTONE_END_MS;
    }
    if (tombstone->gone_ms != 0 && now_ms >= tombstone->gone_ms) {
      Despawn(tombstone->obj_id, false);
      tombstone = tombstones_.erase(tombstone);
      continue;
    }
    ++tombstone;
  }
}

void SceneRules::MonstersAttack() {
  struct Blow {
    SceneObject monster;
    uint32_t role_id = 0;
  };
  std::vector<Blow> blows;  // Gathered first: a blow may kill, and a death may move the role elsewhere.
  for (const auto& [role_id, sight] : sights_) {
    Scene* scene = sight.is_filed ? FindScene(sight.scene_id) : nullptr;
    const Role* role = scene != nullptr ? game_.world.FindRole(role_id) : nullptr;
    // Bot players are no monster's prey, and nobody fights in a safe area.
    if (role == nullptr || SessionOf(role_id) == nullptr || role->attr.Get(OBJ_ATTR::CREATURE_HP) <= 0)
      continue;
    const Tile at = TileOf(*role);
    if (scene->Map().IsSafe(at)) continue;
    for (const SceneObject* near : scene->ObjectsNear(at, MAX_MONSTER_RANGE, MAX_MONSTER_RANGE)) {
      if (near->entity_type != EntityType::Monster || near->attack <= 0 || near->next_attack_ms > now_ms_ ||
          StepsApart(near->tile, at) > std::min(near->attack_range, MAX_MONSTER_RANGE))
        continue;
      // It strikes once an interval: the first of the roles it reaches.
      SceneObject* monster = scene->Find(near->obj_id);
      monster->next_attack_ms = now_ms_ + FightRules::AttackInterval(*monster);
      blows.push_back({*monster, role_id});
    }
  }
  for (const Blow& blow : blows) {
    const Role* role = game_.world.FindRole(blow.role_id);
    const Scene* scene = role != nullptr ? FindScene(role->scene_id) : nullptr;
    if (scene != nullptr && scene->Find(blow.monster.obj_id) != nullptr &&
        role->attr.Get(OBJ_ATTR::CREATURE_HP) > 0)
      fight_.MonsterStrikes(blow.monster, *role);
  }
}

void SceneRules::WanderOnce() {
  for (auto& [scene_id, scene] : scenes_) {
    if (scene == nullptr) continue;
    for (const WanderStep& step : scene->Wander()) {
      if (const SceneObject* object = scene->Find(step.obj_id)) TellObjectMoved(scene_id, *object, step.from);
    }
  }
}

}  // namespace ostrel::testserver
