#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/base/Singleton.h"

namespace ostrel {

// Something the runner updates every frame. Destroying it takes it off the runner.
class RunObject {
 public:
  RunObject() = default;
  RunObject(const RunObject&) = delete;
  RunObject& operator=(const RunObject&) = delete;
  virtual ~RunObject();

  virtual void Update(double now_time, double elapse_time) = 0;

 private:
  friend class Runner;
  int run_level_ = 0;  // 0 while not registered.
  size_t run_index_ = 0;
};

// The per-frame driver: updates the run objects of level 1, then of level 2, and so on to level 16.
class Runner : public Singleton<Runner> {
 public:
  static constexpr int LAST_LEVEL = 16;

  // Throws std::logic_error when a runner exists already.
  Runner();
  ~Runner();

  // False when the object is registered already (it keeps its level) or the level does not exist. An
  // object added during a pass is updated in that pass only when its level is still to come.
  bool AddRunObj(RunObject* run_obj, int priority_level = LAST_LEVEL);

  // Takes effect at once, also during a pass.
  void RemoveRunObj(RunObject* run_obj);

  // Sets `Status` and makes one pass.
  void Update(double now_time, double elapse_time);

 private:
  // Removal leaves a null behind, so that a pass in progress keeps its place.
  using Level = std::vector<RunObject*>;

  static void CloseGaps(Level& level);

  std::array<Level, LAST_LEVEL> levels_;
};

}  // namespace ostrel
