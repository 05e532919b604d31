// The actions that change one property of their node, and the instant ones.

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"

namespace ostrel {
namespace {

// Frame times that add up to a duration on paper may fall short of it by rounding.
constexpr double TIME_TOLERANCE = 1e-9;
constexpr double FULL_TURN = 360;

using Apply = std::function<void(Node& target, double progress)>;
// Looks at the node as it is when the action starts, and answers how to change it from there.
using Prepare = std::function<Apply(Node& target)>;

// Turns elapsed time into progress for the function that `prepare_` makes. Preparing at the start,
// not at creation, lets an action in a sequence go on from where the one before left the node.
class TweenAction : public Action {
 public:
  TweenAction(double duration, Prepare prepare) : Action(duration), prepare_(std::move(prepare)) {}

  void start(Node& target) override {
    elapsed_ = 0;
    // Each start makes a new pointer, which is how step() notices a restart.
    apply_ = std::make_shared<Apply>(prepare_(target));
  }

  std::optional<double> step(Node& target, double dt) override {
    elapsed_ += dt;
    const double surplus = elapsed_ - getDuration();
    // Ten ticks of 0.1 add up to just under 1, which still counts as the end of a one-second
    // action. The last progress is then exactly 1, and a zero duration is not divided by.
    const bool finished = surplus >= -TIME_TOLERANCE;
    const auto apply = apply_;  // A callback may start this very action over.
    (*apply)(target, finished ? 1 : elapsed_ / getDuration());
    // A restarted action has its whole run ahead, so it must not report that it has finished.
    if (!finished || apply != apply_) return std::nullopt;
    return std::max(surplus, 0.0);
  }

