#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Signal.h"
#include "protocolcommon/protocol/ServerTableMessages.h"
#include "testserver/game/World.h"
#include "testserver/game/scene/FightRules.h"
#include "testserver/game/scene/Respawns.h"
#include "testserver/game/scene/Scene.h"

namespace ostrel::testserver {

class Game;
class World;
struct Role;
struct Session;

// What brought a role to its place, told with the scene change: a TelePort kind and, after a teleport to an
// NPC, the NPC's id.
struct TeleportCause {
  uint32_t tele_port = 0;
  uint32_t tele_value = 0;
};

// The scenes of the world and what each player sees of them. A player sees the NPCs, monsters and other
// players within a box round its tile; each change of what it sees reaches it as an enter, a move or a leave
// message. A scene's name, tiles, doors and NPCs come from the tables that the client reads; the world file
// (fixtures/world.json) adds the rest:
//   scene_rules {seed, wander_ms, view_x, view_y, default_area_points}  view_x and view_y are the box's half
//       sides in tiles; default_area_points, three [x, y], mark the default area, the first of each list
//   scenes {"<scene id>": {npc_wander, npcs_in_place, areas, monsters}}  npc_wander is how far the scene's
//       NPCs stray, and npcs_in_place lists the ids of those that keep their place;
//       areas [{name, points, center}] are named polygons; monsters [{monster_id, name, x, y, level, hp,
//       model_id, move_speed, monster_type, wander, drop_item_id, drop_num, respawn_ms, attack, defence,
//       hit, dodge, crit_rate, crit_power, attack_ms, range}], wander being how far one strays from where it
//       starts, drop_item_id what it leaves where it dies (0 for nothing), respawn_ms how long after its
//       death it stands there again (0 for never); attack and defence are [low, high] or one number, and
//       with an attack it strikes a player within `range` tiles (1 unless told) every attack_ms (FightRules)
//   dungeon_monsters {"<dungeon id>": monster row without x and y}  the kind a dungeon's visit calls up
// A monster of a row as the world file's `monsters` have them (x and y aside), standing on `tile`, with the
// model that its row or the tables give (Looks.h).
SceneObject MonsterOf(const Json& row, Tile tile, World& world);

// A move that a skill forces on a character: a dash forward, seen as SCObjMoveForward, or a knock-back, seen
// as SCObjMoveBack, at `ms_per_tile` milliseconds a tile; the pushed one keeps its facing.
struct Push {
  bool is_forward = true;
  uint16_t ms_per_tile = 0;
};

class SceneRules {
 public:
  // A drop lies in its scene this long and then vanishes, as a world's drops do; so the drops that nobody
  // picks up (an auto-battle with a full bag) do not pile up in the scene and in every client that sees it.
  static constexpr int64_t DROP_LIFETIME_MS = 120'000;

  explicit SceneRules(Game& game);

  // A role comes into the world: its scene change goes before its main role's record, and the scene's areas,
  // the area it stands in and what it sees follow the record.
  void Arrive(Session& session, const Role& role);
  void Enter(Session& session, const Role& role);
  // The session's role leaves the world: the others see it go.
  void Leave(const Session& session);
  // A step of the session's role, which must name the tile the server has and a walkable tile to go to; a bad
  // one is answered with SCRestPos. A step onto a door takes the role through it.
  void Step(Session& session, Role& role, Tile from, int dir);
  // Puts a role on a tile of a scene, as a door does, or beside it where an NPC stands on it
  // (`Scene::ArrivalAt`). False, with nothing changed, for a scene that does not exist, a tile off its map,
  // or a place that the store cannot take.
  bool Teleport(Role& role, int scene_id, Tile tile, TeleportCause cause = {});

