/*
 * Keeps one sprite and changes the animation on it: Show stores the id and UpdateAnim asks the
 * path function for the sheet that fits the id, action and direction.
 */
#include "client/gameui/displays/ModelAnimate.h"

#include "client/game/common/CommonConsts.h"
#include "native/HostAdapter.h"

namespace ostrel {

ModelAnimate::ModelAnimate(AnimPathFunc path_func, Node* parent, int default_direction,
                           std::string_view action)
    : SheetDisplay(AnimateSprite::create(), parent, default_direction, action, COMMON_CONSTS::MAX_LOOPS),
      path_func_(std::move(path_func)) {}

void ModelAnimate::Show(int id) {
  direction_ = default_direction_;
  id_ = id;
  UpdateAnim();
}

void ModelAnimate::UpdateAnim() {
  if (!path_func_.choose) return;
  const auto [dir_number, is_flip] = GameMath::GetResDirNumAndFlipFlag(direction_);
  const ResPath::AnimPath sheet = path_func_.choose(id_, action_, dir_number);
  GetSprite().setAnimate(sheet.path, sheet.name, loops_, frame_interval_, is_flip);
}

void ModelAnimate::RemoveFromParent() {
  // With the function gone UpdateAnim returns early, so a later Show cannot start the animation
  // again.
  path_func_ = {};
  SetStop();
  GetSprite().removeFromParent();
}

void ModelAnimate::SetFrameInterval(double seconds) {
  // Stored as well as applied, because UpdateAnim passes the field to setAnimate at the next
  // redraw.
  frame_interval_ = seconds;
  GetSprite().setFrameInterval(seconds);
}

void ModelAnimate::MakeGray(bool is_gray) {
  HostAdapter::makeGray(GetSprite(), is_gray);
}

}  // namespace ostrel
