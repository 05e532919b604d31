/*
 * Runs registered objects level by level, each level being a list of pointers. An object remembers
 * its level and index, so removal blanks its slot without a search. Blank slots are closed just
 * before that level's own loop, which keeps the remembered indexes valid until then.
 */
#include "client/systool/Runner.h"

#include <stdexcept>

#include "client/systool/FrameClock.h"

namespace ostrel {

RunObject::~RunObject() {
  if (Runner::Instance != nullptr) Runner::Instance->RemoveRunObj(this);
}

Runner::Runner() : Singleton(this, "Runner") {
  if (!IsInstance()) throw std::logic_error("[Runner] attempt to create singleton twice!");
  Status = {};
}

Runner::~Runner() {
  for (const Level& level : levels_) {
    // Marks the objects unregistered, so that those that outlive the runner do not count as on it.
    for (RunObject* run_obj : level) RemoveRunObj(run_obj);
  }
}

bool Runner::AddRunObj(RunObject* run_obj, int priority_level) {
  if (priority_level < 1 || priority_level > LAST_LEVEL) {
    ErrorLog("Runner:AddRunObj no such level:", priority_level);
    return false;
  }
  if (run_obj->run_level_ != 0) return false;
  Level& level = levels_[priority_level - 1];
  run_obj->run_level_ = priority_level;
  run_obj->run_index_ = level.size();
  level.push_back(run_obj);
  return true;
}

void Runner::RemoveRunObj(RunObject* run_obj) {
  if (run_obj == nullptr || run_obj->run_level_ == 0) return;
  levels_[run_obj->run_level_ - 1][run_obj->run_index_] = nullptr;
  run_obj->run_level_ = 0;
}

void Runner::Update(double now_time, double elapse_time) {
  Status = {now_time, elapse_time};
  for (Level& level : levels_) {
    CloseGaps(level);
    // Uses indexes and a fixed count, since an Update may append to this very list and move its
    // storage.
    for (size_t i = 0, count = level.size(); i < count; ++i) {
      if (level[i] != nullptr) level[i]->Update(now_time, elapse_time);
    }
  }
}

void Runner::CloseGaps(Level& level) {
  if (std::erase(level, nullptr) == 0) return;
  for (size_t i = 0; i < level.size(); ++i) level[i]->run_index_ = i;
}

}  // namespace ostrel