  // Null for a scene that cannot be loaded. Scenes are loaded when first asked for.
  Scene* FindScene(int scene_id);
  // Puts a new object on a walkable tile of a scene and answers the id it is given; nothing for a scene that
  // does not exist or a tile that is not walkable.
  std::optional<int64_t> Spawn(int scene_id, SceneObject object);
  // Calls up `count` monsters of a world file's monster row (as in `monsters` below, without x and y) on the
  // walkable tiles outside safe areas nearest round `centre`, and answers their ids; fewer, with an error
  // logged, when there is no room for them all. Called up for a role's own fight (`foe_of`, 0 for none),
  // they strike that role wherever it stands.
  std::vector<int64_t> SpawnMonsters(int scene_id, Tile centre, const Json& kind, int count,
                                     uint32_t foe_of = 0);
  // The monster row of a dungeon's visits, the world file's or, when it names none, a plain guard that
  // strikes back.
  Json DungeonMonster(int fuben_id) const;
  // Takes an object out of its scene; one that dies is seen to die first, and comes back later when it
  // respawns. False when there is no such object.
  bool Despawn(int64_t obj_id, bool dies);
  // Stands a tombstone named `name` on a tile of a scene until `until` (Unix seconds), the time its enter
  // message shows; then those who see it see its end, and it goes TOMBSTONE_END_MS later. Answers its id;
  // nothing where Spawn finds no place.
  std::optional<int64_t> RaiseTombstone(int scene_id, Tile tile, std::string name, int64_t until);
  // How long a tombstone's end plays before it goes.
  static constexpr int64_t TOMBSTONE_END_MS = 2000;
  // Moves an object of a scene one step in direction `dir`, seen by those near; false when it cannot step so.
  bool StepObject(int scene_id, int64_t obj_id, int dir);

  // Pushes a role up to `tiles` tiles in direction `dir`, stopping before a tile that it cannot stand on
  // (Scene::PushEnd); its client and those who see it see the push, and the store keeps its new place.
  // Answers the tile it ends on: its own, with nothing sent, when it cannot move at all.
  Tile PushRole(Role& role, int dir, int tiles, Push push);
  // The same for a monster or bot player of a scene; nothing for no such object or one of another kind.
  std::optional<Tile> PushObject(int scene_id, int64_t obj_id, int dir, int tiles, Push push);

  // A bot player, a role of the world that no client plays, stands at its place in its scene and is seen
  // there as players are, until it is hidden; it sees nothing itself.
  void ShowBot(const Role& bot);
  void HideBot(uint32_t role_id);
  // A step of a shown bot onto the next tile, checked as a player's is; those within sight see it run there.
  // False, with nothing changed, for a step the scene refuses. Its place changes in memory only.
  bool WalkBot(Role& bot, Tile to);
  // Tells the role's client the quest mark of each NPC it sees whose mark is not the one it was last told:
  // called whenever the role's quests change.
  void TellNpcMarks(Session& session);
  // The clients whose roles see the role.
  std::vector<Session*> Watchers(uint32_t role_id) const;
  // The colour in which a viewing role sees another role's name (0xAARRGGBB); white when unset. The guilds
  // set it: a member of a guild at war with the viewer's shows orange.
  std::function<uint32_t(uint32_t viewer_id, uint32_t seen_id)> name_color_of;
  // Tells the role's client the colours of the roles it sees, and those who see it the colour of its name,
  // as `name_color_of` now answers (SCChangeRoleNameColor): after a change that `name_color_of` follows.
  void RetellNameColors(uint32_t role_id);

  // The blows, deaths and drops of the scenes, which the attacks of every kind share.
  FightRules& Fight() { return fight_; }

  // The scenes undo themselves. Each change of what they hold made inside a transaction of the store (a
  // request or a turn) registers its undo there (Database::OnUndo), so that what the store undoes leaves the
  // objects (with their ids, hit points, places and order), the sights, the respawns, the drops' lifetimes
  // and the tombstones as they were before it. What the change told went through the outbox with its request
  // and is dropped with it, so nobody saw it; an undo tells nobody and registers nothing, so the undo of
  // another feature must not call the scenes: what a feature holds of the scene's objects (a fight's
  // monsters, a boss's object) goes back with its own undo, as it was. A role's leaving is not undone.
  // Called before a change made to an object through Scene::Find (its hit points, its next blow): undone, it
  // is as it is now.
  void KeepObject(int scene_id, const SceneObject& object);

