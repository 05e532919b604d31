#pragma once

// The tutorial's overlay: dims the screen except for the highlighted node, points at it and takes the taps.
// A tap inside the highlight is the step's tap; a tap on the dimmed screen draws a yellow rectangle that
// shrinks from the screen's edges to the highlight, to show where to tap.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/base/Lifetime.h"

namespace ostrel {

class DrawNode;
class Widget;
struct GuideStep;

class GuideView {
 public:
  static constexpr Color4B RectColor{255, 255, 0, 255};
  static constexpr double DRAW_RECT_SECONDS = 0.5;
  static constexpr std::string_view DRAW_RECT_KEY = "guide_draw_rect";

  explicit GuideView(std::function<void()> on_center_click);
  GuideView(const GuideView&) = delete;
  GuideView& operator=(const GuideView&) = delete;
  ~GuideView();

  void Open(const GuideStep& step);
  bool IsOpen() const { return root_ != nullptr; }
  void SetCenterRect(double x, double y, double w, double h);
  void SetCenterNode(const Node* node);
  void Close();

  // What tests and the frame look at.
  Rect GetCenterRect() const { return center_rect_; }
  bool HasMask() const { return mask_ != nullptr; }
  bool IsDrawingRect() const;
  Node* GetRoot() const { return root_.get(); }
  Widget* GetCenterLayer() const { return center_layer_.get(); }
  Widget* GetTouchLayer() const { return touch_layer_.get(); }
  // The lines of the attention rectangle at `rate` (1 at the screen's edges, 0 at the highlight).
  void DrawRectLines(double rate);

 private:
  void Build();
  void PlacePointer();
  void PointAt();  // Moves the pointer to the highlight and bobs it there.
  void OnTouchLayerClick();

  std::function<void()> on_center_click_;
  NodePtr root_;
  std::shared_ptr<Widget> touch_layer_;
  std::shared_ptr<Widget> second_touch_layer_;
  std::shared_ptr<Widget> center_layer_;
  NodePtr effect_layer_;
  std::shared_ptr<DrawNode> lines_;
  NodePtr mask_;
  NodePtr pointer_;
  std::optional<std::string> arrow_;
  Rect center_rect_;
  Lifetime lifetime_;
};

}  // namespace ostrel
