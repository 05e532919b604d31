/*
 * Builds each scene from the tables and the world file when it is first used, moves roles through
 * the scenes, and runs their respawns, drops, blows and wandering. FindScene is the way in: it
 * loads a scene together with its objects and areas. A step or teleport changes the role's own
 * place first, then its Sight through PlaceRole, and last tells its client, since each stage reads
 * what the one before it wrote. The game loop drives the rest through Tick, whose time the
 * monsters' blows are measured by. Changes register undos, so that a transaction rolled back can
 * put the scenes back.
 */
#include "testserver/game/scene/SceneRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/TableFlag.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "testserver/game/Game.h"
#include "testserver/game/Looks.h"
#include "testserver/game/scene/SceneRulesParts.h"

// The scenes as they are loaded, the roles' arrivals, steps and teleports, the areas they stand in, and the
// game loop's turn of the scenes: respawns, drops that vanish, the monsters' blows and the wander.

namespace ostrel::testserver {
namespace {

using scene_rules::Coordinate;
using scene_rules::FIRST_OBJ_ID;
using scene_rules::TileOf;

// How far from its tile a player sees, in tiles on either side, unless the world file says.
constexpr int VIEW_HALF_WIDTH = 10;
constexpr int VIEW_HALF_HEIGHT = 14;
constexpr int WANDER_INTERVAL_MS = 1500;
// The farthest a monster's blow reaches, in tiles, whatever its row says.
constexpr int MAX_MONSTER_RANGE = 8;
// How often the monsters look for a player to strike: a blow comes at most this late.
constexpr int64_t MONSTER_LOOK_MS = 100;
// The default base of a scene's seed, to which FindScene adds the scene's id: scene 103 gets 25 +
// 103 = 128, so scenes do not share one seed.
constexpr uint32_t WANDER_SEED = 25;

// Keeps the order of the list, because Holds takes neighbouring points, and the last with the
// first, as the polygon's edges.
std::vector<AreaPoint> PointsOf(const Json& points) {
  std::vector<AreaPoint> list;
  for (const Json& point : points.Items())
    list.push_back({Coordinate(point.At(0).AsInt()), Coordinate(point.At(1).AsInt())});
  return list;
}

// Whether a polygon holds a tile, by the crossings of a ray from it.
bool Holds(const std::vector<AreaPoint>& polygon, Tile tile) {
  bool is_inside = false;
  // j trails i by one and starts at the last point, which closes the polygon. For an empty one,
  // size() - 1 wraps round to a huge value, but the loop never runs and the answer is false.
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const double xi = polygon[i].x, yi = polygon[i].y, xj = polygon[j].x, yj = polygon[j].y;
    // Counts an edge only when its ends lie on different sides of the tile's row, so a horizontal
    // edge never divides by zero. In the square (0,0) (10,0) (10,10) (0,10), tile (5,5) flips
    // once, at the edge x = 10, and is inside. Tiles at x = 0 or y = 0 count as inside, those at x
    // = 10 or y = 10 as outside, so two areas sharing such a border do not both hold its tiles.
    if ((yi > tile.y) != (yj > tile.y) && tile.x < (xj - xi) * (tile.y - yi) / (yj - yi) + xi)
      is_inside = !is_inside;
  }
  return is_inside;
}

// A row's bounds: [low, high], or one number for both.
Span SpanOf(const Json& value) {
  // [3, 5] gives 3 to 5, and a plain 7 gives 7 to 7.
  if (value.IsArray()) return {value.At(0).AsInt(), value.At(1).AsInt()};
  return {value.AsInt(), value.AsInt()};
}

}  // namespace

