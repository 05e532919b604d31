/*
 * Builds a figure anew on each Show: two functions turn the id, action and direction into a sheet
 * path and an animation name, and the new sprite goes under the holder node, followed by the
 * attached effect if there is one. Settings kept in fields are put on each new sprite, while a
 * view rect is passed to the present sprite alone. Attaching an effect shows the last id again in
 * the present direction.
 */
#include "client/gameui/displays/CommonDisplay.h"

#include "client/core/RenderUnit.h"
#include "engine/AnimateSprite.h"

namespace ostrel {

CommonDisplay::CommonDisplay(Node* parent, int default_direction, ResFunc path_func, ResFunc name_func,
                             std::string_view action)
    : SheetDisplay(Node::create(), parent, default_direction, action, COMMON_CONSTS::MAX_LOOPS),
      path_func_(std::move(path_func)),
      name_func_(std::move(name_func)) {}

CommonDisplay::~CommonDisplay() {
  if (effect_sprite_) effect_sprite_->removeFromParent();
}

void CommonDisplay::Show(int id, bool keep_direction, double x, double y, int z_order) {
  if (!path_func_ || !name_func_) return;
  if (!keep_direction) direction_ = default_direction_;
  id_ = id;
  ClearAnim();

  // The left is drawn from the right's sheet, mirrored, so both functions are asked for DirRight;
  // other directions pass through unchanged.
  const bool is_flip = direction_ == GameMath::DirLeft;
  const int dir_num = is_flip ? GameMath::DirRight : direction_;
  sprite_ = RenderUnit::CreateAnimSprite(path_func_(id, action_, dir_num), name_func_(id, action_, dir_num),
                                         frame_interval_, loops_, is_flip);
  sprite_->setIsPauseLastFrame(is_pause_last_frame_);
  if (elapsed_) sprite_->setElapsed(*elapsed_);
  sprite_->setPosition(x, y);
  GetAnimNode()->addChild(sprite_, z_order, z_order);

  // ClearAnim has already dropped the earlier effect, so leaving here shows the figure without
  // one.
  if (effect_.effect_id <= 0) return;
  effect_sprite_ = RenderUnit::CreateEffect(effect_.effect_id, GetAnimNode().get(),
                                            {.zorder = effect_.zorder,
                                             .frame_interval = effect_.frame_interval,
                                             .position = effect_.offset,
                                             .on_stop = {}});
}

void CommonDisplay::ClearAnim() {
  GetAnimNode()->removeAllChildren();
  // The fields hold references of their own. Without the resets the setters would go on changing a
  // sprite that has left the tree.
  sprite_.reset();
  effect_sprite_.reset();
}

void CommonDisplay::SetPathFunc(ResFunc path_func) {
  InitAddEfffect();
  if (path_func) path_func_ = std::move(path_func);
}

void CommonDisplay::SetNameFunc(ResFunc name_func) {
  InitAddEfffect();
  if (name_func) name_func_ = std::move(name_func);
}

void CommonDisplay::SetIsPauseLastFrame(bool pause) {
  is_pause_last_frame_ = pause;
  if (sprite_) sprite_->setIsPauseLastFrame(pause);
}

void CommonDisplay::SetElapsed(double seconds) {
  elapsed_ = seconds;
  if (sprite_) sprite_->setElapsed(seconds);
}

void CommonDisplay::SetViewRect(const Rect& rect) {
  if (sprite_) sprite_->setViewRect(rect);
}

void CommonDisplay::CancelUseViewRect() {
  if (sprite_) sprite_->cancelUseViewRect();
}

void CommonDisplay::AddEfffect(const AttachedEffect& effect) {
  effect_ = effect;
  UpdateAnim();
}

}  // namespace ostrel
