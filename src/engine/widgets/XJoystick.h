#pragma once

#include "engine/render/Image.h"
#include "engine/widgets/Widget.h"

namespace ostrel {

enum class XuiJoystickEventType { Began = 0, Held = 1, Ended = 2 };

// A ball that follows the finger inside a disc, anchored at its centre.
class XJoystick : public Widget {
 public:
  // `offset` is the ball's from the centre; Ended reports where the ball was let go.
  using Listener = std::function<void(XJoystick& sender, XuiJoystickEventType type, Vec2 offset)>;

  // Null, with a logged error, when a picture is missing.
  static std::shared_ptr<XJoystick> create(const std::string& background, const std::string& ball,
                                           bool is_plist = true);

  void addJoystickEventListener(Listener listener) { listener_ = std::move(listener); }
  // The seconds between two Held events.
  void setEventInterval(double seconds) { event_interval_ = seconds; }
  Vec2 getBallOffset() const { return offset_; }

 protected:
  void onTouch(XuiTouchEventType type, const Touch& touch) override;
  void update(double dt) override;
  void draw(Canvas& canvas, const DrawState& state) override;

 private:
  Image background_;
  Image ball_;
  Listener listener_;
  Vec2 offset_;
  double event_interval_ = 0.1;
  double since_event_ = 0;
  bool is_held_ = false;
};

}  // namespace ostrel
