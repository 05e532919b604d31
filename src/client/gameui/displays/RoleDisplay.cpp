/*
 * Draws a role in layers: body, weapon and wings through the base class, then the hat and the
 * equipment effect. Reset takes over a whole look, and Show redraws the layers from the fields and
 * refreshes the name board. The title hangs on a holder of its own, which Show does not touch.
 */
#include "client/gameui/displays/RoleDisplay.h"

#include "client/game/common/FrameTime.h"
#include "client/game/common/InnerLayerType.h"
#include "client/gameui/displays/Title.h"

namespace ostrel {
namespace {

constexpr Vec2 NAME_BOARD_POSITION{0, 178};
constexpr Vec2 TITLE_POSITION{0, 213};
constexpr int PROFS_PER_STAGE = 10;

// Gives the frame interval of an action, or none for an unknown one, in which case
// SetDirectionAction keeps the present interval. A final 1 or 2 is cut off before the test for
// Atk, so Atk with a 2 behind it gets FrameTime::Atk; the other three must match in full.
std::optional<double> FrameIntervalOf(std::string_view action) {
  if (action == SceneObjState::Stand) return FrameTime::RoleStand;
  if (action == SceneObjState::Move) return FrameTime::Move;
  if (action == SceneObjState::Dead) return FrameTime::Dead;
  if (action.ends_with('1') || action.ends_with('2')) action.remove_suffix(1);
  if (action == SceneObjState::Atk) return FrameTime::Atk;
  return {};
}

}  // namespace

RoleDisplay::RoleDisplay(Node* parent, int z_order, const RoleDisplayParts& parts)
    : LayeredDisplay(parent, z_order, FrameTime::RoleStand), has_name_board_(parts.name_board) {
  has_wuqi_ = parts.weapon;
  has_chibang_ = parts.wings;
}

void RoleDisplay::Reset(const std::optional<RoleLook>& role) {
  // A missing look, or one without a body, leaves the present figure as it is.
  if (role && role->role_res_id != 0) ShowLook(*role);
}

void RoleDisplay::Show() {
  const GameMath::ResDir facing = GameMath::GetResDirNumAndFlipFlag(dir_number_);
  ShowBodyAndGear(ResPath::GetRoleBigAnimPath, facing);
  ShowNameBoard();

  // Without a record the sex counts as 0.
  const int sex = vo_ ? static_cast<int>(vo_->attr.GetInt(OBJ_ATTR::ACTOR_SEX)) : 0;
  ResPath::AnimPath hat;
  ResPath::AnimPath effect;
  if (douli_res_id_ != 0)
    hat = ResPath::GetDouLiBigAnimPath(douli_res_id_, action_name_, facing.dir_number, sex);
  if (god_equip_res_id_ != 0) effect = ResPath::GetEffectUiAnimPath(god_equip_res_id_);
  // Called even when the id is 0: the sheet is then empty, which clears a hat or effect left from
  // before.
  ChangeLayerResFrameAnim(InnerLayerType::DouLi, hat, facing.is_flip);
  ChangeLayerResFrameAnim(InnerLayerType::GodEquipEffect, effect, facing.is_flip);
}

void RoleDisplay::SetDirectionAction(int dir_number, std::string_view action) {
  dir_number_ = dir_number;
  action_name_ = action;
  delay_per_unit_ = FrameIntervalOf(action).value_or(delay_per_unit_);
  Show();
}

void RoleDisplay::SetRoleResId(int prof) {
  // Keeps the last decimal digit, so 23 gives body 3. It shows at the next Show.
  body_res_id_ = prof % PROFS_PER_STAGE;
}

void RoleDisplay::SetRoleModel(int body_res_id, bool no_redraw) {
  body_res_id_ = body_res_id;
  if (!no_redraw) Show();
}

void RoleDisplay::SetDouliResId(int id) {
  douli_res_id_ = id;
  Show();
}

void RoleDisplay::SetTitleId(int title_id) {
  if (!title_holder_) {
    title_holder_ = Node::create();
    title_holder_->setPosition(TITLE_POSITION);
    GetRootNode()->addChild(title_holder_);
  }
  // Empties the holder first, so that a new title replaces the old one.
  title_holder_->removeAllChildren();
  Title title;
  title.SetTitleId(title_id);
  title_holder_->addChild(title.GetView());
}

void RoleDisplay::SetRoleDisplayFlipX(bool is_flip_x) {
  // Holds until the next redraw, which passes each layer the flip of its facing again.
  for (const auto& [layer, sprite] : layer_sprites_) sprite->setFlippedX(is_flip_x);
}

void RoleDisplay::ShowLook(const RoleLook& look) {
  vo_ = look.vo;
  body_res_id_ = look.role_res_id;
  wuqi_res_id_ = look.wuqi_res_id;
  chibang_res_id_ = look.chibang_res_id;
  douli_res_id_ = look.douli_res_id;
  god_equip_res_id_ = look.god_equip_res_id;
  Show();
}

void RoleDisplay::ShowNameBoard() {
  if (!has_name_board_ || !vo_) return;
  // Made once, on the first Show with a record; if the port answers null, the next Show asks
  // again.
  if (!name_board_) {
    name_board_ = RoleFigurePort::Get().CreateRoleNameBoard();
    if (!name_board_) return;
    name_board_->GetRootNode()->setPosition(NAME_BOARD_POSITION);
    GetRootNode()->addChild(name_board_->GetRootNode());
  }
  name_board_->SetRole(*vo_);
}

}  // namespace ostrel