  // The areas of a scene, the default one first; nothing for a scene that does not exist.
  std::optional<SCSceneAreaInfo> AreasOf(int scene_id);

  // Called by the game's loop: brings back the monsters whose respawn time has come, takes away the drops
  // whose lifetime is over; each monster with an
  // attack whose interval has passed strikes a living player within its reach outside the safe areas (the
  // role whose own fight called it up wherever that role stands); and
  // every wander interval, while wandering is on, each loaded scene wanders once.
  void Tick(int64_t now_ms);
  // The game loop's time at its last turn.
  int64_t NowMs() const { return now_ms_; }
  // One wander of every loaded scene now.
  void WanderOnce();
  bool is_wandering = true;
  // After each scene change told to a role's client, with the role in its new scene.
  Signal<Session*, const Role*> scene_changed;
  // Asked before a door takes a role through it, with the scene the door leads to: false keeps the role on
  // the door's tile (the guard tells its player why). Unset, every door is open.
  std::function<bool(Session&, const Role&, int to_scene_id)> door_guard;

 private:
  // What a player's client has been told: the tiles of the objects it sees and the area it stands in, and
  // where its role stands in its scene's grid of roles.
  struct Sight {
    int scene_id = 0;
    Tile tile;
    bool is_filed = false;  // In the grid of its scene's roles, at `tile`.
    // Looked up for every viewer at every step in its sight: in a crowd it holds hundreds of objects, where
    // a tree's lookups cost more than the rest of telling the step.
    std::unordered_map<int64_t, Tile> seen;
    std::map<int64_t, uint8_t> npc_marks;  // By object id: the quest mark last told of an NPC it sees.
    std::string area_name;
    bool is_safe = false;
  };
  // The half sides of the box round a player's tile that it sees, and how often the scenes wander.
  struct ViewRules {
    int half_width = 0;
    int half_height = 0;
    int wander_ms = 0;
  };

  void SendSceneChange(Session& session, const Role& role, TeleportCause cause = {});
  void ShowScene(Session& session, const Role& role);
  void SendArea(Session& session, const Role& role, bool is_new_scene);
  // Puts the role's sight on a tile of its scene and tells the others near where it was or is what they see
  // of it now.
  void PlaceRole(const Role& role, Sight& sight, Tile tile);
  // Takes the role out of the world's sights; those who saw it see it go.
  void Forget(uint32_t role_id);
  // Takes the role out of its scene's grid; those who saw it see it go.
  void UnplaceRole(uint32_t role_id, Sight& sight);
  // Tells the role's client what came into sight, moved and went out of it round its tile.
  void ShowAround(Session& session, Sight& sight);
  // Tells those near `from` or `to` what they see of the role now, which is at `to`, or gone without it.
  void TellOthers(uint32_t role_id, int scene_id, std::optional<Tile> from, std::optional<Tile> to);
  // Tells those near the object, and near `from` where it stood before, what they see of it now.
  void TellObjectMoved(int scene_id, const SceneObject& object, std::optional<Tile> from);
  // How what a viewer sees of an object changes.
  enum class Sighting { NONE, ENTERS, MOVES, LEAVES };
  // Brings the viewer's record of what it sees up to date for the object, now at `tile` or gone without
  // it, and answers what the viewer is to be told.
  Sighting Notice(uint32_t viewer_id, Sight& viewer, int64_t obj_id, std::optional<Tile> tile);
  // What the viewer sees of another role (by object id), at `tile`, or gone when `other` or `tile` is null.
  void TellRole(Session& session, Sight& viewer, int64_t obj_id, const Role* other, std::optional<Tile> tile);
  void TellObject(Session& session, Sight& viewer, const SceneObject& object);
  uint8_t NpcMark(uint32_t role_id, int npc_id) const;
  // The roles with a sight whose box may hold a tile of a scene, and round a second tile when given, each
  // once in the order of their ids.
  std::vector<int64_t> RolesNear(int scene_id, Tile tile, std::optional<Tile> also = std::nullopt) const;
  bool IsInView(Tile centre, Tile tile);
  void PlaceNpcs(Scene& scene);
  void PlaceMonsters(Scene& scene);
  void LoadAreas(int scene_id);
  // Each monster with an attack whose interval has passed strikes the first living player within its reach.
  void MonstersAttack();
  // Shows the end of each tombstone whose time has come, and takes away those whose end has played.
  void EndTombstones(int64_t now_ms);

