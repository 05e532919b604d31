/*
 * Looks up award lists by grade and decides whether the server's time of day lies in a
 * double-reward period. That check takes seconds from the clock given to the constructor, shifts
 * them by the UTC offset and compares the result with the configured periods.
 */
#include "client/game/escort/EscortData.h"

#include <cmath>

#include "native/Settings.h"

namespace ostrel {
namespace {

constexpr int64_t DAY = 24 * 3600;
constexpr double DEFAULT_SERVER_UTC_HOURS = 8;

}  // namespace

EscortData::EscortData(EscortConfig config, std::function<double()> server_clock)
    : Singleton(this, "EscortData"), config_(std::move(config)), server_clock_(std::move(server_clock)) {}

const std::vector<FubenAward>* EscortData::GetEscortItmeDataCfg(int index) const {
  const EscortConfig::Grade* grade = config_.Find(index);
  return grade != nullptr ? &grade->Award : nullptr;
}

int EscortData::ServerUtcOffsetSeconds() {
  const double hours = Settings::Get(Settings::SERVER_UTC_OFFSET).AsDouble(DEFAULT_SERVER_UTC_HOURS);
  // A setting that is not finite or lies beyond 14 hours either way falls back to 8 hours.
  // Fractions are kept: 5.5 gives 19800 seconds.
  if (!std::isfinite(hours) || std::abs(hours) > 14) return static_cast<int>(DEFAULT_SERVER_UTC_HOURS * 3600);
  return static_cast<int>(std::lround(hours * 3600));
}

bool EscortData::IsDoubleEscortTime() const {
  const auto local = static_cast<int64_t>(std::floor(server_clock_())) + ServerUtcOffsetSeconds();
  // The second remainder keeps a negative time within the day: -3600 becomes 82800, which is
  // 23:00.
  const int64_t of_day = ((local % DAY) + DAY) % DAY;
  // Hour and minute form one number, the form the periods are compared in: 70200 seconds is 19:30
  // and gives 1930. A period includes its start and excludes its end.
  const int now = static_cast<int>(of_day / 3600) * 100 + static_cast<int>(of_day % 3600 / 60);
  for (const EscortConfig::Period& period : config_.DoubleEscortTime) {
    if (period.start <= now && now < period.end) return true;
  }
  return false;
}

Alert& EscortData::ViewPopAlert() {
  if (!view_pop_alert_) view_pop_alert_.emplace();
  return *view_pop_alert_;
}

}  // namespace ostrel
