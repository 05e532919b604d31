#pragma once

#include <cstdint>

#include "engine/base/Json.h"
#include "protocolcommon/protocol/SkillMessages.h"

namespace ostrel::testserver {

class Game;
class SceneRules;
struct Role;

// What those who see a caster see of a cast beside its performance, as the skill's table says.
//   show_effect {at, type, ms}  the effect of the level's first action (`actions[0].effect`), of EffectType
//       `type`, lasting `ms`: "target" on the cast's target (SCAddEffect from the caster, a projectile for
//       Throw and Fly), "tile" on the cast's tile (SCAddSceneEffect; the caster's tile when the cast names
//       none), "self" on the caster (SCAddEffect)
//   push {who, way, tiles, ms_per_tile}  "self": the caster dashes up to `tiles` tiles in the cast's
//       direction; "around": the monsters and bot players next to the caster are driven up to `tiles`
//       tiles away from it. `way` "forward" shows the move as SCObjMoveForward, "back" as SCObjMoveBack.
//       A push stops before a tile that cannot be stood on, and changes the server's places.
// The caster's client and every client that sees the caster are told.
void ShowCastEffect(Game& game, SceneRules& rules, const Role& caster, const CSUseSkillReq& request,
                    const Json& show, int effect_id);
// Takes the caster's lasting "self" effect off again (SCRemoveEffect), as when the buff it shows is spent.
void HideCastEffect(Game& game, SceneRules& rules, const Role& caster, const Json& show, int effect_id);
void PushByCast(SceneRules& rules, Role& caster, const CSUseSkillReq& request, const Json& push);

}  // namespace ostrel::testserver
