#pragma once

#include <deque>

#include "client/systool/Runner.h"
#include "engine/base/Singleton.h"

namespace ostrel {

// A piece of work that waits for its turn in the StepPool. It must leave the pool before it dies.
class Steppable {
 public:
  virtual void Step() = 0;

 protected:
  ~Steppable() = default;
};

// The queue that spreads the refreshing of long lists over several frames.
class StepPool : public Singleton<StepPool>, public RunObject {
 public:
  static constexpr int RUN_LEVEL = 3;
  static constexpr int MAX_STEPS_PER_FRAME = 20;

  StepPool();

  void AddStep(Steppable* object) { step_list_.push_back(object); }
  void DelStep(Steppable* object) { std::erase(step_list_, object); }

  // Steps at least one waiting object, and more while the frame has time left.
  void Update(double now_time, double elapse_time) override;

 private:
  std::deque<Steppable*> step_list_;
};

}  // namespace ostrel