// Leaves obj_id unset: whoever puts the monster into a scene has to number it, as PlaceMonsters
// does. The numbers passed to AsInt are what a row gets when it leaves the key out, such as 100
// hit points, level 1 and a reach of one tile.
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
          .drop_remind = TableFlag(row["drop_remind"], true),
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
  // A listed scene that failed to load is found here as a null entry, so it answers null at once
  // and its map is not loaded again.
  if (const auto found = scenes_.find(scene_id); found != scenes_.end()) return found->second.get();
  // Only the scenes of the list are kept, loaded or not, so that requests naming any id fill no table.
  if (game_.world.Table("config_map.json")[std::to_string(scene_id)].IsNull()) {
    ErrorLog("no such scene in the scene list:", scene_id);
    return nullptr;
  }
  // Makes the entry, null for now, before loading; it stays null if the map cannot be loaded. The
  // reference stays good because adding to a std::map moves no other entry.
  std::unique_ptr<Scene>& scene = scenes_[scene_id];
  if (std::optional<SceneMap> map = SceneMap::Load(game_.world, scene_id)) {
    const auto seed = static_cast<uint32_t>(Rules()["seed"].AsInt64(WANDER_SEED) + scene_id);
    scene = std::make_unique<Scene>(std::move(*map), seed);
    PlaceNpcs(*scene);
    PlaceMonsters(*scene);
    // Has to come after the scene is stored, since LoadAreas looks it up in scenes_ by its id.
    // From here on a scene that is not null has an entry in areas_, which AreasOf and SendArea
    // rely on when they call at().
    LoadAreas(scene_id);
  }
  return scene.get();
}

void SceneRules::PlaceNpcs(Scene& scene) {
  const Json config = game_.world.Config()["scenes"][std::to_string(scene.Map().Id())];
  const int npc_wander = config["npc_wander"].AsInt();
  std::set<int> in_place;
  for (const Json& npc_id : config["npcs_in_place"].Items()) in_place.insert(npc_id.AsInt());
  for (const NpcPlace& npc : scene.Map().Npcs()) {
    const int wander_radius = in_place.contains(npc.npc_id) ? 0 : npc_wander;
    // The id has to fit eight bits: 255 is placed, 256 is logged and left out, and uses up no
    // object id.
    if (npc.npc_id > std::numeric_limits<uint8_t>::max()) {
      ErrorLog("scene", scene.Map().Id(), "has an NPC id that does not fit its message:", npc.npc_id);
      continue;
    }
    // One counter numbers the NPCs, monsters and bots of all scenes, so an object id names one
    // object in the whole world, not just in its scene. It is raised before use, so the first
    // object gets FIRST_OBJ_ID + 1.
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
    // A coordinate left out of the row reads as -1, not as 0, which could be a real tile.
    const Tile tile{row["x"].AsInt(-1), row["y"].AsInt(-1)};
    if (!scene.Map().IsWalkable(tile)) {
      ErrorLog("scene", scene.Map().Id(), "has a monster off its walkable tiles:", row["name"].AsString());
      continue;
    }
    SceneObject monster = MonsterOf(row, tile, game_.world);
    monster.obj_id = FIRST_OBJ_ID + ++last_obj_id_;
    scene.Add(std::move(monster));
  }
  // These bots are plain scene objects that look like roles. They get no Sight here, and
  // MonstersAttack picks its targets from the sights, so monsters do not strike them. The bots of
  // ShowBot, by contrast, are roles of the world.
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
  // The default area goes out with three points even when the world file names none.
  if (default_points.empty()) default_points.resize(3);
  // The default area must stay first: SendArea starts its search at index 1 and falls back on the
  // scene's name, which is this area's name.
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
  // Only logged: the scene change is still sent, with empty names, so the client gets an answer
  // for its role's place.
  if (FindScene(role.scene_id) == nullptr) ErrorLog("role", role.id, "is in a scene that does not exist");
  SendSceneChange(session, role);
}

void SceneRules::Enter(Session& session, const Role& role) {
  // Called before sights_[role.id] can make an entry, so that the undo can tell a sight that was
  // there from one made here.
  KeepSight(role.id);
  Sight& sight = sights_[role.id];
  // A sight left from an earlier entry is taken out of the grid while it still names its old
  // scene; the next line overwrites that scene and everything the client had been told.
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
  // Listeners run before ShowScene sends the areas and the objects round the role, as both Arrive
  // and Teleport send those later or not at all.
  scene_changed.Emit(&session, &role);
}

