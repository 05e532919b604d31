/*
 * Runs one countdown at a time under a unique key and cuts its callbacks off when it stops.
 */
#include "client/gameui/widgets/ScopedCountDown.h"

#include <cstdint>
#include <utility>

#include "client/manager/CountDownManager.h"

namespace ostrel {

void ScopedCountDown::Start(std::string_view key_prefix, double total_time, double interval,
                            std::function<void(double, double)> on_tick, std::function<void()> on_complete) {
  static uint64_t serial = 0;
  // Has to come before the new callbacks are guarded, since it revokes run_.
  Stop();
  key_ = std::string(key_prefix) + std::to_string(++serial);
  CountDownManager::Instance->AddCountDown(key_, run_.Guard(std::move(on_tick)),
                                           run_.Guard(std::move(on_complete)), {}, total_time, interval);
}

void ScopedCountDown::Stop() {
  // An empty key means that nothing was started, so repeated calls are harmless.
  if (key_.empty()) return;
  if (CountDownManager::Instance != nullptr) CountDownManager::Instance->RemoveCountDown(key_);
  key_.clear();
  run_.Revoke();
}

}  // namespace ostrel
