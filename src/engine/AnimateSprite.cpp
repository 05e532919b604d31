/*
 * Plays a sheet's animation from a clock, elapsed_, out of which each update works out the frame
 * to show. setAnimate resets the state and asks for the sheet; onLoaded takes the frames from it,
 * and showCurrentFrame then requests update after update until the loops run out. A load in
 * progress is known by load_id_ and a running animation by frames_. Reports to the listener come
 * last in each path, since it may start another animation or stop this one.
 */
#include "engine/AnimateSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/resources/AssetCache.h"

namespace ostrel {
namespace {

// Keeps the division of the clock by the interval away from 0.
constexpr double MIN_FRAME_INTERVAL = 0.001;

}  // namespace

std::shared_ptr<AnimateSprite> AnimateSprite::create(const std::string& path, const std::string& name,
                                                     int loops, double frame_interval, bool flip_x) {
  auto sprite = create();
  sprite->setAnimate(path, name, loops, frame_interval, flip_x);
  return sprite;
}

void AnimateSprite::setAnimate(std::string_view path, std::string_view name, int loops, double frame_interval,
                               bool flip_x) {
  abortLoad();
  frames_.reset();
  path_.assign(path);
  name_.assign(name);
  loops_ = loops;
  frame_interval_ = std::max(MIN_FRAME_INTERVAL, frame_interval);
  flip_x_ = flip_x;
  elapsed_ = 0;
  frame_index_ = -1;
  if (Director::Instance == nullptr) return;
  // The guard keeps the sprite alive through the call, and the callback small enough to stay off the heap.
  load_id_ = Director::Instance->getAssets().asyncLoadAtlas(
      path_, [this](const std::string&, bool success, const TexturePtr&) { onLoaded(success); },
      weak_from_this());
}

void AnimateSprite::setStop() {
  abortLoad();
  frames_.reset();
  image_.frame.reset();
}

void AnimateSprite::setFrameInterval(double seconds) {
  const double interval = std::max(MIN_FRAME_INTERVAL, seconds);
  // The clock is scaled so that the count of frames passed is kept: 0.5 seconds at 0.1 are 5
  // frames, and so is 1 second at 0.2. A clock below 0 is a delay in seconds and stays as it is.
  if (elapsed_ > 0 && frame_interval_ > 0) elapsed_ *= interval / frame_interval_;
  frame_interval_ = interval;
}

bool AnimateSprite::isClick(double x, double y) const {
  return image_.frame &&
         getNodeToParentTransform().apply(frameBox()).containsPoint(getPosition() + Vec2{x, y});
}

void AnimateSprite::update(double dt) {
  if (!frames_) return;
  elapsed_ += dt;
  showCurrentFrame();
}

void AnimateSprite::draw(Canvas& canvas, const DrawState& state) {
  if (image_.frame) image_.draw(canvas, state, frameBox(), getColor(), view_rect_);
}

void AnimateSprite::abortLoad() {
  const int id = std::exchange(load_id_, 0);
  if (id != 0 && Director::Instance != nullptr) Director::Instance->getAssets().abortAsyncLoad(id);
}

void AnimateSprite::onLoaded(bool success) {
  load_id_ = 0;
  const AtlasPtr atlas = success ? Director::Instance->getAssets().getAtlas(path_) : nullptr;
  if (!atlas || !atlas->animations.contains(name_)) {
    setStop();
    return report(AnimateEventType::AsyncLoadFail);
  }
  // Points at the frame list inside the atlas while sharing ownership of the whole atlas.
  frames_ = {atlas, &atlas->animations.at(name_)};
  image_.flipped_x = flip_x_;
  showCurrentFrame();
}

void AnimateSprite::showCurrentFrame() {
  if (elapsed_ < 0) {
    image_.frame.reset();
    // Without this request the clock would stand still and the delay would never end.
    return requestUpdate();
  }
  const auto count = static_cast<double>(frames_->size());
  const double shown = std::floor(std::max(0.0, elapsed_ / frame_interval_));
  // With 4 frames, 2 loops and an interval of 0.1, a clock of 0.55 has passed 5 frames and shows
  // frame 1; at 0.85 it has passed 8, so the last frame, 3, is chosen. An infinite clock counts as
  // over, as its remainder could not be turned into an index.
  const bool is_over = !std::isfinite(shown) || (loops_ > 0 && shown >= count * loops_);
  const int previous =
      std::exchange(frame_index_, static_cast<int>(is_over ? count - 1 : std::fmod(shown, count)));
  image_.frame = (*frames_)[frame_index_];
  setContentSize(image_.size());

  // An animation that is over before it has started still reports both, a frame apart.
  if (is_over && previous >= 0) {
    // Released before the report, so that an animation the listener starts is not wiped out
    // afterwards.
    frames_.reset();
    if (!pauses_last_frame_) image_.frame.reset();
    return report(AnimateEventType::Stop);
  }
  requestUpdate();
  if (frame_index_ != previous) report(previous < 0 ? AnimateEventType::Start : AnimateEventType::Update);
}

void AnimateSprite::report(AnimateEventType type) {
  if (!listener_) return;
  const NodePtr keep_alive = weak_from_this().lock();
  const std::shared_ptr<const Listener> listener = listener_;
  (*listener)(*this, type, frame_index_);
}

Rect AnimateSprite::frameBox() const {
  const Vec2 offset = image_.frame->offset;
  return {{image_.flipped_x ? -offset.x : offset.x, offset.y}, image_.size()};
}

}  // namespace ostrel
