/*
 * Starts weighted atlas loads and turns their completions into a percentage: AddLoad raises the
 * total at once, OnLoaded raises the finished part and reports it.
 */
#include "client/game/login/PerloadCtrl.h"

#include "native/ResourceMgr.h"

namespace ostrel {
namespace {

constexpr double FULL_PERCENT = 100;
// With these weights, one finished atlas of two gives 50 / 100 * 100 = 50 percent.
constexpr std::pair<const char*, double> WEIGHTED_ATLASES[] = {{"res/xui/scene.png", 50},
                                                               {"res/xui/fight.png", 50}};

}  // namespace

void PerloadCtrl::Start(ProgressCallback callback) {
  // Set before the loads begin, so that even the earliest completion is reported.
  SetCallbackFunc(std::move(callback));
  for (const auto& [path, weight] : WEIGHTED_ATLASES) AddLoad(path, weight);
}

void PerloadCtrl::AddLoad(const std::string& path, double weight) {
  // Weights add up over calls: a second Start after a finished first one gives 100 / 200, or 50
  // percent.
  total_weight_ += weight;
  ResourceMgr::Instance->asyncLoadPlist(
      path, lifetime_.Guard([this, weight](const auto&...) { OnLoaded(weight); }));
}

double PerloadCtrl::GetPercent() const {
  return total_weight_ > 0 ? finish_weight_ / total_weight_ * FULL_PERCENT : FULL_PERCENT;
}

void PerloadCtrl::OnLoaded(double weight) {
  if (total_weight_ <= 0) return;
  finish_weight_ += weight;
  // A copy, since the callback may replace itself.
  if (const ProgressCallback callback = callback_func_) callback(GetPercent());
}

}  // namespace ostrel
