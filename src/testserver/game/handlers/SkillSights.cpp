/*
 * Turns the "show_effect" and "push" entries of a skill's table into messages and movement while
 * SkillState::Use works through a cast. The effect is shown first, then the blow is struck, then
 * the push is made, so a tile effect that falls back on the caster's place uses the tile held
 * before the push. The glow is put out last, and only when GiveBuff reports a spent charge. No
 * state is kept here: the same table entry and effect id must be given to show and hide.
 */
#include "testserver/game/handlers/SkillSights.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "protocolcommon/ObjAttr.h"
#include "protocolcommon/protocol/SceneActionMessages.h"
#include "testserver/game/Game.h"
#include "testserver/game/scene/SceneRules.h"

namespace ostrel::testserver {
namespace {

constexpr int LAST_EFFECT_TYPE = static_cast<int>(EffectType::Continue);

Tile TileOf(const Role& role) {
  return {static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_X)),
          static_cast<int>(role.attr.GetInt(OBJ_ATTR::ENTITY_Y))};
}

// Sends to the caster's own session, if there is one, and then to each session the scene rules
// list as watching that role.
template <class M>
void TellWatchers(Game& game, SceneRules& rules, const Role& caster, const M& message) {
  if (Session* own = game.SessionOf(caster.id)) own->Send(message);
  for (Session* session : rules.Watchers(caster.id)) session->Send(message);
}

}  // namespace

void ShowCastEffect(Game& game, SceneRules& rules, const Role& caster, const CSUseSkillReq& request,
                    const Json& show, int effect_id) {
  if (!show.IsObject() || effect_id <= 0) return;
  const int type = show["type"].AsInt();
  // Checked before the cast to EffectType, so a number past the last known type is logged and
  // never sent.
  if (type < 0 || type > LAST_EFFECT_TYPE) {
    ErrorLog("skill: an effect of an unknown type is not shown", request.skill_id, type);
    return;
  }
  const auto effect_type = static_cast<EffectType>(type);
  const auto remain_time = static_cast<uint32_t>(std::max(0, show["ms"].AsInt()));
  const std::string at = show["at"].AsString();
  if (at == "tile") {
    // Position 0,0 counts as no tile named, and the effect lands under the caster; 0,7 is still a
    // named tile.
    const bool named = request.pos_x != 0 || request.pos_y != 0;
    const Tile tile = named ? Tile{request.pos_x, request.pos_y} : TileOf(caster);
    return TellWatchers(game, rules, caster,
                        SCAddSceneEffect{.obj_id = caster.ObjId(),
                                         .effect_type = effect_type,
                                         .effect_id = static_cast<uint16_t>(effect_id),
                                         .pos_x = static_cast<uint16_t>(tile.x),
                                         .pos_y = static_cast<uint16_t>(tile.y),
                                         .remain_time = remain_time});
  }
  // Any other "at", a missing one included, gives 0, as does a target effect cast on nobody;
  // nothing is sent then.
  const int64_t target = at == "self" ? caster.ObjId() : at == "target" ? request.obj_id : 0;
  if (target == 0) return;
  TellWatchers(game, rules, caster,
               SCAddEffect{.deliverer_obj_id = caster.ObjId(),
                           .obj_id = target,
                           .effect_type = effect_type,
                           .effect_id = static_cast<uint16_t>(effect_id),
                           .remain_time = remain_time});
}

void HideCastEffect(Game& game, SceneRules& rules, const Role& caster, const Json& show, int effect_id) {
  // Only a "self" effect is taken off; those on a target or a tile are left to their remain_time.
  if (!show.IsObject() || show["at"].AsString() != "self" || effect_id <= 0) return;
  TellWatchers(game, rules, caster,
               SCRemoveEffect{.obj_id = caster.ObjId(),
                              .effect_type = static_cast<EffectType>(show["type"].AsInt()),
                              .effect_id = static_cast<uint16_t>(effect_id)});
}

void PushByCast(SceneRules& rules, Role& caster, const CSUseSkillReq& request, const Json& push) {
  if (!push.IsObject()) return;
  const int tiles = push["tiles"].AsInt();
  if (tiles <= 0) return;
  const Push how{.is_forward = push["way"].AsString() == "forward",
                 .ms_per_tile = static_cast<uint16_t>(std::max(0, push["ms_per_tile"].AsInt()))};
  const std::string who = push["who"].AsString();
  if (who == "self") {
    // The caster moves along the direction the client sent with the cast.
    rules.PushRole(caster, request.dir, tiles, how);
    return;
  }
  if (who != "around") return;
  Scene* scene = rules.FindScene(caster.scene_id);
  if (scene == nullptr) return;
  const Tile centre = TileOf(caster);
  // The ids first: a push refiles the objects it moves.
  std::vector<int64_t> near;
  for (const SceneObject* object : scene->ObjectsNear(centre, 1, 1))
    if (object->tile != centre) near.push_back(object->obj_id);
  for (const int64_t obj_id : near) {
    // Looked up again by id, because an earlier push in this loop may have changed the scene.
    const SceneObject* object = scene->Find(obj_id);
    if (object == nullptr) continue;
    if (const std::optional<int> dir = DirTowards(centre, object->tile))
      rules.PushObject(caster.scene_id, obj_id, *dir, tiles, how);
  }
}

}  // namespace ostrel::testserver
