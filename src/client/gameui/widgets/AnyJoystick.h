#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/XLayout.h"

namespace ostrel {

enum class JoystickEvent { Began = 0, Update = 1, Ended = 2 };

// A joystick that appears wherever a finger rests on the scene. It reports the ball's offset from the centre
// when it appears, about ten times a second from then on, and at release. The owner adds the view to a layer.
class AnyJoystick {
 public:
  using Callback = std::function<void(JoystickEvent kind, double x, double y)>;

  AnyJoystick();
  AnyJoystick(const AnyJoystick&) = delete;
  AnyJoystick& operator=(const AnyJoystick&) = delete;

  // The ball stays within the disc.
  void Create(const std::string& bg_path, const std::string& ball_path);
  const std::shared_ptr<XLayout>& GetView() const { return view_; }
  void SetCallback(Callback callback) { callback_ = std::move(callback); }

  // It listens from its construction on. Unregistering releases a touch that it is following.
  void RegisterAllEvents();
  void UnRegisterAllEvents();

 private:
  void OnTouchBegan(const Touch& touch);
  void OnTouchMoved(const Touch& touch);
  void OnTouchEnded(const Touch& touch);
  void LetGo();
  void OnTimerUpdate();
  void MoveBall(Vec2 offset, bool is_animation);
  void PushEvent(JoystickEvent kind);

  std::shared_ptr<XLayout> view_ = XLayout::create();
  NodePtr img_ball_ = Node::create();  // Unseen until Create gives it a picture.
  double radius_ = 0;
  bool is_start_ = false;
  std::optional<int> touch_id_;
  double began_time_ = 0;
  Vec2 began_point_;
  double last_event_time_ = 0;
  Callback callback_;
  Subscription touch_timer_;
  std::vector<Subscription> touch_events_;
};

}  // namespace ostrel
