/*
 * Builds the animated sprites that windows use for effects. CreateEffect turns an effect id into a
 * sheet path and name and hands them to CreateAnimSprite, which makes the sprite and hooks up its
 * listener. ReplayEffect goes another way: it keeps one sprite in the caller's pointer and gives
 * it the animation anew on each call.
 */
#include "client/core/RenderUnit.h"
#include "client/game/common/ResPath.h"
#include "engine/AnimateSprite.h"
#include "engine/base/Log.h"

namespace ostrel {
namespace {

constexpr int FIRST_ENDLESS_COUNT = 10;

// Calls `on_stop` when the loops run out, and logs a sheet that could not be loaded; the sprite then shows
// nothing, and its caller goes on without it.
void Listen(AnimateSprite& sprite, std::function<void()> on_stop) {
  // The sprite arrives as `sender` and is not captured, so the listener holds no reference that
  // would keep its own sprite alive.
  sprite.addEventListener([on_stop = std::move(on_stop)](AnimateSprite& sender, AnimateEventType type, int) {
    if (type == AnimateEventType::AsyncLoadFail) {
      ErrorLog("[RenderUnit] animation not loaded:", sender.getAnimatePath(), sender.getAnimateName());
    } else if (type == AnimateEventType::Stop && on_stop) {
      on_stop();
    }
  });
}

}  // namespace

std::shared_ptr<AnimateSprite> RenderUnit::CreateAnimSprite(const std::string& anim_path,
                                                            const std::string& anim_name,
                                                            double frame_interval, int loops, bool is_flip_x,
                                                            std::function<void()> on_stop) {
  // With 9 loops the count stays as it is; 10 or 25 both become MAX_LOOPS.
  if (loops >= FIRST_ENDLESS_COUNT) loops = COMMON_CONSTS::MAX_LOOPS;
  auto sprite = AnimateSprite::create(anim_path, anim_name, loops, frame_interval, is_flip_x);
  Listen(*sprite, std::move(on_stop));
  return sprite;
}

std::shared_ptr<AnimateSprite> RenderUnit::CreateEffect(std::optional<int> effect_id, Node* parent,
                                                        const EffectOptions& options) {
  // An id of 0 or less is logged and then treated like a missing one, so the caller still gets a
  // sprite and never null.
  if (effect_id && *effect_id <= 0) {
    ErrorLog("[RenderUnit] no such effect:", *effect_id);
    effect_id.reset();
  }
  std::shared_ptr<AnimateSprite> sprite;
  if (effect_id) {
    const auto [path, name] = ResPath::GetEffectUiAnimPath(*effect_id);
    sprite = CreateAnimSprite(path, name, options.frame_interval, options.loops, false, options.on_stop);
  } else {
    sprite = AnimateSprite::create();
    Listen(*sprite, options.on_stop);
  }
  if (parent != nullptr) {
    parent->addChild(sprite, options.zorder, options.zorder);
    sprite->setPosition(parent->getContentSize().center());
  }
  // Comes after the centring, so a given position wins; without a parent it is the only placement.
  if (options.position) sprite->setPosition(*options.position);
  return sprite;
}

void RenderUnit::ReplayEffect(std::shared_ptr<AnimateSprite>& sprite, Node& parent, int effect_id,
                              Vec2 position, int zorder) {
  if (!sprite) {
    sprite = AnimateSprite::create();
    parent.addChild(sprite, zorder);
  }
  sprite->setPosition(position);
  const auto [path, name] = ResPath::GetEffectUiAnimPath(effect_id);
  sprite->setAnimate(path, name, 1, FrameTime::Effect);
}

}  // namespace ostrel
