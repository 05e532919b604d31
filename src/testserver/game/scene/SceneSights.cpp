/*
 * Turns changes of place into the messages that keep each client's picture of its scene current. A
 * role's move goes through PlaceRole, which files it in the scene's grid, and TellOthers, which
 * picks the viewers round the old and the new tile; an object's move goes through TellObjectMoved.
 * Both end in Notice, which compares the tile with the viewer's record in Sight::seen, updates
 * that record and decides whether an enter, a step or a leave is due. ShowAround does the reverse
 * for a role that has itself been placed. Records are changed after their undo has been kept.
 */
#include "testserver/game/scene/SceneRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "protocolcommon/protocol/FallItemMessages.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "protocolcommon/protocol/SceneEntityMessages.h"
#include "protocolcommon/protocol/SceneMoveMessages.h"
#include "testserver/game/Game.h"
#include "testserver/game/scene/SceneRulesParts.h"

// What each player sees of its scene: the roles and objects within the box round its tile, told as they
// come into sight, move (a step, a run, a jump or a push) and go, the NPCs' quest marks and the names'
// colours.

namespace ostrel::testserver {
namespace {

using scene_rules::Coordinate;

constexpr uint32_t WHITE = 0xFFFFFFFF;
// The name colour of a monster: only the low 24 bits count.
constexpr uint32_t MONSTER_NAME_COLOR = 0xFFFFFF;
// A bot player's name shows red: it attacks whoever it meets.
constexpr uint32_t BOT_NAME_COLOR = 0xFFFF0000;
// The item type of a drop that is an item, not money.
constexpr uint8_t DROP_ITEM_TYPE = 1;

// Serves every message that has an id and a 16-bit position; fields beyond those stay at their
// defaults for the caller to fill in.
template <class M>
M StepMessage(int64_t obj_id, Tile tile) {
  M message;
  message.obj_id = obj_id;
  message.pos_x = Coordinate(tile.x);
  message.pos_y = Coordinate(tile.y);
  return message;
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

// Covers NPCs and monsters. The quest mark is not set here, since it depends on the viewer:
// TellObject adds it.
SCVisibleObjEnter EnterOf(const SceneObject& object) {
  SCVisibleObjEnter enter{
      .entity_type = object.entity_type, .obj_id = object.obj_id, .all_name = object.name};
  AttrTable& attr = enter.attr;
  attr.Set(OBJ_ATTR::ENTITY_X, object.tile.x);
  attr.Set(OBJ_ATTR::ENTITY_Y, object.tile.y);
  attr.Set(OBJ_ATTR::ENTITY_MODEL_ID, object.model_id);
  attr.Set(OBJ_ATTR::ENTITY_DIR, object.dir);
  // An NPC is sent without level, life or speed and keeps the default name colour; the rest is for
  // monsters.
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
  // The time of its end is sent as an offset from MINI_TIME_BASE, so that it fits 32 bits: a
  // live_until of the base plus 600 goes out as 600.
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

// How a drop comes into sight of a role: an item, or coins (item type 0). Another role's drop is shown to it
// as one not to pick up automatically, since its pick-up is refused.
SCVisibleObjEnterFallItem FallItemEnterOf(const SceneObject& drop, uint32_t viewer) {
  // With drop_remind set, a drop owned by role 7 gives 1 to viewer 7 and 0 to viewer 8; a drop
  // without an owner gives 1 to both.
  const bool remind = drop.drop_remind && (drop.owner_obj_id == 0 || drop.owner_obj_id == int64_t{viewer});
  // The count has 16 bits, so 100000 coins are shown as 65535; a bare cast would show 34464. The
  // drop itself keeps its full amount.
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
            .is_remind = static_cast<uint8_t>(remind ? 1 : 0)};
  }
  // A type of 0 or less becomes DROP_ITEM_TYPE, because 0 would present the item as coins. The
  // level is held to 16 bits in the same way as the coins.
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
          .is_remind = static_cast<uint8_t>(remind ? 1 : 0)};
}

}  // namespace