 private:
  Prepare prepare_;
  std::shared_ptr<Apply> apply_;
  double elapsed_ = 0;
};

ActionPtr MakeTween(double duration, Prepare prepare) {
  return std::make_shared<TweenAction>(duration, std::move(prepare));
}

// With no duration the first step is also the last, so `act` happens once per run and the tick's
// whole time is passed on.
ActionPtr MakeInstant(std::function<void(Node&)> act) {
  return MakeTween(0, [act = std::move(act)](Node&) { return [act](Node& target, double) { act(target); }; });
}

// Whatever else moves the node meanwhile shifts the whole path.
Apply Travel(Vec2 from, Vec2 offset, double height, int jumps) {
  return [=, last = from](Node& target, double progress) mutable {
    // `last` is where this action put the node, `from` the start of its path. If it left the node
    // at (5, 0) and finds it at (5, 3), `from` goes up by 3 and the rest of the path with it; this
    // is how two moves add up.
    from += target.getPosition() - last;
    // Each jump is a parabola, 0 at both ends and 4 * 0.5 * 0.5 = 1 half way. With 2 jumps, a
    // progress of 0.25 is the top of the first. With 0 jumps the path is a straight line, which
    // the plain moves rely on.
    const double arc = std::fmod(progress * jumps, 1.0);
    last = from + offset * progress + Vec2{0, height * 4 * arc * (1 - arc)};
    target.setPosition(last);
  };
}

// Sets the scale outright at each step, so unlike in Travel, changes made meanwhile are
// overwritten.
Apply Scale(const Node& node, Vec2 to) {
  return [from = Vec2{node.getScaleX(), node.getScaleY()}, to](Node& target, double progress) {
    target.setScale(std::lerp(from.x, to.x, progress), std::lerp(from.y, to.y, progress));
  };
}

Apply Rotate(double from, double degrees) {
  return [=](Node& target, double progress) { target.setRotation(from + degrees * progress); };
}

int MixChannel(int from, int to, double progress) {
  // Rounds to the nearest: half way from 255 to 0 is 127.5, which gives 128.
  return static_cast<int>(std::lround(from + (to - from) * progress));
}

}  // namespace

ActionPtr MoveBy::create(double duration, Vec2 offset) {
  return JumpBy::create(duration, offset, 0, 0);
}

ActionPtr MoveTo::create(double duration, Vec2 position) {
  return JumpTo::create(duration, position, 0, 0);
}

ActionPtr JumpBy::create(double duration, Vec2 offset, double height, int jumps) {
  return MakeTween(duration, [=](Node& node) { return Travel(node.getPosition(), offset, height, jumps); });
}

ActionPtr JumpTo::create(double duration, Vec2 position, double height, int jumps) {
  return MakeTween(duration, [=](Node& node) {
    return Travel(node.getPosition(), position - node.getPosition(), height, jumps);
  });
}

ActionPtr ScaleTo::create(double duration, double x, std::optional<double> y) {
  return MakeTween(duration, [=](Node& node) { return Scale(node, {x, y.value_or(x)}); });
}

ActionPtr ScaleBy::create(double duration, double x, std::optional<double> y) {
  return MakeTween(duration, [=](Node& node) {
    // The factor applies to the scale at the start, so doubling twice from 1 gives 2, then 4.
    return Scale(node, {node.getScaleX() * x, node.getScaleY() * y.value_or(x)});
  });
}

ActionPtr RotateTo::create(double duration, double degrees) {
  return MakeTween(duration, [=](Node& node) {
    // The remainder lies between -180 and 180: from 350 to 10 degrees it is 20, so the node turns
    // on to 370 rather than back by 340.
    return Rotate(node.getRotation(), std::remainder(degrees - node.getRotation(), FULL_TURN));
  });
}

ActionPtr RotateBy::create(double duration, double degrees) {
  return MakeTween(duration, [=](Node& node) { return Rotate(node.getRotation(), degrees); });
}

ActionPtr FadeTo::create(double duration, int opacity) {
  return MakeTween(duration, [to = ClampChannel(opacity)](Node& node) {
    return [from = node.getOpacity(), to](Node& target, double progress) {
      target.setOpacity(MixChannel(from, to, progress));
    };
  });
}

ActionPtr FadeIn::create(double duration) {
  // Fades from the opacity the node has at the start, which is not set to 0 first.
  return FadeTo::create(duration, OPAQUE);
}

ActionPtr FadeOut::create(double duration) {
  return FadeTo::create(duration, 0);
}

ActionPtr TintTo::create(double duration, Color3B color) {
  return MakeTween(duration, [color](Node& node) {
    return [from = node.getColor(), color](Node& target, double progress) {
      target.setColor({MixChannel(from.r, color.r, progress), MixChannel(from.g, color.g, progress),
                       MixChannel(from.b, color.b, progress)});
    };
  });
}

ActionPtr Blink::create(double duration, int blinks) {
  return MakeTween(duration, [blinks](Node& node) {
    return [was_visible = node.isVisible(), blinks](Node& target, double progress) {
      // Each blink is hidden for its first half and shown after it. The last step gives back the
      // visibility from the start, so a hidden node ends hidden.
      target.setVisible(progress < 1 ? std::fmod(progress * blinks, 1.0) > 0.5 : was_visible);
    };
  });
}

ActionPtr DelayTime::create(double duration) {
  // With no function to call, the tween just lets time pass.
  return Tween::create(duration, nullptr);
}

ActionPtr Tween::create(double duration, std::function<void(double)> on_step) {
  return MakeTween(duration, [on_step = std::move(on_step)](Node&) {
    return [&on_step](Node&, double progress) {
      if (on_step) on_step(progress);
    };
  });
}

ActionPtr CallFunc::create(std::function<void()> callback) {
  return Tween::create(0, [callback = std::move(callback)](double) {
    if (callback) callback();
  });
}

ActionPtr Show::create() {
  return MakeInstant([](Node& target) { target.setVisible(true); });
}

ActionPtr Hide::create() {
  return MakeInstant([](Node& target) { target.setVisible(false); });
}

ActionPtr Place::create(Vec2 position) {
  // A move under way takes this as a shift and carries on from the new place.
  return MakeInstant([position](Node& target) { target.setPosition(position); });
}

ActionPtr RemoveSelf::create() {
  return MakeInstant([](Node& target) { target.removeFromParent(); });
}

}  // namespace ostrel
