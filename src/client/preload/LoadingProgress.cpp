#include "client/preload/LoadingProgress.h"

#include <algorithm>

namespace ostrel {

void LoadingProgress::SetProgPosition(Stage stage, double position) {
  if (const auto share = stages_.find(stage); share != stages_.end()) share->second.position = position;
  UpdateTarget();
}

void LoadingProgress::SetProgWeight(Stage stage, double weight) {
  if (weight <= 0) stages_.erase(stage);
  if (const auto share = stages_.find(stage); share != stages_.end()) share->second.weight = weight;
  UpdateTarget();
}

void LoadingProgress::Update(double now) {
  const double elapsed = now - last_update_.value_or(now);
  last_update_ = now;
  shown_ = std::min(shown_ + elapsed * FULL / duration_, target_);
}

void LoadingProgress::UpdateTarget() {
  double done = 0;
  double total = 0;
  for (const auto& [stage, share] : stages_) {
    done += share.weight * share.position;
    total += share.weight;
  }
  if (total > 0) target_ = std::clamp(done / total * FULL, shown_, FULL);
}

}  // namespace ostrel