// Needs the role's sight to be placed already, because SendArea takes the scene from it and
// ShowAround the tile. The area is sent even if its name is unchanged, since the client starts the
// scene afresh.
void SceneRules::ShowScene(Session& session, const Role& role) {
  if (const auto areas = areas_.find(role.scene_id); areas != areas_.end()) session.Send(areas->second);
  SendArea(session, role, true);
  ShowAround(session, sights_[role.id]);
}

void SceneRules::Leave(const Session& session) {
  // The role is gone whatever the store keeps of its leaving.
  const bool was_kept = std::exchange(is_kept_, false);
  Forget(session.role_id);
  // Puts back the earlier value rather than true, so a call made while undos were already off
  // leaves them off.
  is_kept_ = was_kept;
}

void SceneRules::Forget(uint32_t role_id) {
  const auto sight = sights_.find(role_id);
  if (sight == sights_.end()) return;
  // Must come before the erase, which destroys the sight that this call works on.
  UnplaceRole(role_id, sight->second);
  sights_.erase(sight);
}

// Goes through the same steps as Enter but sends the bot nothing, as it has no session. Calling it
// again for a bot already shown takes it from its old place and stands it at its present one.
void SceneRules::ShowBot(const Role& bot) {
  KeepSight(bot.id);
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
  // The step must land exactly on `to`, so a tile two steps away is refused even when the
  // direction is right. The bot's own tile serves both as the known and as the claimed start.
  // Doors are refused because a bot is not taken through them here.
  if (scene == nullptr || !dir || StepFrom(from, *dir) != to || scene->CheckStep(from, from, *dir) != to ||
      scene->Map().DoorAt(to) != nullptr)
    return false;
  // Its place is held in memory only, and goes back with the scene.
  OnUndo([bot_id = bot.id, from, facing = bot.attr.Get(OBJ_ATTR::ENTITY_DIR)](SceneRules& rules) {
    // Looks the role up again by its id, as it may be gone by the time the undo runs.
    if (Role* walked = rules.game_.world.FindRole(bot_id)) {
      walked->attr.Set(OBJ_ATTR::ENTITY_X, from.x);
      walked->attr.Set(OBJ_ATTR::ENTITY_Y, from.y);
      walked->attr.Set(OBJ_ATTR::ENTITY_DIR, facing);
    }
  });
  bot.attr.Set(OBJ_ATTR::ENTITY_X, to.x);
  bot.attr.Set(OBJ_ATTR::ENTITY_Y, to.y);
  bot.attr.Set(OBJ_ATTR::ENTITY_DIR, *dir);
  PlaceRole(bot, sight->second, to);
  return true;
}

void SceneRules::Step(Session& session, Role& role, Tile from, int dir) {
  const auto sight = sights_.find(role.id);
  Scene* scene = sight != sights_.end() ? FindScene(role.scene_id) : nullptr;
  const Tile known = TileOf(role);
  // `known` is the server's tile and `from` the one the client claims; CheckStep gets both. A role
  // without a sight has no scene here, so its step is refused too, and past this check `sight` is
  // known to be valid.
  const std::optional<Tile> to = scene != nullptr ? scene->CheckStep(known, from, dir) : std::nullopt;
  // A step that cannot be written is refused like one onto a wall.
  if (!to || !game_.world.SetAttrs(role, {{OBJ_ATTR::ENTITY_X, static_cast<double>(to->x)},
                                          {OBJ_ATTR::ENTITY_Y, static_cast<double>(to->y)},
                                          {OBJ_ATTR::ENTITY_DIR, static_cast<double>(dir)}})) {
    // Sends the server's tile, not the claimed one, so the client goes back to where the server
    // has the role.
    session.Send(SCRestPos{.pos_x = Coordinate(known.x), .pos_y = Coordinate(known.y)});
    return;
  }
  const Door* door = scene->Map().DoorAt(*to);
  if (door != nullptr && (!door_guard || door_guard(session, role, door->to_scene_id))) {
    // On success Teleport has already moved the sight and told the client everything. If it fails,
    // or the guard refuses, the role stays on the door's tile and the step is finished below like
    // any other.
    if (Teleport(role, door->to_scene_id, door->to_tile)) return;
    ErrorLog("scene", scene->Map().Id(), "has a door that leads nowhere:", to->x, to->y);
  }
  // SendArea reads the tile from the role, which SetAttrs has already moved. ShowAround works from
  // the sight, so PlaceRole has to come before it.
  SendArea(session, role, false);
  PlaceRole(role, sight->second, *to);
  ShowAround(session, sight->second);
}