  // Registers `undo`, called with these rules, for the transaction under way; nothing outside one, without a
  // store, or while a role leaves.
  template <class Undo>
  void OnUndo(Undo undo) {
    Database* store = is_kept_ ? UndoStore() : nullptr;
    if (store == nullptr) return;
    store->OnUndo([self = std::weak_ptr<SceneRules*>(self_), undo = std::move(undo)] {
      if (const auto rules = self.lock()) undo(**rules);
    });
  }
  Database* UndoStore();
  // A scene loaded before, as the undo of a change of it finds it.
  Scene& Loaded(int scene_id) { return *scenes_.at(scene_id); }
  // Called before a change of what a viewer has been told of an object: undone, it has been told so.
  void KeepSeen(uint32_t viewer_id, int64_t obj_id, std::optional<Tile> before);
  // Called before a change of where a role's sight stands (its scene, tile, place in the grids and area).
  void KeepPlace(uint32_t role_id, const Sight& sight);
  // Called before a change of the quest marks a viewer has been told.
  void KeepMarks(uint32_t viewer_id, const Sight& viewer);
  // Called before the role's whole sight is made anew, or made.
  void KeepSight(uint32_t role_id);
  // Files the role in the grids as `before` stands, no more as `now` does.
  void Refile(uint32_t role_id, const Sight& now, const Sight& before);

  Json Rules() const;
  // Read from the world file once, when first needed: the world is loaded after the rules are made.
  const ViewRules& View();
  Session* SessionOf(uint32_t role_id) const;

  Game& game_;
  FightRules fight_{game_, *this};
  std::map<int, std::unique_ptr<Scene>> scenes_;  // Null for a scene that cannot be loaded.
  std::map<uint32_t, Sight> sights_;              // By role id.
  std::map<int, SceneGrid> role_grids_;           // The roles with a sight, by scene.
  std::map<int, SCSceneAreaInfo> areas_;          // By scene, for the scenes loaded.
  std::optional<ViewRules> view_;
  uint32_t jumping_role_id_ = 0;  // A role that a teleport puts elsewhere in its scene.
  // The object (or role, by its object id) that a push is moving, and how those who see it see it move.
  struct Pushing {
    int64_t obj_id = 0;
    Push push;
  };
  std::optional<Pushing> pushing_;
  // Sends the message that shows the push of the object to `tile`; false when `pushing_` does not name it.
  bool SendPush(Session& session, int64_t obj_id, Tile tile) const;
  int64_t last_obj_id_ = 0;
  int64_t last_wander_ms_ = 0;
  int64_t last_monster_look_ms_ = 0;
  Respawns respawns_;
  // The drops in the order they fell, each with the time it vanishes (0 for one that fell before the first
  // turn: its time is set at that turn); one a drop still lying or picked up since, taken off when it is due.
  struct Vanishing {
    int64_t at_ms = 0;
    int64_t obj_id = 0;
  };
  std::deque<Vanishing> vanishing_;
  // The tombstones standing, each with when it ends and, once its end is shown, when it goes.
  struct Tombstone {
    int64_t obj_id = 0;
    int scene_id = 0;
    int64_t until = 0;  // Unix seconds.
    int64_t gone_ms = 0;
    bool operator==(const Tombstone&) const = default;
  };
  std::vector<Tombstone> tombstones_;
  int64_t now_ms_ = 0;  // The game loop's last turn.
  // Held by the undos, which do nothing once the rules have ended.
  std::shared_ptr<SceneRules*> self_ = std::make_shared<SceneRules*>(this);
  bool is_kept_ = true;  // False while a role leaves.
};

}  // namespace ostrel::testserver