// Gives the sessions whose clients currently show the role. Being near is not enough: the viewer's
// record must hold the role, or the client would get messages about an id it was never told of.
// The result is empty for a role that is unknown or not filed in a grid.
std::vector<Session*> SceneRules::Watchers(uint32_t role_id) const {
  std::vector<Session*> watchers;
  const auto sight = sights_.find(role_id);
  if (sight == sights_.end() || !sight->second.is_filed) return watchers;
  for (const int64_t viewer_id : RolesNear(sight->second.scene_id, sight->second.tile)) {
    // A role filed in a grid must have an entry in sights_; at() throws if that is broken.
    const Sight& viewer = sights_.at(static_cast<uint32_t>(viewer_id));
    // This also leaves out the role itself, which is near its own tile but is never entered in its
    // own record.
    if (!viewer.seen.contains(role_id)) continue;
    if (Session* session = SessionOf(static_cast<uint32_t>(viewer_id))) watchers.push_back(session);
  }
  return watchers;
}

// A colour belongs to a pair of viewer and viewed, so both directions are told: first how the
// others see this role, then how it sees them. With no name_color_of set nothing is sent, and the
// white given by TellRole stands.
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
    // The record mixes roles with objects, whose ids start at 2^40. Cut to 32 bits, object 2^40 +
    // 5 would look like role 5, so the range check on the full id is what keeps objects out.
    const auto seen_sight = sights_.find(static_cast<uint32_t>(seen_id));
    if (seen_id <= 0 || seen_id > std::numeric_limits<uint32_t>::max() || seen_sight == sights_.end())
      continue;
    own->Send(SCChangeRoleNameColor{.obj_id = seen_id,
                                    .name_color = name_color_of(role_id, static_cast<uint32_t>(seen_id))});
  }
}

// Tells a step as part of the push under way, at the push's speed. False means that this id is not
// the one being pushed and the caller must send its ordinary step.
bool SceneRules::SendPush(Session& session, int64_t obj_id, Tile tile) const {
  if (!pushing_ || pushing_->obj_id != obj_id) return false;
  if (pushing_->push.is_forward)
    session.Send(PushMessage<SCObjMoveForward>(obj_id, tile, pushing_->push));
  else
    session.Send(PushMessage<SCObjMoveBack>(obj_id, tile, pushing_->push));
  return true;
}

// Both edges count: with a half_width of 10 and the centre at x 50, columns 40 to 60 are in view,
// 21 in all.
bool SceneRules::IsInView(Tile centre, Tile tile) {
  const ViewRules& view = View();
  return std::abs(tile.x - centre.x) <= view.half_width && std::abs(tile.y - centre.y) <= view.half_height;
}