bool SceneRules::Teleport(Role& role, int scene_id, Tile to, TeleportCause cause) {
  const Scene* scene = FindScene(scene_id);
  if (scene == nullptr || !scene->Map().IsOnMap(to)) return false;
  // Every arrival (a door, a teleport, a dungeon's way out) stands beside an NPC on its tile, not under it.
  const Tile tile = scene->ArrivalAt(to);
  // The checks and the store's write come before any change to the sight, so a false answer leaves
  // everything as it was.
  if (!game_.world.SetPlace(role, scene_id, tile.x, tile.y)) return false;
  const auto found = sights_.find(role.id);
  Session* session = SessionOf(role.id);
  // With no sight or no client there is nobody to tell: only the role's stored place changes, and
  // Enter will read it from there.
  if (found == sights_.end() || session == nullptr) return true;
  KeepSight(role.id);
  Sight& sight = found->second;
  // The client clears its scene on a scene change, so what it saw is forgotten.
  sight.seen.clear();
  sight.npc_marks.clear();
  sight.area_name.clear();
  sight.is_safe = false;
  // Within one scene the role stays in the grid, and those near see a jump. For another scene it
  // has to be taken out while the sight still names the old one, so that those left behind see it
  // go.
  if (sight.scene_id != scene_id) {
    UnplaceRole(role.id, sight);
    sight.scene_id = scene_id;
  }
  // Those who still see it see it jump, not run.
  jumping_role_id_ = role.id;
  PlaceRole(role, sight, tile);
  // Cleared at once, or the role's next ordinary step would be shown as a jump as well.
  jumping_role_id_ = 0;
  SendSceneChange(*session, role, cause);
  ShowScene(*session, role);
  return true;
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
  // Where areas overlap, the first in the world file's order wins. The default area at index 0 is
  // not tested, as its name is already the fallback.
  for (size_t i = 1; i < areas.size(); ++i) {
    if (Holds(areas[i].point_list, tile)) {
      name = areas[i].area_name;
      break;
    }
  }
  const bool is_safe = scene->Map().IsSafe(tile);
  // On an ordinary step the client hears of the area only when its name or its safety changes;
  // walking from a safe to an unsafe part of the same area still sends it, with no flag.
  if (!is_new_scene && name == sight.area_name && is_safe == sight.is_safe) return;
  KeepPlace(role.id, sight);
  sight.area_name = name;
  sight.is_safe = is_safe;
  SCAreaAttr area{.area_name = name};
  // An attribute numbered n becomes bit n - 1: number 1 would give 1, number 3 would give 4.
  if (is_safe) area.flags.push_back(int32_t{1} << (MapAreaAttribute::aaSaft - 1));
  session.Send(area);
}

