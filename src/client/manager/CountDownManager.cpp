/*
 * Holds the countdowns in a map by key and advances them once per Update. Two clocks are in play:
 * AddCountDown turns a server end time into a length, Update ends the countdown once that length
 * has passed on the frame clock, and GetRemainTime works from the server end time instead. Update
 * first picks the countdowns that are due and then runs their callbacks, so a callback may change
 * the map freely. Shared ownership keeps a picked countdown alive until its calls are done.
 */
#include "client/manager/CountDownManager.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <utility>
#include <vector>

#include "client/ports/ServerClockPort.h"
#include "client/systool/FrameClock.h"
#include "client/utils/TimeUtil.h"

namespace ostrel {
namespace {

// The error dialog counts down even when the game failed before its controllers were made: the port's
// neutral clock is the frame clock.
double ServerTime() {
  return ServerClockPort::Get().GetServerTime();
}

}  // namespace

// start_time and last_callback_time are frame clock readings, so they must not be compared with
// complete_time.
struct CountDownManager::CountDown {
  std::string key;
  TimerFunc timer_func;
  CompleteFunc complete_func;
  double start_time = 0;
  double total_time = 0;
  double remain_time = 0;
  double complete_time = 0;  // On the server clock.
  double last_callback_time = 0;
  double interval = 1;
  bool is_replaced = false;  // A restart has taken its place, so its callbacks are forgotten.
};

CountDownManager::CountDownManager()
    : Singleton(this, "CountDownManager", OnDuplicate::TAKE_OVER, ":Attempt to create singleton twice!") {
  Runner::Instance->AddRunObj(this, RUN_LEVEL);
}

void CountDownManager::AddCountDown(std::string_view key, TimerFunc timer_func, CompleteFunc complete_func,
                                    std::optional<double> complete_time, std::optional<double> total_time,
                                    double interval) {
  // A call that gives neither a time nor a callback leaves a countdown already held under the key
  // as it was. Callbacks without a time start an endless one.
  if (!complete_time && !total_time && !timer_func && !complete_func) return;
  const double server_time = ServerTime();
  // A complete_time of 1000 at server time 990 gives a length of 10. One that has already passed
  // gives a negative length, which completes at the next Update.
  const double length = complete_time ? *complete_time - server_time
                                      : total_time.value_or(std::numeric_limits<double>::infinity());

  std::shared_ptr<CountDown>& held = countdown_list_[std::string(key)];
  // Update may still hold the old countdown in its lists for this frame, so taking it out of the
  // map would not be enough to silence it.
  if (held) held->is_replaced = true;
  held = std::make_shared<CountDown>(CountDown{.key = std::string(key),
                                               .timer_func = std::move(timer_func),
                                               .complete_func = std::move(complete_func),
                                               .start_time = Status.NowTime,
                                               .total_time = length,
                                               .remain_time = length,
                                               .complete_time = complete_time.value_or(server_time + length),
                                               .last_callback_time = Status.NowTime,
                                               .interval = interval});
}

void CountDownManager::RemoveCountDown(std::string_view key) {
  if (const auto found = countdown_list_.find(key); found != countdown_list_.end()) {
    countdown_list_.erase(found);
  }
}

int CountDownManager::GetRemainTime(std::string_view key) const {
  const auto found = countdown_list_.find(key);
  if (found == countdown_list_.end()) return 0;
  const double seconds = found->second->complete_time - ServerTime();
  // Fractions are cut off, so 2.9 seconds read as 2. The cap is needed for an endless countdown,
  // whose infinite time has no int value; it reports INT_MAX.
  return seconds > 0 ? static_cast<int>(std::min<double>(seconds, INT_MAX)) : 0;
}

std::string CountDownManager::GetRemainSecond2HMS(std::string_view key) const {
  return TimeUtil::FormatSecond2HMS(GetRemainTime(key));
}

std::string CountDownManager::GetRemainSecond2MS(std::string_view key) const {
  return TimeUtil::FormatSecond2MS(GetRemainTime(key));
}

void CountDownManager::Update(double now_time, double elapse_time) {
  // The calls of a frame are chosen before any runs, since they may add and remove countdowns.
  std::vector<std::shared_ptr<CountDown>> ticking;
  std::vector<std::shared_ptr<CountDown>> completing;
  for (const auto& [key, countdown] : countdown_list_) {
    countdown->remain_time = std::max(countdown->remain_time - elapse_time, 0.0);
    // The next interval runs from this frame and not from the moment the tick was due: with an
    // interval of 1, a tick made at 1.3 is followed by one at 2.3 or later, and a long frame gives
    // one tick, not several.
    if (now_time - countdown->last_callback_time >= countdown->interval) {
      countdown->last_callback_time = now_time;
      if (countdown->timer_func) ticking.push_back(countdown);
    }
    // A countdown may be in both lists; its tick then comes before its completion.
    if (countdown->start_time + countdown->total_time <= now_time) completing.push_back(countdown);
  }

  for (const auto& countdown : ticking) {
    if (countdown->is_replaced) continue;
    const double total_time = countdown->total_time;
    // An endless countdown has an infinite remain_time, and infinity minus infinity is not a
    // number, so its elapsed time is taken from start_time.
    const bool is_endless = total_time == std::numeric_limits<double>::infinity();
    countdown->timer_func(is_endless ? now_time - countdown->start_time : total_time - countdown->remain_time,
                          total_time);
  }
  for (const auto& countdown : completing) {
    if (!countdown->is_replaced) Complete(*countdown);
  }
}

void CountDownManager::Complete(const CountDown& countdown) {
  if (countdown.complete_func) countdown.complete_func();
  // The callback may have started another countdown under the key.
  const auto found = countdown_list_.find(countdown.key);
  // The pointers are compared, not just the keys, so that a countdown started by the callback
  // survives. The list in Update keeps the finished one alive up to here.
  if (found != countdown_list_.end() && found->second.get() == &countdown) countdown_list_.erase(found);
}

}  // namespace ostrel
