#pragma once

#include <functional>
#include <vector>

#include "engine/actions/Action.h"

// The timed actions; durations are seconds.
//
//   node->runAction(Sequence::create({DelayTime::create(1), FadeOut::create(0.3), RemoveSelf::create()}));
namespace ostrel {

// clang-format off

// Moves add up when several run on one node.
struct MoveBy { static ActionPtr create(double duration, Vec2 offset); };
struct MoveTo { static ActionPtr create(double duration, Vec2 position); };
struct JumpBy { static ActionPtr create(double duration, Vec2 offset, double height, int jumps); };
struct JumpTo { static ActionPtr create(double duration, Vec2 position, double height, int jumps); };

struct ScaleTo { static ActionPtr create(double duration, double x, std::optional<double> y = {}); };
struct ScaleBy { static ActionPtr create(double duration, double x, std::optional<double> y = {}); };
struct RotateTo { static ActionPtr create(double duration, double degrees); };  // The shorter way round.
struct RotateBy { static ActionPtr create(double duration, double degrees); };

struct FadeTo { static ActionPtr create(double duration, int opacity); };
struct FadeIn { static ActionPtr create(double duration); };
struct FadeOut { static ActionPtr create(double duration); };
struct TintTo { static ActionPtr create(double duration, Color3B color); };
struct Blink { static ActionPtr create(double duration, int blinks); };

struct DelayTime { static ActionPtr create(double duration); };
// Reports its progress, from 0 to 1, at every step.
struct Tween { static ActionPtr create(double duration, std::function<void(double progress)> on_step); };

// These take no time.
struct CallFunc { static ActionPtr create(std::function<void()> callback); };
struct Show { static ActionPtr create(); };
struct Hide { static ActionPtr create(); };
struct Place { static ActionPtr create(Vec2 position); };
struct RemoveSelf { static ActionPtr create(); };

// One after another. What is due within a tick all happens, even when a step of it stops the node's actions.
struct Sequence { static ActionPtr create(std::vector<ActionPtr> actions); };
// Side by side.
struct Spawn { static ActionPtr create(std::vector<ActionPtr> actions); };
struct Repeat { static ActionPtr create(ActionPtr action, int times); };
struct RepeatForever { static ActionPtr create(ActionPtr action); };

// These bend the time of a finite action; `rate` is the curve's exponent.
struct EaseIn { static ActionPtr create(ActionPtr action, double rate); };
struct EaseOut { static ActionPtr create(ActionPtr action, double rate); };
struct EaseInOut { static ActionPtr create(ActionPtr action, double rate); };

// clang-format on

}  // namespace ostrel