void SceneRules::Tick(int64_t now_ms) {
  // Set before anything else, because MonstersAttack compares and sets the monsters' next blows by
  // now_ms_.
  now_ms_ = now_ms;
  for (Respawns::Pending& due : respawns_.Due(now_ms)) {
    // The undo takes its copy of `due` before the next line moves the object out of it; the other
    // way round it would put back an emptied monster.
    OnUndo([due](SceneRules& rules) { rules.respawns_.PutBack(due); });
    if (!Spawn(due.scene_id, std::move(due.object)))
      ErrorLog("scene", due.scene_id, "cannot take back a monster");
  }
  EndTombstones(now_ms);
  for (Vanishing& drop : vanishing_) {
    // Drops without a time fell before the first turn, so they are all at the front, and the first
    // one with a time ends the loop. On a first turn at 5,000 ms they are set to vanish at
    // 125,000.
    if (drop.at_ms != 0) break;
    drop.at_ms = now_ms + DROP_LIFETIME_MS;
  }
  // The drops stand in the order they fell and all last equally long, so the front is always the
  // next due and the rest need no look.
  while (!vanishing_.empty() && vanishing_.front().at_ms <= now_ms) {
    Despawn(vanishing_.front().obj_id, false);  // False for a drop picked up before.
    OnUndo([drop = vanishing_.front()](SceneRules& rules) { rules.vanishing_.push_front(drop); });
    vanishing_.pop_front();
  }
  if (last_monster_look_ms_ == 0 || now_ms - last_monster_look_ms_ >= MONSTER_LOOK_MS) {
    last_monster_look_ms_ = now_ms;
    MonstersAttack();
  }
  // Turning wandering off stops only what follows; respawns, drops, tombstones and blows above go
  // on.
  if (!is_wandering) return;
  // The first turn only starts the clock: from 10,000 ms, with the default interval, the first
  // wander comes at 11,500. A late turn makes one wander, not one for each interval missed.
  if (last_wander_ms_ == 0) last_wander_ms_ = now_ms;
  if (now_ms - last_wander_ms_ < View().wander_ms) return;
  last_wander_ms_ = now_ms;
  WanderOnce();
}

void SceneRules::MonstersAttack() {
  struct Blow {
    SceneObject monster;
    uint32_t role_id = 0;
  };
  std::vector<Blow> blows;  // Gathered first: a blow may kill, and a death may move the role elsewhere.
  // The sights are in the order of role ids, so of several roles within a monster's reach the one
  // with the lowest id is struck.
  for (const auto& [role_id, sight] : sights_) {
    Scene* scene = sight.is_filed ? FindScene(sight.scene_id) : nullptr;
    const Role* role = scene != nullptr ? game_.world.FindRole(role_id) : nullptr;
    // Bot players are no monster's prey, and nobody fights in a safe area but a role's own fight.
    if (role == nullptr || SessionOf(role_id) == nullptr || role->attr.Get(OBJ_ATTR::CREATURE_HP) <= 0)
      continue;
    const Tile at = TileOf(*role);
    const bool is_safe = scene->Map().IsSafe(at);
    for (const SceneObject* near : scene->ObjectsNear(at, MAX_MONSTER_RANGE, MAX_MONSTER_RANGE)) {
      // The reach is capped to the box searched: a row with range 12 strikes at 8 tiles at most.
      // foe_of only lifts the shelter of a safe area; outside one, the monster strikes whichever
      // role it reaches first.
      if (near->entity_type != EntityType::Monster || near->attack <= 0 || near->next_attack_ms > now_ms_ ||
          StepsApart(near->tile, at) > std::min(near->attack_range, MAX_MONSTER_RANGE) ||
          (is_safe && near->foe_of != role_id))
        continue;
      // It strikes once an interval: the first of the roles it reaches.
      SceneObject* monster = scene->Find(near->obj_id);
      KeepObject(sight.scene_id, *monster);
      // Set while gathering, not when the blow lands, so that the same monster is passed over for
      // the roles still to come. The copy in `blows` is taken after it.
      monster->next_attack_ms = now_ms_ + FightRules::AttackInterval(*monster);
      blows.push_back({*monster, role_id});
    }
  }
  for (const Blow& blow : blows) {
    // Role and monster are looked up afresh, since an earlier blow may have changed either. Object
    // ids are unique across scenes, so a role moved to another scene is not struck, nor is one
    // already dead, and a monster that is gone deals no blow. The distance is not measured again.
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
    // Wander has already moved the objects when it answers, so each undo carries the tile and
    // facing from before the step, and the viewers are told where the object came from.
    for (const WanderStep& step : scene->Wander()) {
      OnUndo([scene_id, step](SceneRules& rules) {
        rules.Loaded(scene_id).Place(step.obj_id, step.from, step.from_dir);
      });
      if (const SceneObject* object = scene->Find(step.obj_id)) TellObjectMoved(scene_id, *object, step.from);
    }
  }
}

}  // namespace ostrel::testserver
