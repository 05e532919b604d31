#include "client/core/RenderUnit.h"
#include "client/game/common/ResPath.h"
#include "engine/AnimateSprite.h"

namespace ostrel {
namespace {

constexpr int FIRST_ENDLESS_COUNT = 10;

void CallOnStop(AnimateSprite& sprite, std::function<void()> on_stop) {
  if (!on_stop) return;
  sprite.addEventListener([on_stop = std::move(on_stop)](AnimateSprite&, AnimateEventType type, int) {
    if (type == AnimateEventType::Stop) on_stop();
  });
}

}  // namespace

std::shared_ptr<AnimateSprite> RenderUnit::CreateAnimSprite(const std::string& anim_path,
                                                            const std::string& anim_name,
                                                            double frame_interval, int loops, bool is_flip_x,
                                                            std::function<void()> on_stop) {
  if (loops >= FIRST_ENDLESS_COUNT) loops = COMMON_CONSTS::MAX_LOOPS;
  auto sprite = AnimateSprite::create(anim_path, anim_name, loops, frame_interval, is_flip_x);
  CallOnStop(*sprite, std::move(on_stop));
  return sprite;
}

std::shared_ptr<AnimateSprite> RenderUnit::CreateEffect(std::optional<int> effect_id, Node* parent,
                                                        const EffectOptions& options) {
  std::shared_ptr<AnimateSprite> sprite;
  if (effect_id) {
    const auto [path, name] = ResPath::GetEffectUiAnimPath(*effect_id);
    sprite = CreateAnimSprite(path, name, options.frame_interval, options.loops);
  } else {
    sprite = AnimateSprite::create();
  }
  CallOnStop(*sprite, options.on_stop);
  if (parent != nullptr) {
    parent->addChild(sprite, options.zorder, options.zorder);
    sprite->setPosition(parent->getContentSize().center());
  }
  if (options.position) sprite->setPosition(*options.position);
  return sprite;
}

}  // namespace ostrel
