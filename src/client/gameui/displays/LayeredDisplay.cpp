/*
 * Keeps one sprite per layer under a common root and draws them with one action, facing and speed.
 * A subclass's Show chooses the body sheet and the facing and calls ShowBodyAndGear, which hands
 * each layer to ChangeLayerResFrameAnim. That method makes, reuses or removes the layer's sprite,
 * so the map holds just the layers that have a sheet.
 */
#include "client/gameui/displays/LayeredDisplay.h"

#include "client/game/common/CommonConsts.h"
#include "client/game/common/InnerLayerType.h"
#include "native/HostAdapter.h"

namespace ostrel {

LayeredDisplay::LayeredDisplay(Node* parent, int z_order, double frame_interval)
    : delay_per_unit_(frame_interval) {
  if (parent != nullptr) parent->addChild(root_, z_order, z_order);
}

void LayeredDisplay::SetWuQiResId(int id, bool no_redraw) {
  wuqi_res_id_ = id;
  if (!no_redraw) Show();
}

void LayeredDisplay::SetChiBangResId(int id) {
  chibang_res_id_ = id;
  Show();
}

void LayeredDisplay::SetDelayPerUnit(double seconds) {
  delay_per_unit_ = seconds;
  if (body_res_id_ != 0) Show();
}

void LayeredDisplay::TurnLeft() {
  // The facings form a ring: a left turn from DirUp, the lowest, goes to DirLeft, the highest, and
  // TurnRight wraps the other way.
  dir_number_ = dir_number_ <= GameMath::DirUp ? GameMath::DirLeft : dir_number_ - 1;
  Show();
}

void LayeredDisplay::TurnRight() {
  dir_number_ = dir_number_ >= GameMath::DirLeft ? GameMath::DirUp : dir_number_ + 1;
  Show();
}

void LayeredDisplay::MakeGray(bool is_gray) {
  for (const auto& [layer, sprite] : layer_sprites_) HostAdapter::makeGray(*sprite, is_gray);
}

void LayeredDisplay::RunAction(const ActionPtr& action) {
  if (action) root_->runAction(action);
}

void LayeredDisplay::ShowBodyAndGear(SheetFunc body_sheet, GameMath::ResDir facing) {
  const auto show = [&](int layer, SheetFunc sheet, int id) {
    // An id of 0 becomes an empty sheet, which removes the layer's sprite.
    ChangeLayerResFrameAnim(layer, id != 0 ? sheet(id, action_name_, facing.dir_number) : ResPath::AnimPath(),
                            facing.is_flip);
  };
  if (body_res_id_ != 0) show(InnerLayerType::Main, body_sheet, body_res_id_);
  show(InnerLayerType::WuqiUp, ResPath::GetWuqiBigAnimPath, has_wuqi_ ? wuqi_res_id_ : 0);

  // The wings cover the body only when it is seen from behind.
  const int wings = has_chibang_ ? chibang_res_id_ : 0;
  const bool is_from_behind = facing.dir_number == GameMath::DirUp;
  // Both wing layers are written each time, one with the id and one with 0, so a turn moves the
  // wings across and leaves no second pair behind.
  show(InnerLayerType::ChibangUp, ResPath::GetChibangBigAnimPath, is_from_behind ? wings : 0);
  show(InnerLayerType::ChibangDown, ResPath::GetChibangBigAnimPath, is_from_behind ? 0 : wings);
}

void LayeredDisplay::ChangeLayerResFrameAnim(int layer, const ResPath::AnimPath& sheet, bool is_flip_x) {
  if (sheet.path.empty() || sheet.name.empty()) {
    // For a layer without a sprite, extract gives an empty handle, so emptying it again does
    // nothing.
    if (const auto entry = layer_sprites_.extract(layer)) entry.mapped()->removeFromParent();
    return;
  }
  std::shared_ptr<AnimateSprite>& sprite = layer_sprites_[layer];
  if (!sprite) root_->addChild(sprite = AnimateSprite::create(), layer, layer);
  sprite->setAnimate(sheet.path, sheet.name, COMMON_CONSTS::MAX_LOOPS, delay_per_unit_, is_flip_x);
}

}  // namespace ostrel
