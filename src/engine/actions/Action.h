#pragma once

#include <optional>

#include "engine/Node.h"

namespace ostrel {

// A change of a node over time. An action runs on one node at a time; running it again starts it over.
class Action {
 public:
  explicit Action(double duration) : duration_(duration > 0 ? duration : 0) {}
  virtual ~Action() = default;

  // In seconds; infinite for an endless action.
  double getDuration() const { return duration_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

  // Rewinds the action.
  virtual void start(Node& target) = 0;
  // Advances it by `dt` seconds. Once it has finished, answers the part of `dt` that it did not need.
  virtual std::optional<double> step(Node& target, double dt) = 0;

 private:
  double duration_;
  int tag_ = Node::INVALID_TAG;
};

}  // namespace ostrel
