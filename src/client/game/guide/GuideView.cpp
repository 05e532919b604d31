/*
 * Builds the overlay's node tree on the first Open and keeps it until Close, after which another
 * Open builds a new one. SetCenterRect stores the highlight and lays the layers out around it, and
 * SetCenterNode cuts the node's shape out of the dimming. Call Open first, then SetCenterRect,
 * then SetCenterNode: without a root the last does nothing, and it places the cut-out at the
 * rectangle stored at that moment. The attention rectangle is driven by a countdown in
 * CountDownManager, whose key also tells whether it is running.
 */
#include "client/game/guide/GuideView.h"

#include <cmath>

#include "client/core/RenderUnit.h"
#include "client/game/common/CommonConsts.h"
#include "client/game/guide/GuideData.h"
#include "client/manager/CountDownManager.h"
#include "client/systool/NodeCleaner.h"
#include "client/utils/UiNodeTools.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/actions/Actions.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/Widget.h"

namespace ostrel {
namespace {

constexpr int MASK_OPACITY = 100;
constexpr int POINTER_EFFECT = 33;
constexpr double BOB_SECONDS = 0.5, BOB_DEPTH = 10;
constexpr double POINTER_DX = 20, POINTER_DY = -20;  // The pointer's centre from the highlight's centre.

Size ScreenSize() {
  return Director::Instance != nullptr ? Director::Instance->getWinSize() : Size{960, 640};
}

}  // namespace

GuideView::GuideView(std::function<void()> on_center_click) : on_center_click_(std::move(on_center_click)) {}

GuideView::~GuideView() {
  Close();
}

void GuideView::Build() {
  root_ = Node::create();
  touch_layer_ = Widget::create();
  touch_layer_->setTouchEnabled(true);
  touch_layer_->addClickEventListener(lifetime_.Guard([this] { OnTouchLayerClick(); }));
  second_touch_layer_ = Widget::create();
  second_touch_layer_->setTouchEnabled(true);
  center_layer_ = Widget::create();
  center_layer_->setTouchEnabled(true);
  center_layer_->addClickEventListener(lifetime_.Guard([this] {
    if (on_center_click_) on_center_click_();
  }));
  effect_layer_ = Node::create();
  lines_ = DrawNode::create();
  // The highlight's tap layer lies above the full-screen one. The mask joins later at 5 and the
  // pointer at 6, so the pointer is drawn over the dimming and the lines under it.
  root_->addChild(touch_layer_, 0);
  root_->addChild(second_touch_layer_, 1);
  root_->addChild(center_layer_, 2);
  root_->addChild(effect_layer_, 3);
  root_->addChild(lines_, 4);
  if (HandleRenderUnit != nullptr) HandleRenderUnit->AddUi(root_, COMMON_CONSTS::ZORDER_GUIDE);
}

// An unchanged arrow leaves the pointer alone. While arrow_ is unset, even an empty arrow text
// differs from it, so the first Open after building always places the pointer.
void GuideView::Open(const GuideStep& step) {
  if (!root_) Build();
  if (arrow_ == step.arrow) return;
  arrow_ = step.arrow;
  PlacePointer();
}

// The pointer and its effect are created once for a root; later calls just move the arrow.
void GuideView::PlacePointer() {
  if (!pointer_) {
    pointer_ = Node::create();
    auto arrow = DrawNode::create();
    arrow->setName("arrow");
    // The triangle's tip is at the origin, so the arrow's position is the spot it points to.
    arrow->drawPolygon({{0, 0}, {-12, 24}, {12, 24}}, RectColor);
    pointer_->addChild(arrow);
    root_->addChild(pointer_, 6);
    RenderUnit::CreateEffect(POINTER_EFFECT, effect_layer_.get());
  }
  PointAt();
}

// The arrow's position is relative to the highlight's lower-left corner. For a highlight of 100 by
// 60 it rests at (70, 10), moves to (70, 0) and returns, one second for the round trip.
void GuideView::PointAt() {
  const Rect rect = center_rect_;
  pointer_->setPosition(rect.x, rect.y);
  NodePtr arrow = pointer_->getChildByName("arrow");
  if (!arrow) return;
  const Vec2 rest{rect.width / 2 + POINTER_DX, rect.height / 2 + POINTER_DY};
  // The bobbing repeats forever, so the old one has to stop or it would keep pulling the arrow to
  // its former place.
  arrow->stopAllActions();
  arrow->setPosition(rest);
  arrow->runAction(RepeatForever::create(Sequence::create(
      {MoveTo::create(BOB_SECONDS, {rest.x, rest.y - BOB_DEPTH}), MoveTo::create(BOB_SECONDS, rest)})));
}

void GuideView::SetCenterRect(double x, double y, double w, double h) {
  center_rect_ = Rect(x, y, w, h);
  // Before the first Open the rectangle is just remembered; the pointer will use it, but the
  // layers get their positions and sizes from a call made after Open.
  if (!root_) return;
  touch_layer_->setPosition(0, 0);
  touch_layer_->setContentSize(ScreenSize());
  center_layer_->setPosition(x, y);
  center_layer_->setContentWH(w, h);
  effect_layer_->setPosition(x, y);
  effect_layer_->setContentWH(w, h);
  for (const NodePtr& effect : effect_layer_->getChildren())
    effect->setPosition(w / 2 + POINTER_DX, h / 2 + POINTER_DY);
  if (pointer_) PointAt();
}

// A null node removes the present mask and leaves the screen undimmed.
void GuideView::SetCenterNode(const Node* node) {
  if (mask_) {
    mask_->removeFromParent();
    mask_.reset();
  }
  if (!root_ || node == nullptr) return;
  NodePtr stencil = cloneUINode(*node);
  if (!stencil) return;
  stencil->setPosition(center_rect_.x, center_rect_.y);
  stencil->setAnchorPoint(0, 0);
  auto clip = ClippingNode::create(std::move(stencil));
  // Inverted clipping draws the dark layer everywhere except where the stencil is, which leaves
  // the highlighted node bright.
  clip->setInverted(true);
  clip->setAlphaThreshold(0);
  clip->addChild(LayerColor::create(Color4B(0, 0, 0, MASK_OPACITY), ScreenSize()));
  root_->addChild(clip, 5);
  mask_ = std::move(clip);
}

bool GuideView::IsDrawingRect() const {
  return CountDownManager::Instance != nullptr && CountDownManager::Instance->HasCountDown(DRAW_RECT_KEY);
}

void GuideView::OnTouchLayerClick() {
  // A tap during a running animation is ignored and does not restart it.
  if (IsDrawingRect() || CountDownManager::Instance == nullptr) return;
  CountDownManager::Instance->AddCountDown(DRAW_RECT_KEY,
                                           lifetime_.Guard([this](double elapse, double total) {
                                             // The rate falls from 1 to 0: after 0.1 of 0.5
                                             // seconds it is 0.8.
                                             DrawRectLines(total > 0 ? 1 - elapse / total : 0);
                                           }),
                                           lifetime_.Guard([this] {
                                             if (lines_) lines_->clear();
                                           }),
                                           std::nullopt, DRAW_RECT_SECONDS, 0);
}

// Each side moves in proportion to its own distance from the screen's edge. With x 100, width 200
// and a screen 960 wide, rate 0.5 puts the left side at 50 and the right side at 630.
void GuideView::DrawRectLines(double rate) {
  if (!lines_) return;
  lines_->clear();
  const Size screen = ScreenSize();
  const Rect r = center_rect_;
  const Vec2 lower_left{r.x - r.x * rate, r.y - r.y * rate};
  const Vec2 lower_right{r.x + r.width + (screen.width - r.x - r.width) * rate, lower_left.y};
  const Vec2 upper_right{lower_right.x, r.y + r.height + (screen.height - r.y - r.height) * rate};
  const Vec2 upper_left{lower_left.x, upper_right.y};
  const Vec2 corners[] = {lower_left, lower_right, upper_right, upper_left};
  for (size_t i = 0; i < 4; ++i) lines_->drawSegment(corners[i], corners[(i + 1) % 4], 0.5, RectColor);
}

// May be called repeatedly, and the destructor calls it as well. The highlight's rectangle
// survives it.
void GuideView::Close() {
  if (mask_) {
    mask_->removeFromParent();
    mask_.reset();
  }
  if (root_) {
    if (NodeCleaner::Instance != nullptr) {
      NodeCleaner::Instance->AddNode(root_);
    } else {
      root_->removeFromParent();
    }
  }
  root_.reset();
  touch_layer_.reset();
  second_touch_layer_.reset();
  center_layer_.reset();
  effect_layer_.reset();
  lines_.reset();
  if (CountDownManager::Instance != nullptr) CountDownManager::Instance->RemoveCountDown(DRAW_RECT_KEY);
  // If the old arrow were kept, the next Open with the same one would return before creating a
  // pointer in the new root.
  arrow_.reset();
  pointer_.reset();
}

}  // namespace ostrel
