/*
 * Carries one drag at a time from touch to landing. TouchHandler lets an event through only if it
 * fits the current state, OnDragComplete asks the manager what lies under the point, and
 * FlyBackComplete reports the result to both sides, at once or after a flight back. Land is the
 * common way out of a drag, also when a new widget, a lock or Release cuts it short. Callbacks can
 * destroy this object, so they are called through local copies, and a lifetime watch decides
 * whether members may still be used afterwards.
 */
#include "client/gameui/widgets/UiDrag.h"

#include "client/core/RenderUnit.h"
#include "engine/GameScene.h"
#include "engine/actions/Actions.h"

namespace ostrel {
namespace {

constexpr double WEAK_DRAG_DISTANCE = 40;
constexpr double FLY_BACK_SECONDS = 0.2;

}  // namespace

UiDrag::UiDrag() {
  if (UiDragMgr::Instance != nullptr) UiDragMgr::Instance->AddUiDrag(this);
}

void UiDrag::SetIsLock(bool is_lock) {
  is_lock_ = is_lock;
  ListenIfDraggable();
}

void UiDrag::Attach(WidgetPtr ui, AnyValue source, std::string_view area_name,
                    std::optional<bool> need_call_back) {
  // Must run while ui_ is still the old widget: Land compares it with what floats to decide
  // whether to put it back into its parent.
  if (ui != ui_) Land();
  ui_ = std::move(ui);
  source_ = std::move(source);
  area_name_ = area_name;
  need_call_back_ = need_call_back.value_or(need_call_back_);
  if (ui_) scale_ = ui_->getScale();
  ListenIfDraggable();
}

void UiDrag::Release() {
  if (manager_ != nullptr) manager_->RemoveUiDrag(this);
  Land();
  lifetime_.Revoke();
  ui_.reset();
  source_ = {};
  callbacks_ = {};
}

void UiDrag::ListenIfDraggable() {
  if (!IsDraggable()) {
    // The end of the touch would go unheard, and leave the widget floating.
    if (state_ == State::DRAGGING) Land();
    // The listener stays on the widget; TouchHandler asks IsDraggable again and drops its events.
    return;
  }
  ui_->setTouchEnabled(true);
  ui_->setIsHittedScale(false);
  ui_->setPropagateTouchEvents(false);
  ui_->addTouchEventListener(
      lifetime_.Guard([this](Widget& sender, XuiTouchEventType type, const Touch& touch) {
        // A listener left on a widget that has since been replaced is ignored here.
        if (&sender == ui_.get()) TouchHandler(type, touch.getLocation());
      }));
}

void UiDrag::TouchHandler(XuiTouchEventType type, Vec2 point) {
  // A new touch is refused while the widget flies back, and the moves and end of a touch are
  // ignored once Land has cut its drag short.
  const State needed = type == XuiTouchEventType::Began ? State::IDLE : State::DRAGGING;
  if (!IsDraggable() || state_ != needed) return;
  switch (type) {
    case XuiTouchEventType::Began:
      return OnTouchBegan(point);
    case XuiTouchEventType::Moved:
      return OnTouchMove(point);
    case XuiTouchEventType::Ended:
      return OnTouchEnd(point, callbacks_.end);
    case XuiTouchEventType::Canceled:
      return OnTouchEnd(point, callbacks_.cancle);
  }
}

void UiDrag::OnTouchBegan(Vec2 point) {
  state_ = State::DRAGGING;
  ui_orgin_pos_ = ui_->getPosition();
  // Noted before the widget is moved to the scene, as Land needs it for the way home. The weak
  // pointer does not keep a closed window's nodes alive.
  ui_orgin_parent_ = ui_->getParent() != nullptr ? ui_->getParent()->weak_from_this() : std::weak_ptr<Node>();
  orgin_world_pos_ = point;

  const auto alive = lifetime_.Watch();
  const auto make_proxy = callbacks_.began;
  const NodePtr proxy = make_proxy ? make_proxy() : nullptr;
  // The callback may have destroyed this object, or locked it or given it another widget, which
  // sets the state back to IDLE. Nothing floats yet in that case.
  if (alive.expired() || state_ != State::DRAGGING) return;

  drag_proxy_ui_ = proxy ? proxy : ui_;
  drag_proxy_ui_->setScale(scale_);
  drag_proxy_ui_->setPosition(point);
  HandleRenderUnit->GetCoreScene()->addChildToRenderGroup(drag_proxy_ui_, GRQ_UI_UP);
}

void UiDrag::OnTouchMove(Vec2 point) {
  drag_proxy_ui_->setPosition(point);
  if (const auto callback = callbacks_.move) callback();
}

void UiDrag::OnTouchEnd(Vec2 point, std::function<void()> callback) {
  // `callback` is a copy, so it outlives this object. It runs after the completion callbacks of a
  // drop that lands at once, but before those of a drop that flies back.
  const auto alive = lifetime_.Watch();
  OnDragComplete(point);
  if (!alive.expired() && callback) callback();
}

void UiDrag::OnDragComplete(Vec2 point) {
  const UiDragMgr::Hit hit = manager_ != nullptr ? manager_->GetHitUiDrag(*this, point) : UiDragMgr::Hit();
  // From (100, 100) to (124, 131) is about 39.2 and weak; to (124, 132) it is exactly 40 and not
  // weak.
  is_weak_drag_ = (point - orgin_world_pos_).length() < WEAK_DRAG_DISTANCE;
  if (hit.drag == nullptr && is_fly_back_on_hitnothing_ && need_call_back_) {
    FlyBack();
  } else {
    FlyBackComplete(hit);
  }
}

void UiDrag::FlyBack() {
  state_ = State::FLYING_BACK;
  drag_proxy_ui_->stopAllActions();
  // The flight ends where the touch began, not at the widget's own position, because the floating
  // node has been following the finger. The guard silences the call if this object goes first.
  fly_back_ = drag_proxy_ui_->runAction(
      Sequence::create({MoveTo::create(FLY_BACK_SECONDS, orgin_world_pos_),
                        CallFunc::create(lifetime_.Guard([this] { FlyBackComplete({}); }))}));
}

void UiDrag::FlyBackComplete(UiDragMgr::Hit hit) {
  // Lands first, so that the callbacks find the widget at home and the state IDLE.
  Land();
  const auto complete = callbacks_.complete;
  UiDrag* target = hit.drag;
  if (target == nullptr) {
    if (complete) complete({.is_weak = is_weak_drag_});
    return;
  }
  // Everything the target needs is copied before `complete` runs, since that may destroy this
  // object; no member is used after it. The target may be destroyed there too, hence its own
  // watch.
  const Drop drop{ui_, CopySource(), area_name_, hit.point};
  const auto target_alive = target->lifetime_.Watch();
  if (complete) complete({target, target->CopySource(), target->area_name_, is_weak_drag_});
  if (!target_alive.expired()) target->OnHit(drop);
}

void UiDrag::OnHit(const Drop& drop) const {
  if (const auto callback = callbacks_.on_hit) callback(drop);
}

void UiDrag::Land() {
  state_ = State::IDLE;
  // The fields are emptied before any node is touched, so a further Land finds nothing floating
  // and returns.
  const std::optional<Vec2> position = std::exchange(ui_orgin_pos_, {});
  const NodePtr parent = std::exchange(ui_orgin_parent_, {}).lock();
  const NodePtr floating = std::move(drag_proxy_ui_);
  if (!floating) return;
  if (fly_back_) floating->stopAction(std::exchange(fly_back_, nullptr));
  // The widget itself is also just removed when its former parent no longer exists.
  if (floating != ui_ || !parent) return floating->removeFromParent();
  // Set whenever something floats: OnTouchBegan notes the position before it fills drag_proxy_ui_.
  floating->setPosition(*position);
  parent->addChild(floating);
}

}  // namespace ostrel
