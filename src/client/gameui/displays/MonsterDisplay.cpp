/*
 * Draws a body with its weapon and wings, from role sheets for a humanoid and from monster sheets
 * otherwise. The setters store ids or the entity type and end in Show.
 */
#include "client/gameui/displays/MonsterDisplay.h"

#include "client/game/common/FrameTime.h"

namespace ostrel {

MonsterDisplay::MonsterDisplay(Node* parent, int z_order)
    : LayeredDisplay(parent, z_order, FrameTime::Stand) {}

void MonsterDisplay::Reset(const AttrTable& attr) {
  // Hands on the stored type, since the default argument would turn a humanoid back into a
  // monster.
  if (attr.GetInt(OBJ_ATTR::ENTITY_MODEL_ID) != 0) SetMonsterVo(attr, entity_type_);
}

void MonsterDisplay::SetMonsterVo(const AttrTable& attr, EntityType entity_type) {
  body_res_id_ = static_cast<int>(attr.GetInt(OBJ_ATTR::ENTITY_MODEL_ID));
  wuqi_res_id_ = static_cast<int>(attr.GetInt(OBJ_ATTR::ACTOR_WEAPON_APPEARANCE));
  chibang_res_id_ = static_cast<int>(attr.GetInt(OBJ_ATTR::ACTOR_WING_APPEARANCE));
  // Comes last because it redraws, and the three ids must be in place by then.
  SetEntityType(entity_type);
}

void MonsterDisplay::SetMonsterResId(int body_res_id) {
  body_res_id_ = body_res_id;
  Show();
}

void MonsterDisplay::SetEntityType(EntityType entity_type) {
  entity_type_ = entity_type;
  Show();
}

void MonsterDisplay::Show() {
  GameMath::ResDir facing = GameMath::GetResDirNumAndFlipFlag(dir_number_);
  if (entity_type_ == EntityType::Humanoid) return ShowBodyAndGear(ResPath::GetRoleBigAnimPath, facing);
  // Monsters have no diagonal sheets.
  if (facing.dir_number == GameMath::DirUpRight || facing.dir_number == GameMath::DirDownRight) {
    // The flip flag stays, so a mirrored diagonal becomes the mirrored right sheet and still faces
    // left.
    facing.dir_number = GameMath::DirRight;
  }
  ShowBodyAndGear(ResPath::GetMonsterAnimPath, facing);
}

}  // namespace ostrel
