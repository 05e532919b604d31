#pragma once

#include <memory>
#include <string_view>

#include "engine/Node.h"
#include "engine/render/Image.h"

namespace ostrel {

// Start: the first frame shows. Update: another frame shows. Stop: the loops have run out.
enum class AnimateEventType { AsyncLoadFail = -1, Start = 0, Update = 1, Stop = 2 };

// Plays an animation of a sheet, which it loads in the background; anchored at its centre. What showed
// before goes on showing until the sheet is there.
class AnimateSprite : public Node {
 public:
  using Listener = std::function<void(AnimateSprite& sender, AnimateEventType type, int frame)>;

  static std::shared_ptr<AnimateSprite> create() { return std::make_shared<AnimateSprite>(); }
  static std::shared_ptr<AnimateSprite> create(const std::string& path, const std::string& name, int loops,
                                               double frame_interval, bool flip_x = false);

  AnimateSprite() { setAnchorPoint(ANCHOR_CENTER); }
  ~AnimateSprite() override { abortLoad(); }

  // Starts from the first frame; `loops` of 0 or less play without end.
  void setAnimate(std::string_view path, std::string_view name, int loops, double frame_interval,
                  bool flip_x = false);
  void setStop();                         // Shows nothing and reports nothing.
  void setFrameInterval(double seconds);  // Goes on from the same frame.
  void setFlippedX(bool flipped) { image_.flipped_x = flip_x_ = flipped; }
  void setIsPauseLastFrame(bool pause) { pauses_last_frame_ = pause; }
  // Moves the clock: forward to join an animation that began earlier, back to make it wait. While the clock
  // is below 0 the sprite shows nothing and reports nothing: a delayed effect starts when its time comes.
  void setElapsed(double seconds) { elapsed_ += seconds; }
  // Shows only this part of the frames, counted from their bottom left.
  void setViewRect(const Rect& rect) { view_rect_ = rect; }
  void cancelUseViewRect() { view_rect_.reset(); }
  // The one listener; a later one replaces it. It may remove the sprite and drop the last reference to it:
  // the sprite lives until the listener has returned, and so does the listener, though it replaces itself.
  void addEventListener(Listener listener) {
    listener_ = listener ? std::make_shared<const Listener>(std::move(listener)) : nullptr;
  }

  // What was asked for last.
  const std::string& getAnimatePath() const { return path_; }
  const std::string& getAnimateName() const { return name_; }
  int getLoops() const { return loops_; }
  double getFrameInterval() const { return frame_interval_; }
  bool isFlippedX() const { return flip_x_; }
  std::optional<Rect> getViewRect() const { return view_rect_; }
  bool isPlaying() const { return load_id_ != 0 || frames_ != nullptr; }  // Loading counts.
  int getFrameIndex() const { return frame_index_; }                      // From 0; -1 before the first.

  // Whether a point, given from the sprite's position, lies on the frame that shows.
  bool isClick(double x, double y) const;
  double getHeight() const { return image_.size().height; }

 protected:
  void update(double dt) override;
  void draw(Canvas& canvas, const DrawState& state) override;

 private:
  void abortLoad();
  void onLoaded(bool success);
  void showCurrentFrame();
  void report(AnimateEventType type);
  Rect frameBox() const;

  std::string path_;
  std::string name_;
  std::shared_ptr<const std::vector<SpriteFramePtr>> frames_;  // Keeps its atlas in the cache.
  Image image_;
  std::optional<Rect> view_rect_;
  // Shared, so that a report holds it through the call without copying it (a copy may allocate).
  std::shared_ptr<const Listener> listener_;
  double frame_interval_ = 0;
  double elapsed_ = 0;
  int loops_ = 0;
  int frame_index_ = -1;
  int load_id_ = 0;
  bool flip_x_ = false;
  bool pauses_last_frame_ = false;
};

}  // namespace ostrel
