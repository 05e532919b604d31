/*
 * Turns a role's attribute table into a RoleLook, one slot to one resource id, beside a copy of
 * the card itself.
 */
#include "client/game/common/RoleLook.h"

namespace ostrel {
namespace {

constexpr int HAT_SHIFT = 16;

}  // namespace

RoleLook RoleLook::Of(const RoleCard& vo) {
  const auto id_in = [&](int slot) { return static_cast<int>(vo.attr.GetInt(slot)); };
  // Unsigned, so the shift brings in zeros. The hat sits above bit 15: 0x00050003 >> 16 gives 5.
  const auto foot = static_cast<uint32_t>(vo.attr.GetInt(OBJ_ATTR::ACTOR_FOOT_APPEARANCE));
  return {.vo = vo,
          .role_res_id = id_in(OBJ_ATTR::ENTITY_MODEL_ID),
          .wuqi_res_id = id_in(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE),
          .chibang_res_id = id_in(OBJ_ATTR::ACTOR_WING_APPEARANCE),
          .douli_res_id = static_cast<int>(foot >> HAT_SHIFT),
          .god_equip_res_id = id_in(OBJ_ATTR::ACTOR_GOD_EQUIP_EFFECT_ID)};
}

}  // namespace ostrel
