/*
 * Runs queued Steppables in order, a few per frame, until the shared frame budget is spent.
 */
#include "client/gameui/StepPool.h"

#include "client/gameui/FrameBudget.h"

namespace ostrel {

StepPool::StepPool()
    : Singleton(this, "StepPool", OnDuplicate::KEEP_FIRST, " Attempt to create singleton twice!") {
  if (IsInstance()) Runner::Instance->AddRunObj(this, RUN_LEVEL);
}

void StepPool::Update(double, double) {
  for (int steps = 0; steps < MAX_STEPS_PER_FRAME && !step_list_.empty(); ++steps) {
    Steppable* object = step_list_.front();
    // Popped first, so Step may queue the object again or remove it.
    step_list_.pop_front();
    object->Step();
    if (IsFrameBudgetSpent()) break;
  }
}

}  // namespace ostrel
