/*
 * Turns one finger's touch into joystick reports. A touch starts a timer, and once the finger has
 * been held long enough the timer shows the joystick and sends the reports; moves merely place the
 * ball, whose position each report reads. End, cancel and unregistering all meet in LetGo, which
 * stops the timer and reports the release if the joystick had appeared.
 */
#include "client/gameui/widgets/AnyJoystick.h"

#include "client/events/LayerEventType.h"
#include "client/gameui/XUI.h"
#include "client/systool/EventSystem.h"
#include "client/systool/FrameClock.h"
#include "client/systool/TimerQuest.h"
#include "engine/actions/Actions.h"

namespace ostrel {
namespace {

// Longer than RELEASE_SECONDS, so the fade of one release is over before the next touch can show
// the joystick.
constexpr double HOLD_SECONDS = 0.5;
constexpr double REPORT_SECONDS = 0.1;
constexpr double RELEASE_SECONDS = 0.2;
constexpr int START_OPACITY = 64;
constexpr int OPACITY_STEP = 32;

// Frame times that add up to the report interval may fall short of it by a rounding error.
constexpr double CLOCK_TOLERANCE = 1e-9;

}  // namespace

AnyJoystick::AnyJoystick() {
  view_->setVisible(false);
  RegisterAllEvents();
}

void AnyJoystick::Create(const std::string& bg_path, const std::string& ball_path) {
  const auto disc = XUI::CreateImageView(0, 0, bg_path);
  const auto ball = XUI::CreateImageView(0, 0, ball_path);
  // Without both pictures nothing changes: the placeholder ball stays and the radius remains 0.
  if (!disc || !ball) return;
  radius_ = disc->getContentSize().width / 2;
  img_ball_ = ball;
  view_->addChild(disc);
  view_->addChild(ball);
}

void AnyJoystick::RegisterAllEvents() {
  // Dropping the old subscriptions first keeps a second call from binding every handler twice.
  touch_events_.clear();
  const auto bind = [this](const EventId<Touch>& event_id, void (AnyJoystick::*handler)(const Touch&)) {
    touch_events_.push_back(GlobalEventSystem->Bind(event_id, std::bind_front(handler, this)));
  };
  bind(LayerEventType::TOUCH_BEGAN, &AnyJoystick::OnTouchBegan);
  bind(LayerEventType::TOUCH_MOVED, &AnyJoystick::OnTouchMoved);
  bind(LayerEventType::TOUCH_ENDED, &AnyJoystick::OnTouchEnded);
  bind(LayerEventType::TOUCH_CANCELLED, &AnyJoystick::OnTouchEnded);
}

void AnyJoystick::UnRegisterAllEvents() {
  touch_events_.clear();
  // No end event will arrive any more, so the touch is released here.
  LetGo();
}

void AnyJoystick::OnTouchBegan(const Touch& touch) {
  // While one finger is followed, others are ignored.
  if (touch_id_) return;
  touch_id_ = touch.getId();
  began_time_ = Status.NowTime;
  began_point_ = touch.getLocation();
  touch_timer_ = GlobalTimerQuest->AddRunQuest([this] { OnTimerUpdate(); }, REPORT_SECONDS);
}

void AnyJoystick::OnTouchMoved(const Touch& touch) {
  // The ball follows even before the joystick appears, so the first report can already carry an
  // offset. An empty touch_id_ matches no finger.
  if (touch.getId() == touch_id_) MoveBall(touch.getLocation() - began_point_, false);
}

void AnyJoystick::OnTouchEnded(const Touch& touch) {
  if (touch.getId() == touch_id_) LetGo();
}

void AnyJoystick::LetGo() {
  touch_id_.reset();
  touch_timer_.Reset();
  MoveBall({}, true);
  // A touch let go before the joystick appeared ends without a report, as does a second LetGo.
  if (!std::exchange(is_start_, false)) return;
  view_->stopAllActions();
  view_->runAction(Sequence::create({FadeOut::create(RELEASE_SECONDS), Hide::create()}));
  PushEvent(JoystickEvent::Ended);
}

void AnyJoystick::OnTimerUpdate() {
  if (Status.NowTime - began_time_ <= HOLD_SECONDS) return;
  if (!std::exchange(is_start_, true)) {
    if (const Node* parent = view_->getParent()) view_->setPosition(parent->convertToNodeSpace(began_point_));
    view_->setVisible(true);
    view_->setOpacity(START_OPACITY);
    PushEvent(JoystickEvent::Began);
  } else if (Status.NowTime - last_event_time_ >= REPORT_SECONDS - CLOCK_TOLERANCE) {
    view_->setOpacity(view_->getOpacity() + OPACITY_STEP);
    PushEvent(JoystickEvent::Update);
  }
}

void AnyJoystick::MoveBall(Vec2 offset, bool is_animation) {
  img_ball_->stopAllActions();
  // A ball pulled too far stays on the rim in the same direction: with radius 50, (60, 80) has
  // length 100 and becomes (30, 40). A zero offset never gets to the division.
  if (const double distance = offset.length(); distance > radius_) offset = offset * radius_ / distance;
  if (is_animation) {
    img_ball_->runAction(MoveTo::create(RELEASE_SECONDS, offset));
  } else {
    img_ball_->setPosition(offset);
  }
}

// Always the last thing that a handler does, since the callback may destroy the joystick.
void AnyJoystick::PushEvent(JoystickEvent kind) {
  // Set before the call, after which the members may be gone.
  last_event_time_ = Status.NowTime;
  if (const Callback callback = callback_)
    callback(kind, img_ball_->getPositionX(), img_ball_->getPositionY());
}

}  // namespace ostrel
