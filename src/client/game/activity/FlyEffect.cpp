/*
 * Moves an effect sprite along a quadratic Bezier curve with a tween, then lets the sprite remove
 * itself.
 */
#include "client/game/activity/FlyEffect.h"

#include <cmath>

#include "client/core/RenderUnit.h"
#include "engine/AnimateSprite.h"
#include "engine/actions/Actions.h"

namespace ostrel {

std::shared_ptr<AnimateSprite> PlayOneFlyEffect(Node& parent, int effect_id, Vec2 from, Vec2 to, double seconds,
                                                double bend, int zorder) {
  if (effect_id <= 0) return nullptr;
  const std::shared_ptr<AnimateSprite> sprite =
      RenderUnit::CreateEffect(effect_id, &parent, {.zorder = zorder, .position = from});
  // A quadratic curve through a control point beside the middle of the way, which bends it by `bend`.
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  const Vec2 middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
  // The control point lies twice the bend off the middle because the curve goes only halfway to
  // it. From (0,0) to (100,0) with bend 20 it is (50,40), and at t = 0.5 the sprite is at (50,20).
  // A way of length 0 would divide by zero, so it uses the middle.
  const Vec2 control = length > 0 ? Vec2{middle.x - dy / length * 2 * bend, middle.y + dx / length * 2 * bend}
                                  : middle;
  // A plain pointer, since an action holding shared ownership of the sprite that runs it would
  // form a cycle.
  AnimateSprite* flying = sprite.get();
  sprite->runAction(Sequence::create({Tween::create(seconds,
                                                    [flying, from, control, to](double t) {
                                                      const double a = (1 - t) * (1 - t), b = 2 * (1 - t) * t,
                                                                   c = t * t;
                                                      flying->setPosition(a * from.x + b * control.x + c * to.x,
                                                                          a * from.y + b * control.y + c * to.y);
                                                    }),
                                      RemoveSelf::create()}));
  return sprite;
}

}  // namespace ostrel
