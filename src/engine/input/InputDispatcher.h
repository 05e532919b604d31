#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/widgets/Widget.h"

namespace ostrel {

// Whoever holds the keyboard focus.
class TextInput {
 public:
  virtual ~TextInput() = default;
  virtual void onText(std::string_view text) = 0;
  virtual void onKey(int key_code) = 0;
  virtual void onFocusLost() = 0;
};

// Takes the backend's input, in design points on the screen, to the widgets.
class InputDispatcher {
 public:
  explicit InputDispatcher(Node& root) : root_(root) {}

  void TouchBegan(int id, Vec2 point);
  void TouchMoved(int id, Vec2 point);
  void TouchEnded(int id, Vec2 point);
  void TouchCancelled(int id);
  // Scrolls the innermost scroll view under the point; positive is away from the user.
  void Wheel(Vec2 point, double notches);

  // Typed text and key presses go to the focused edit box.
  void Text(std::string_view text);
  void KeyPressed(int key_code);
  void KeyReleased(int key_code) const { key_released.Emit(key_code); }
  void Accelerate(double x, double y, double z) const { accelerated.Emit(x, y, z); }

  // The widget that a touch at the point would go to.
  WidgetPtr WidgetAt(Vec2 point) const;

  // The focus goes by itself when its holder is hidden or leaves the scene, or a touch begins elsewhere.
  void SetFocus(const WidgetPtr& holder, TextInput& input);
  void ClearFocus();
  WidgetPtr GetFocus() const { return focus_.lock(); }

  // The director's: the per-frame step, and forgetting the touches and the focus.
  void Update(double dt);
  void Reset();

  Signal<int> key_released;
  Signal<double, double, double> accelerated;

 private:
  using Ancestors = std::vector<std::weak_ptr<Widget>>;

  struct Track {
    Touch touch;
    std::weak_ptr<Widget> target;
    // The touchable ancestors that heard the touch begin: they hear its end even when the target has left
    // them.
    Ancestors ancestors;
    double held_seconds = 0;
    bool has_wandered = false;
    bool was_long = false;
  };

  // Gives a phase that begins or ends a touch to its target, and then to the target's ancestors.
  static void Deliver(Widget* target, const Ancestors& ancestors, XuiTouchEventType type, const Touch& touch,
                      bool may_click);
  // The innermost ancestor that takes the moving touch over, if any.
  static WidgetPtr OfferToAncestors(const Widget& target, const Touch& touch);
  void Finish(int id, bool is_lifted);
  // The focused input, unless its holder has left the screen since the last frame, which ends the focus.
  TextInput* FocusedInput();

  Node& root_;
  std::map<int, Track> tracks_;
  std::weak_ptr<Widget> focus_;
  TextInput* focus_input_ = nullptr;
};

}  // namespace ostrel