// Gives the roles round a tile and, if asked, round a second one, in ascending order of id. The
// tiles are usually the two ends of a move.
std::vector<int64_t> SceneRules::RolesNear(int scene_id, Tile tile, std::optional<Tile> also) const {
  const auto grid = role_grids_.find(scene_id);
  if (grid == role_grids_.end()) return {};
  // view_ is read unchecked. That holds because PlaceRole calls View() before it creates a scene's
  // grid, and without a grid this point is not reached.
  const ViewRules& view = *view_;
  std::vector<int64_t> ids = grid->second.Near(tile, view.half_width, view.half_height);
  if (also && *also != tile) {
    const std::vector<int64_t> more = grid->second.Near(*also, view.half_width, view.half_height);
    ids.insert(ids.end(), more.begin(), more.end());
  }
  // The two boxes mostly overlap after a short step, so the same role turns up twice: 3, 7 and 7,
  // 9 become 3, 7, 9. unique drops only neighbours, hence the sort before it.
  std::ranges::sort(ids);
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

// Files the role at the tile, or moves it there if it is filed already. sight.scene_id names the
// grid for both the old and the new tile, so a role that changes scene must first be taken out
// with UnplaceRole.
void SceneRules::PlaceRole(const Role& role, Sight& sight, Tile tile) {
  // A role in a scene that cannot be loaded sees nothing and is seen by nobody.
  if (FindScene(sight.scene_id) == nullptr) return;
  View();
  // Must come before the grid and the sight change, since it copies the place as it stands.
  KeepPlace(role.id, sight);
  SceneGrid& grid = role_grids_[sight.scene_id];
  std::optional<Tile> from;
  if (sight.is_filed) {
    // The old tile is saved before sight.tile is overwritten; without it the viewers left behind
    // would not be told.
    from = sight.tile;
    grid.Move(role.id, sight.tile, tile);
  } else {
    grid.Add(role.id, tile);
  }
  sight.tile = tile;
  sight.is_filed = true;
  TellOthers(role.id, sight.scene_id, from, tile);
}

// A role that is not filed is left alone, so a second call does nothing. sight.tile stays as it
// was and serves as the place the others saw it leave.
void SceneRules::UnplaceRole(uint32_t role_id, Sight& sight) {
  if (!sight.is_filed) return;
  KeepPlace(role_id, sight);
  role_grids_[sight.scene_id].Remove(role_id, sight.tile);
  sight.is_filed = false;
  TellOthers(role_id, sight.scene_id, sight.tile, std::nullopt);
}

// At least one of the two tiles must be given: no `from` means that the role appears, no `to` that
// it goes. In the latter case the role stays null, which TellRole takes as out of sight.
void SceneRules::TellOthers(uint32_t role_id, int scene_id, std::optional<Tile> from,
                            std::optional<Tile> to) {
  const Role* role = to ? game_.world.FindRole(role_id) : nullptr;
  const Tile near = to ? *to : *from;
  // Viewers round the old tile are needed too. If half_width is 10 and a role steps from x 10 to x
  // 11, a viewer at x 0 is near only the old tile, yet it must get the leave message.
  for (const int64_t viewer_id : RolesNear(scene_id, near, from)) {
    if (viewer_id == role_id) continue;
    Sight& viewer = sights_.at(static_cast<uint32_t>(viewer_id));
    // A viewer without a session is skipped before Notice, so its record does not claim something
    // it was not told.
    if (Session* session = SessionOf(static_cast<uint32_t>(viewer_id)))
      TellRole(*session, viewer, role_id, role, to);
  }
}

// The object must already stand on its new tile; `from` is the one it left.
void SceneRules::TellObjectMoved(int scene_id, const SceneObject& object, std::optional<Tile> from) {
  if (!view_) return;  // Nobody has looked at any scene yet.
  for (const int64_t viewer_id : RolesNear(scene_id, object.tile, from)) {
    Sight& viewer = sights_.at(static_cast<uint32_t>(viewer_id));
    if (Session* session = SessionOf(static_cast<uint32_t>(viewer_id))) TellObject(*session, viewer, object);
  }
}

// Updates the viewer's record and says what to tell, so the caller must send the matching message
// or client and record drift apart. No tile means gone. With a viewer at (0, 0) and a half_width
// of 10, an unseen id at (10, 0) enters, then at (9, 0) moves, then at (11, 0) leaves.
SceneRules::Sighting SceneRules::Notice(uint32_t viewer_id, Sight& viewer, int64_t obj_id,
                                        std::optional<Tile> tile) {
  const auto seen = viewer.seen.find(obj_id);
  if (!tile || !IsInView(viewer.tile, *tile)) {
    if (seen == viewer.seen.end()) return Sighting::NONE;
    // Kept before the erase, which ends the iterator that the old tile is read through.
    KeepSeen(viewer_id, obj_id, seen->second);
    viewer.seen.erase(seen);
    return Sighting::LEAVES;
  }
  if (seen == viewer.seen.end()) {
    KeepSeen(viewer_id, obj_id, std::nullopt);
    viewer.seen.emplace(obj_id, *tile);
    return Sighting::ENTERS;
  }
  // An unchanged tile gives no message, which lets ShowAround go over everything in view without
  // repeating what the client knows.
  if (seen->second == *tile) return Sighting::NONE;
  KeepSeen(viewer_id, obj_id, seen->second);
  seen->second = *tile;
  return Sighting::MOVES;
}

void SceneRules::TellRole(Session& session, Sight& viewer, int64_t obj_id, const Role* other,
                          std::optional<Tile> tile) {
  // A null role is passed on as no tile, so in the cases of entering and moving both `other` and
  // `tile` are set and may be dereferenced.
  switch (Notice(session.role_id, viewer, obj_id, other != nullptr ? tile : std::nullopt)) {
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
  // The push is tried first, so a role being pushed is not told as running or jumping.
  if (SendPush(session, obj_id, *tile)) return;
  if (other->id != jumping_role_id_) return session.Send(StepMessage<SCObjRun>(obj_id, *tile));
  SCTransmitRole jump = StepMessage<SCTransmitRole>(obj_id, *tile);
  jump.dir = static_cast<uint8_t>(other->attr.GetInt(OBJ_ATTR::ENTITY_DIR));
  session.Send(jump);
}

// The object's tile is always passed, so a leave here means that it is outside the viewer's box,
// not that it has ceased to exist.
void SceneRules::TellObject(Session& session, Sight& viewer, const SceneObject& object) {
  switch (Notice(session.role_id, viewer, object.obj_id, object.tile)) {
    case Sighting::NONE:
      return;
    case Sighting::LEAVES:
      return session.Send(SCVisibleObjLeave{.obj_id = object.obj_id});
    case Sighting::ENTERS:
      // A bot enters as a player does, but it is a scene object, so its steps go through SendMove
      // and not through TellRole.
      if (object.entity_type == EntityType::Role) return session.Send(RoleEnterOf(object));
      if (object.entity_type == EntityType::FallItem)
        return session.Send(FallItemEnterOf(object, session.role_id));
      if (object.entity_type == EntityType::Npc) {
        SCVisibleObjEnter enter = EnterOf(object);
        enter.task_state = NpcMark(session.role_id, object.npc_id);
        // The mark sent on entering is also recorded, or TellNpcMarks would send the same one
        // again.
        KeepMarks(session.role_id, viewer);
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

// Sends the marks that differ from the last ones told: a mark that went from 1 to 2 is sent once,
// and a further call with it still at 2 sends nothing.
void SceneRules::TellNpcMarks(Session& session) {
  const auto sight = sights_.find(session.role_id);
  if (sight == sights_.end()) return;
  Sight& viewer = sight->second;
  // One copy of the whole map covers both the erasing and the writes in the loop below.
  KeepMarks(session.role_id, viewer);
  // The marks of NPCs gone out of sight are forgotten: one that comes back is told its mark as it enters.
  std::erase_if(viewer.npc_marks, [&](const auto& entry) { return !viewer.seen.contains(entry.first); });
  const Scene* scene = FindScene(viewer.scene_id);
  if (scene == nullptr) return;
  for (const auto& [obj_id, tile] : viewer.seen) {
    // Roles in the record are not objects of the scene and are skipped, as are monsters and drops.
    const SceneObject* object = scene->Find(obj_id);
    if (object == nullptr || object->entity_type != EntityType::Npc) continue;
    const uint8_t mark = NpcMark(session.role_id, object->npc_id);
    const auto told = viewer.npc_marks.find(obj_id);
    if (told != viewer.npc_marks.end() && told->second == mark) continue;
    viewer.npc_marks[obj_id] = mark;
    session.Send(SCNpcTaskState{.obj_id = obj_id, .task_state = mark});
  }
}

// Brings the role's own view up to date with its tile. It must be filed first, so this belongs
// after PlaceRole.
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
    // The test uses the recorded tile. Whatever the two loops above found in view has just had its
    // tile refreshed, so what fails here has dropped out of the box.
    if (IsInView(sight.tile, seen->second)) {
      ++seen;
      continue;
    }
    session.Send(SCVisibleObjLeave{.obj_id = seen->first});
    // The entry is read for the message and the undo before it is erased; erase then gives the
    // next entry to go on from.
    KeepSeen(session.role_id, seen->first, seen->second);
    seen = sight.seen.erase(seen);
  }
}

}  // namespace ostrel::testserver
